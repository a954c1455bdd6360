// SPDX-License-Identifier: MIT
// The texture editor ("assets.shared.pages.textureedit"): the child picks the canvas, the
// camera or a picture; over a photo seven piece-shaped windows are dragged to choose what
// each puzzle piece shows, and OK writes them as the skins of user texture slot TextureId.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "editors/editor_kit.h"
#include "editors/photo_source.h"
#include "editors/window_pictures.h"
#include "engine/anim/timers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/activity_indicator.h"
#include "engine/ui/image_button.h"

namespace app {
class App;
}

namespace editors {

/// One photo window: its mask, where it starts and the piece whose skin it makes.
struct WindowSpec {
  const char* mask;
  engine::core::Vec2 maskSize;  // the mask art's size in points
  engine::core::Vec2 start;     // mask offset from the screen centre
  engine::core::Vec2 piece;     // the piece's (and the skin's) size
};
const std::array<WindowSpec, 7>& windowSpecs();

/// The screen builder "ui.textureedit".
struct TextureEditUi {
  engine::display::Handle<engine::display::Rect> bg;
  engine::display::Handle<engine::display::Image> bg_img, instuction;
  engine::display::Handle<engine::ui::ImageButton> bg_cancel, bg_canvas, bg_shoot, bg_media, ok_btn, redo_btn;
  engine::display::Handle<engine::display::Group> photoGroup, crop_group, btn_grp;
};
TextureEditUi createTextureEditUi(app::App& app, engine::display::Group& view);

class TextureEdit final : public engine::scene::Scene {
 public:
  TextureEdit(app::App& app, PhotoCache& cache) : m_app(app), m_source(app, cache) {}
  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;

  // For tests and the benchmark.
  [[nodiscard]] const std::vector<engine::display::Handle<engine::display::Image>>& windows() const {
    return m_windows;
  }
  [[nodiscard]] bool hasPhoto() const { return m_photo.alive(); }
  [[nodiscard]] PhotoSource& source() { return m_source; }
  /// Clamped mask offset of window i for a picture W x H points.
  static engine::core::Vec2 clampOffset(int i, engine::core::Vec2 offset, double W, double H);
  /// Whether windows are drawn from pictures made for the screen while they are dragged
  /// (the default) or from the full-size photo and mask art all along (for comparisons).
  void setScreenPictures(bool on) { m_useScreenPictures = on; }

 private:
  void choose(int which);  // 0 canvas, 1 camera, 2 album
  void photoArrived(std::unique_ptr<engine::display::Image> photo);
  void captureStep();
  void buildWindows();
  /// Window i draws from the screen pictures (true) or the full-size ones.
  void drawWindowFrom(size_t i, bool screen);
  /// Puts window i's mask at `offset` from the picture's centre, on the raster's pixels.
  void placeWindow(size_t i, engine::core::Vec2 offset);
  bool dragWindow(size_t i, const engine::display::TouchEvent& e);
  void ok();
  void redo();
  void cancel();
  [[nodiscard]] bool busy() const;
  void closeWith(engine::scene::Effect effect, double ms);

  app::App& m_app;
  PhotoSource m_source;
  std::unique_ptr<TextureEditUi> m_ui;
  std::unique_ptr<engine::ui::ActivityIndicator> m_busy;
  engine::display::Handle<engine::display::Image> m_photo;
  std::vector<engine::display::Handle<engine::display::Image>> m_windows;
  std::unique_ptr<WindowPictures> m_screenPictures;
  engine::render::ImageRef m_fullPhoto;
  HiddenBeneath m_beneath;
  engine::anim::TimerId m_stepTimer, m_saveTimer;
  engine::core::Vec2 m_grab;
  int m_dragFinger = -1;
  bool m_useScreenPictures = true;
  bool m_pickerOpen = false, m_canvasChosen = false, m_cancelled = false, m_closing = false, m_saving = false;
};

}  // namespace editors
