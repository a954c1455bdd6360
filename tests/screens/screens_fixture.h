// SPDX-License-Identifier: MIT
// A headless app with the menus and the level selection registered, stand-ins for the
// scenes they lead to, and helpers to fill the gallery.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "screens/gameoptions_scene.h"
#include "screens/gameoptions_ui.h"
#include "screens/screens.h"
#include "tests/support/app_fixture.h"

namespace screens_test {

/// A scene that only counts its visits and keeps the parameters of the last one.
struct ProbeScene : engine::scene::Scene {
  struct Log {
    int creates = 0;
    engine::scene::Params last;
  };
  explicit ProbeScene(std::shared_ptr<Log> l) : log(std::move(l)) {}
  void create(const engine::scene::Params& p) override {
    ++log->creates;
    log->last = p;
  }
  std::shared_ptr<Log> log;
};

struct Options {
  int width = 1024;
  /// Levels reported as not playable.
  std::vector<int> unavailable;
  /// The real gallery viewer instead of the probe that only records its visits.
  bool realViewer = false;
};

class ScreensFixture {
 public:
  explicit ScreensFixture(Options o = {});

  testing_support::AppFixture& f() { return *m_f; }
  app::App& app() { return m_f->app(); }

  /// Goes to `scene` with `params` and lets its entry effect finish.
  void open(const std::string& scene, engine::scene::Params params = {});
  /// The level selection now on screen (null if it is not the current scene).
  screens::GameOptionsScene* levels();
  screens::GameOptionsUI& ui();
  [[nodiscard]] std::string current();

  /// Writes `count` small photos Tangram_1.png .. and their gallery entries (frame `frame`).
  void addPhotos(int count, int frame = 0);
  /// Taps the photo tile `id`, `taps` times 50 ms apart (within the 150 ms window for 2).
  void tapPhoto(int id, int taps = 1);
  /// The centre of a named node on screen.
  engine::core::Vec2 centreOf(const std::string& name);

  std::shared_ptr<ProbeScene::Log> game = std::make_shared<ProbeScene::Log>();
  std::shared_ptr<ProbeScene::Log> viewer = std::make_shared<ProbeScene::Log>();
  std::shared_ptr<ProbeScene::Log> parents = std::make_shared<ProbeScene::Log>();

 private:
  std::unique_ptr<testing_support::AppFixture> m_f;
};

/// The level selection, where the gallery is.
inline constexpr const char* kLevels = "assets.shared.pages.gameoptions";

/// Opens the level selection on its gallery panel and lets the photos load (a few a frame).
inline void openGallery(ScreensFixture& s) {
  s.open(kLevels, {{"slideview", 1.0}});
  s.f().wait(200);
}

}  // namespace screens_test
