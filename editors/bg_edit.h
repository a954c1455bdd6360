// SPDX-License-Identifier: MIT
// The background editor ("assets.shared.pages.bgedit"): a photo from the camera or the
// picture picker, moved, turned and zoomed with two fingers under a preview of the solved
// puzzle, saved without the preview as the background of user slot BgId.
#pragma once

#include <memory>

#include "editors/editor_kit.h"
#include "editors/photo_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_button.h"
#include "engine/ui/pinch_zoom.h"

namespace app {
class App;
}

namespace editors {

/// The screen builder "ui.bgedit".
struct BgEditUi {
  engine::display::Handle<engine::display::Group> icon_group, photoGroup, tangram_grp, btn_grp;
  engine::display::Handle<engine::display::Image> bg_img;
  engine::display::Handle<engine::ui::ImageButton> bg_cancel, bg_shoot, bg_media, ok_btn, redo_btn;
  engine::display::Handle<engine::display::Rect> BGP, bg;
};
BgEditUi createBgEditUi(app::App& app, engine::display::Group& view, engine::core::Color backdrop);

/// Each of red, green and blue is 0 or full: one of eight backdrop colours.
[[nodiscard]] engine::core::Color randomBackdrop();

class BgEdit final : public engine::scene::Scene {
 public:
  BgEdit(app::App& app, PhotoCache& cache) : m_app(app), m_source(app, cache) {}
  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;

  [[nodiscard]] engine::display::Image* photo() const { return m_photo.get(); }
  [[nodiscard]] engine::display::Image* preview() const { return m_preview.get(); }
  [[nodiscard]] PhotoSource& source() { return m_source; }
  [[nodiscard]] engine::core::Color backdrop() const { return m_backdrop; }

 private:
  void camera();
  void album();
  void photoArrived(std::unique_ptr<engine::display::Image> photo);
  void removePhoto();
  /// The backdrop colour is drawn only where the photo leaves the screen uncovered.
  void updateBackdrop();
  void redo();
  void save();
  void cancel();

  app::App& m_app;
  PhotoSource m_source;
  std::unique_ptr<BgEditUi> m_ui;
  engine::display::Handle<engine::display::Image> m_photo, m_preview;
  std::unique_ptr<engine::ui::PinchZoom> m_pinch;
  HiddenBeneath m_beneath;
  engine::core::Color m_backdrop{0, 0, 0, 1};
  bool m_pickerOpen = false, m_cancelled = false, m_closing = false;
};

}  // namespace editors
