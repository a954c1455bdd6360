// SPDX-License-Identifier: MIT
// The outline gallery ("assets.shared.pages.outlinegallery"): pages of 16 pictures to colour
// in, swiped sideways, with page dots; the chosen picture goes back to the sticker or
// particle editor that asked for it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/audio/sound.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"

namespace app {
class App;
}

namespace editors {

/// Root of the outline pictures; tiles hand on paths relative to it.
inline const std::string kOutlineRoot = "assets/shared/outline/";

struct GalleryTile {
  std::string src, msrc, imgid, thumb;  // line art, mask, analytics label, thumbnail path
  double x = 0, y = 0;                  // top-left corner in the scroll content
  int page = 1;
};

/// The tiles in page order: with the seasonal page, christmas 1..16 first, then generic 1..64.
[[nodiscard]] std::vector<GalleryTile> galleryTiles(bool seasonal);
[[nodiscard]] int galleryPageCount(bool seasonal);
/// Content x of page p (1-based).
[[nodiscard]] double pageContentX(int page);
/// The page a swipe that let go at content x snaps to; none exactly on a boundary.
[[nodiscard]] std::optional<int> snapPage(double contentX);

class OutlineGallery final : public engine::scene::Scene {
 public:
  explicit OutlineGallery(app::App& app) : m_app(app) {}
  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;

  [[nodiscard]] int page() const { return m_page; }
  [[nodiscard]] int pageCount() const { return static_cast<int>(m_dots.size()); }
  [[nodiscard]] engine::ui::ScrollView* scroller() const { return m_scroll.get(); }
  void showPage(int p, double ms);
  void choose(size_t tile);

 private:
  struct Dot {
    engine::display::Handle<engine::display::Group> group;
    engine::display::Handle<engine::display::Rect> up;
  };
  void onScroll(const engine::ui::ScrollEvent& e);
  void close();

  app::App& m_app;
  std::string m_return;  // the editor page to go back to
  std::vector<GalleryTile> m_tiles;
  std::vector<engine::display::NodeHandle> m_tileNodes;
  std::optional<std::string> m_actual, m_mask;
  engine::display::Handle<engine::ui::ScrollView> m_scroll;
  engine::display::Handle<engine::ui::ImageButton> m_cancel;
  std::vector<Dot> m_dots;
  std::vector<std::pair<engine::display::NodeHandle, engine::display::ListenerId>> m_listeners;
  engine::audio::SoundHandle m_tapSound;
  engine::anim::TimerId m_closeTimer;
  int m_page = 1;
  bool m_moved = false, m_closing = false;
};

}  // namespace editors
