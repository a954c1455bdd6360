// SPDX-License-Identifier: MIT
// The levels panel of the level selection: three pack slides of twelve level tiles each in
// a vertical scroll view, best-time badges, the pack title bar and the live pack highlight.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/display/clip_group.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/ui/frame_ticker.h"
#include "engine/ui/scroll_physics.h"
#include "engine/ui/scroll_view.h"
#include "screens/level_catalog.h"
#include "screens/screen_kit.h"

namespace screens {

/// One entry of ThumbImagesTable.
struct LevelTile {
  LevelInfo info;
  bool available = true;                 // its layout passed validation
  engine::display::NodeHandle tile;      // "tile" + id
  engine::display::NodeHandle Success;   // the best-time badge ("badge" + id)
};

class LevelsPanel {
 public:
  struct Events {
    std::function<void()> dragMoved;              // a drag moved the slides
    std::function<void(int pack)> dragEnded;      // the finger lifted (or let go): settle on this pack
    std::function<void(const LevelTile&)> tileTapped;  // a tap on a playable tile of the current pack
  };

  /// Builds into `panel` (whose origin is the panel's centre). `available(id)` tells which
  /// levels can be played.
  LevelsPanel(ScreenKit& kit, engine::display::Group& panel, const std::function<bool(int)>& available,
              Events events);
  /// Unhooks the scroll listener (the view may outlive this panel until the frame ends).
  ~LevelsPanel();
  LevelsPanel(const LevelsPanel&) = delete;
  LevelsPanel& operator=(const LevelsPanel&) = delete;

  /// Slide opacities: `pack` 1, the others 0.5 (the lit slide is drawn over the others).
  void highlight(int pack);
  /// The opacity rule of a tile tap: is the slide of `pack` the lit one?
  [[nodiscard]] bool isLit(int pack) const;
  /// Shows the title of `pack` (and only it) in the title bar.
  void setTitle(int pack);
  /// Scrolls the slides so that `pack` rests in the view, in `ms`.
  void scrollToPack(int pack, double ms);
  /// Removes the scroll view with the slides (the scene's hide, "did" phase).
  void removeScroll();
  /// Ends the per-frame work (the screen hides).
  void stop() { m_bgTicker.stop(); }

  [[nodiscard]] const std::vector<LevelTile>& ThumbImagesTable() const { return m_tiles; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> titleBar() const { return m_titleBar; }
  [[nodiscard]] engine::display::Handle<engine::ui::ScrollView> scroll() const { return m_scroll; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> slide(int pack) const;

  static constexpr double kContentHeight = 1304 + 768;  // pack 3 rests at -1304

 private:
  void buildSlide(engine::display::Group& content, int pack, const std::function<bool(int)>& available);
  void buildTile(engine::display::Group& slide, const LevelInfo& info, bool available, engine::core::Vec2 centre);
  void onScroll(const engine::ui::ScrollEvent& e);
  void buildBackground(engine::display::Group& panel);
  /// The panel's own background shows only where the slides leave the window uncovered.
  void updateBackground();
  void updateEdges(double contentY);  // the side strips follow the slides
  /// A finger that caught the slides while they settled leaves them between two packs:
  /// once nothing moves and no finger is down, they settle again.
  void checkRest();

  ScreenKit& m_kit;
  Events m_events;
  engine::display::Handle<engine::ui::ScrollView> m_scroll;
  std::array<engine::display::Handle<engine::display::Group>, 3> m_slides;
  engine::display::Handle<engine::display::Group> m_titleBar;
  std::array<engine::display::Handle<engine::display::Text>, 3> m_titles;
  std::vector<LevelTile> m_tiles;
  // The panel background under the slides: two thin windows along the sides and one over
  // the band the lit slide leaves uncovered (empty at rest).
  std::array<engine::display::Handle<engine::display::ClipGroup>, 3> m_bgWindows;
  std::array<std::array<engine::display::Handle<engine::display::Image>, 3>, 2> m_edges;  // side strips x pack
  engine::ui::FrameTicker m_bgTicker;
  double m_bgForY = 1e9;
  int m_bgForLit = -1;
  engine::ui::VelocityTracker m_velocity;
  int m_lit = 0;
  int m_restPack = 1;  // where the slides were last sent
  int m_dragStartPack = 1;
};

}  // namespace screens
