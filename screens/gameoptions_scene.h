// SPDX-License-Identifier: MIT
// "assets.shared.pages.gameoptions": the level selection with the gallery and promo panels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/overlay_host.h"
#include "engine/audio/sound.h"
#include "engine/display/events.h"
#include "engine/scene/scene.h"
#include "screens/gallery_host.h"

namespace app {
class App;
}

namespace promo {
class AdSchedule;
}

namespace screens {

class GameOptionsUI;
struct LevelTile;
struct PhotoTile;
struct ScreenKit;
class ScreenTasks;

class GameOptionsScene final : public engine::scene::Scene, public app::OverlayHost, public GalleryHost {
 public:
  /// `available(id)` tells which levels can be played (their layouts are sound).
  GameOptionsScene(app::App& app, std::function<bool(int)> available);
  ~GameOptionsScene() override;

  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;
  void dumpFields(nlohmann::json& out) const override;

  [[nodiscard]] std::string pagename() const override { return "gameoptions"; }
  void overlayEnd(const std::string& name, bool cancelled) override;
  void ssOverlayEnd() override;

  /// The layout of the current visit (null outside create..destroy).
  [[nodiscard]] GameOptionsUI* ui() const { return m_ui.get(); }
  [[nodiscard]] bool levelChosen() const { return m_levelChosen; }

  static constexpr double kPhotoTapWindowMs = 150;
  /// Lower edge of the gallery's title bar (canvas points) and the dimming behind the
  /// delete panel.
  static constexpr double kTitleBarBottom = 80;
  static constexpr double kDeleteDim = 0.5;

 private:
  void levelTapped(const LevelTile& tile);
  void photoTouchEnded(PhotoTile& tile);
  void photoTapDecided();
  void attachDeletePanel();
  void detachDeletePanel();
  void deletePending();
  void playOn(const engine::audio::SoundHandle& s, int channel);

  app::App& m_app;
  std::function<bool(int)> m_available;
  // One visit: tasks first, so the layout (whose callbacks they guard) goes before them.
  std::unique_ptr<ScreenTasks> m_tasks;
  std::unique_ptr<ScreenKit> m_kit;
  std::unique_ptr<GameOptionsUI> m_ui;
  std::unique_ptr<promo::AdSchedule> m_schedule;
  engine::audio::SoundHandle m_home, m_tap;
  bool m_levelChosen = false;
  bool m_leaving = false;  // the home button was released: the page is changing
  int m_tapCount = 0;
  std::uint64_t m_tapTile = 0;        // key of the photo waiting for its tap decision
  std::uint64_t m_pendingDelete = 0;  // key of the photo the delete panel asks about
  struct PanelListeners {
    engine::display::ListenerId yes = 0, no = 0, bgTouch = 0, bgTap = 0;
  } m_panel;
};

}  // namespace screens
