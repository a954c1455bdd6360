// SPDX-License-Identifier: MIT
// The app with the menus and screens for benchmarks, at 1366 x 768, in its own temporary
// folders, with the gallery filled with whole-screen photos as the capture writes them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "bench/bench_support.h"
#include "screens/screens.h"

namespace bench {

class ScreensApp {
 public:
  /// `beforeStart` registers extra scenes before the app starts; `draw` false measures the
  /// app's own work without drawing frames.
  ScreensApp(const std::string& folder, bool window, bool draw = true,
             const std::function<void(app::App&)>& beforeStart = {})
      : m_dir(std::filesystem::temp_directory_path() / folder) {
    log.setStdout(false);
    std::filesystem::create_directories(m_dir / "docs");
    std::filesystem::create_directories(m_dir / "tmp");
    app::AppOptions o;
    o.engine.headless = !window;
    o.engine.width = 1366;
    o.engine.height = 768;
    o.engine.vsync = false;  // measure work, not the display's refresh
    o.engine.drawFrames = draw;
    o.engine.resources = resources();
    o.paths.documents = m_dir / "docs";
    o.paths.temp = m_dir / "tmp";
    std::string err;
    app = app::App::create(std::move(o), {}, log, &err);
    if (!app) return;
    app->setAdModule(std::make_unique<app::RecordingAdModule>());
    screens::registerMenus(*app);
    if (beforeStart) beforeStart(*app);
    app->startup();
    app->engine().emitAppEvent(engine::runtime::AppEvent::Start);
  }
  ~ScreensApp() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  ScreensApp(const ScreensApp&) = delete;
  ScreensApp& operator=(const ScreensApp&) = delete;

  /// Photos 1..count named as the capture names them, each with the frame `frameOf(i)`.
  void addPhotos(int count, const std::function<int(int)>& frameOf) {
    const auto photo = resources() / "assets/packs/pack1/images/background/puzzlebg1.png";
    for (int i = 1; i <= count; ++i) {
      const std::string name = "Tangram_" + std::to_string(i) + ".png";
      if (!std::filesystem::exists(app->document(name))) std::filesystem::copy_file(photo, app->document(name));
      app->db().gallery.push_back({name, frameOf(i)});
    }
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (auto* v = app->engine().virtualClock()) v->advance(engine::runtime::Engine::kFrameMs);
      app->engine().frame();
    }
  }
  void touch(engine::display::TouchPhase p, double x, double y) { app->engine().input().touch(p, 0, x, y); }

  engine::core::Log log;
  std::unique_ptr<app::App> app;

 private:
  std::filesystem::path m_dir;
};

}  // namespace bench
