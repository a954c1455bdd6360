// SPDX-License-Identifier: MIT
// The gallery panel of the level selection: the saved photos four to a row and twelve to a
// page in a vertical scroll view that settles on whole pages, the pointing-hand hint, and
// the empty placeholder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/frame_ticker.h"
#include "engine/ui/scroll_physics.h"
#include "engine/ui/scroll_view.h"
#include "screens/photo_wall.h"

namespace screens {

class GalleryPanel {
 public:
  struct Events {
    std::function<void()> dragMoved;            // a drag moved the photos
    std::function<void()> dragEnded;            // the finger lifted after a drag
    std::function<void(PhotoTile&)> photoTouchEnded;  // an ended touch on a tile of the lit page
    std::function<void()> placeholderTap;
  };

  /// Builds into `panel` (origin at the panel's centre) from the record's `gallery`, one tile
  /// per entry; a photo whose file is missing or not a picture shows a small "photo not
  /// found" card (logged) and the record is left alone.
  GalleryPanel(ScreenKit& kit, engine::display::Group& panel, Events events);
  /// Unhooks the scroll listener (the view may outlive this panel until the frame ends).
  ~GalleryPanel();
  GalleryPanel(const GalleryPanel&) = delete;
  GalleryPanel& operator=(const GalleryPanel&) = delete;

  /// The tiles of `page` at opacity 1, every other tile at 0.5.
  void alphaTransparency(int page);
  /// Tiles whose frame differs from their gallery entry's take the entry's frame.
  void updateFrame();
  /// The pointing-hand hint (once per record, when there is a photo).
  void showHand();
  /// Stops the hint (its timer, transition and tween) and parks the hand again.
  void cancelHand();
  /// Takes the tile off the list and the screen, lays the rest out again, renumbers them,
  /// re-applies the page opacities and recomputes the pages and the scroll height.
  void removePhoto(std::uint64_t key);

  [[nodiscard]] int totGrp() const { return m_totGrp; }
  [[nodiscard]] int gslide() const { return m_gslide; }
  [[nodiscard]] PhotoWall& wall() { return *m_wall; }
  [[nodiscard]] std::vector<PhotoTile>& screenshots() { return m_wall->tiles(); }
  [[nodiscard]] engine::display::Handle<engine::display::Group> titleBar() const { return m_titleBar; }
  [[nodiscard]] engine::display::Handle<engine::ui::ScrollView> scroll() const { return m_scroll; }
  [[nodiscard]] engine::display::NodeHandle placeholder() const { return m_placeholder; }
  [[nodiscard]] engine::display::NodeHandle hand() const { return m_hand; }
  /// Touches and taps act only while enabled (the scene's show..hide).
  void setInputEnabled(bool on) { m_input = on; }
  /// Ends the per-frame work: loading photos, settling (the screen hides).
  void stop() { m_loader.stop(); }

 private:
  void build(engine::display::Group& panel);
  void onScroll(const engine::ui::ScrollEvent& e);
  bool onTileTouch(const engine::display::TouchEvent& e, std::uint64_t key);
  void parkHand();
  /// Settles on a page again when a finger caught the photos mid-settle and let go.
  void checkRest();
  void settleOn(int page, double ms);

  ScreenKit& m_kit;
  Events m_events;
  engine::display::Handle<engine::ui::ScrollView> m_scroll;
  std::unique_ptr<PhotoWall> m_wall;
  engine::display::Handle<engine::display::Group> m_titleBar;
  engine::display::NodeHandle m_placeholder, m_hand;
  engine::core::Vec2 m_handRest;
  int m_totGrp = 0;
  int m_gslide = 1;
  int m_dragStartPage = 1;
  bool m_input = false;
  engine::ui::VelocityTracker m_velocity;
  engine::ui::FrameTicker m_loader;
};

}  // namespace screens
