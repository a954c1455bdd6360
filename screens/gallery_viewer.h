// SPDX-License-Identifier: MIT
// "assets.shared.pages.screenshot": the gallery viewer, a modal overlay over the level
// selection. Shows one photo large, puts one of twenty frames around it (kept in the photo's
// gallery entry), saves the framed photo to the album when it closes, and shares it.
#pragma once

#include <memory>

#include "engine/audio/sound.h"
#include "engine/scene/scene.h"

namespace app {
class App;
}

namespace social {
class Social;
}

namespace screens {

class GalleryViewerUi;
struct ScreenKit;
class ScreenTasks;

class GalleryViewer final : public engine::scene::Scene {
 public:
  explicit GalleryViewer(app::App& app);
  ~GalleryViewer() override;

  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;
  void dumpFields(nlohmann::json& out) const override;

  /// The layout of this visit (null outside create..destroy).
  [[nodiscard]] GalleryViewerUi* ui() const { return m_ui.get(); }
  /// A frame was chosen during this visit.
  [[nodiscard]] bool framed() const { return m_framed; }
  [[nodiscard]] bool stripShown() const;
  [[nodiscard]] bool sharePanelOpen() const;

  /// The share picture, in the temporary folder.
  static constexpr const char* kSharePicture = "TangramSS.jpg";
  static constexpr double kMoveMs = 300;
  static constexpr double kShareDelayMs = 250;

 private:
  void frameButtonTapped();
  void shareButtonTapped();
  void elsewhereTapped();
  void frameChosen(int id);
  void shareTapped(bool facebook);
  void homeReleased();
  void moveStrip(double y);
  bool composeSharePicture();
  void saveFramedToAlbum();
  void playOn(const engine::audio::SoundHandle& s, int channel);

  app::App& m_app;
  std::unique_ptr<social::Social> m_social;
  // One visit: tasks first, so the layout (whose callbacks they guard) goes before them.
  std::unique_ptr<ScreenTasks> m_tasks;
  std::unique_ptr<ScreenKit> m_kit;
  std::unique_ptr<GalleryViewerUi> m_ui;
  engine::audio::SoundHandle m_home, m_tap;
  bool m_framed = false;
  bool m_closing = false;
  bool m_stripMoving = false;
  bool m_panelMoving = false;
  bool m_input = false;  // handlers act between show and hide
};

}  // namespace screens
