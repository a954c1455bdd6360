// SPDX-License-Identifier: MIT
// The app with the play scenes for benchmarks (the screens around them are empty
// stand-ins), driven like a child would: taps, drags, a level solved.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench/bench_support.h"
#include "play/play.h"
#include "play/puzzle_scene.h"

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::display::TouchPhase;

struct Empty : engine::scene::Scene {};

/// How a benchmark's app draws: the drawing path, a full repaint every frame (the old way,
/// as a baseline), and whether frames are drawn at all (app work alone).
struct PlayAppOptions {
  engine::render::RenderPath path = engine::render::RenderPath::Auto;
  bool repaintAll = false;
  bool draw = true;
  int instance = 0;  ///< several apps in one run keep their own folders
  /// Stand-ins for platform services (a camera, alerts) before the app is made.
  std::function<void(app::AppServices&)> services = {};
  /// Scenes registered beside the play scenes (the editors).
  std::function<void(app::App&)> scenes = {};
};

// The app with the play scenes (the screens around them are empty stand-ins).
class PlayApp {
 public:
  PlayApp(bool headless, int w, int h, PlayAppOptions o = {})
      : m_dir(fs::temp_directory_path() /
              ("tangram-bench-play-" + std::to_string(getpid()) + "-" + std::to_string(o.instance))) {
    m_log.setStdout(false);
    fs::create_directories(m_dir / "docs");
    fs::create_directories(m_dir / "tmp");
    app::AppOptions ao;
    ao.engine.headless = headless;
    ao.engine.width = w;
    ao.engine.height = h;
    ao.engine.vsync = false;
    ao.engine.renderPath = o.path;
    ao.engine.repaintAll = o.repaintAll;
    ao.engine.drawFrames = o.draw;
    ao.engine.resources = bench::resources();
    ao.paths.documents = m_dir / "docs";
    ao.paths.temp = m_dir / "tmp";
    app::AppServices services;
    if (o.services) o.services(services);
    std::string err;
    m_app = app::App::create(std::move(ao), std::move(services), m_log, &err);
    if (!m_app) return;
    m_app->setAdModule(std::make_unique<app::RecordingAdModule>());
    for (const char* n : {app::scenes::kAd, app::scenes::kGameOptions, app::scenes::kMoreApp})
      m_app->engine().scenes().registerScene(n, [] { return std::make_unique<Empty>(); });
    play::registerScenes(*m_app);
    if (o.scenes) o.scenes(*m_app);
    m_app->startup();
    m_app->engine().emitAppEvent(engine::runtime::AppEvent::Start);
    wait(100);
  }
  ~PlayApp() {
    m_app.reset();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  [[nodiscard]] bool ok() const { return m_app != nullptr; }
  app::App& app() { return *m_app; }
  engine::runtime::Engine& engine() { return m_app->engine(); }

  /// Runs frames for `ms` of app time (virtual headless, real in a window).
  void wait(double ms) {
    auto& e = engine();
    if (e.virtualClock()) {
      e.advance(ms);
      return;
    }
    const auto end = Clock::now() + std::chrono::microseconds(static_cast<long>(ms * 1000));
    while (Clock::now() < end) e.frame();
  }
  /// One frame: a 60 fps step headless, the next frame as soon as possible in a window.
  void frame() {
    auto& e = engine();
    if (e.virtualClock()) e.advance(engine::runtime::Engine::kFrameMs);
    else e.frame();
  }
  void touch(TouchPhase phase, double x, double y) { engine().input().touch(phase, 0, x, y); }
  void tap(double x, double y) {
    touch(TouchPhase::Began, x, y);
    wait(50);
    touch(TouchPhase::Ended, x, y);
    frame();
  }
  void tapOn(const engine::display::Node* n) {
    if (!n) return;
    const auto c = n->contentBounds().center();
    tap(c.x, c.y);
  }
  void open(int level) {
    app().db().currentGame = level;
    app().db().GameType = "easy";
    app()._gbl.pack = play::packOfLevel(level);
    app()._gbl.partID = app()._gbl.pack;
    engine().scenes().gotoScene(app::scenes::kGame);
    wait(100);
  }
  play::PuzzleScene* scene() { return dynamic_cast<play::PuzzleScene*>(engine().scenes().find(app::scenes::kGame)); }
  const play::PuzzleVisit* visit() {
    auto* s = scene();
    return s ? s->visit() : nullptr;
  }
  /// An overlay page of the puzzle scene ("texturecanvas", "bgedit", ...) if loaded.
  template <class T>
  T* overlay(const char* name) {
    return dynamic_cast<T*>(engine().scenes().find(std::string("assets.shared.pages.") + name));
  }
  /// Places all seven pieces as a child would drop them (turned beforehand).
  void solve() {
    for (int k = 1; k <= 7; ++k) {
      const auto* v = visit();
      tapOn(v->ui.kwkbtn[static_cast<size_t>(k - 1)].get());
      auto* piece = v->piece[static_cast<size_t>(k - 1)].node.get();
      const auto& t = v->levelModule->targets()[static_cast<size_t>(k - 1)];
      piece->setRotation(t.rotation);
      touch(TouchPhase::Began, piece->x(), piece->y());
      frame();
      touch(TouchPhase::Moved, t.x, t.y);
      frame();
      touch(TouchPhase::Ended, t.x, t.y);
      frame();
    }
  }

 private:
  engine::core::Log m_log;
  fs::path m_dir;
  std::unique_ptr<app::App> m_app;
};

/// What the app holds alive at a moment: compared before and after a round of play, any
/// growth is a leak (the caches are at their bounds once every level has been met).
struct LiveCounts {
  long nodes = 0, imageNodes = 0, listenerNodes = 0;  // in the display tree
  long cachedImages = 0, textures = 0;                // image cache entries, of which uploaded
  long sounds = 0;                                    // decoded sounds cached
  long timers = 0, transitions = 0;
  long frameListeners = 0, appListeners = 0, keyListeners = 0;

  static LiveCounts of(PlayApp& a) {
    LiveCounts c;
    auto& e = a.engine();
    c.walk(e.stage().root());
    c.cachedImages = static_cast<long>(e.display().images().size());
    c.textures = static_cast<long>(e.display().images().textureCount());
    c.sounds = static_cast<long>(a.app().audio().cachedSounds());
    c.timers = static_cast<long>(e.timers().count());
    c.transitions = static_cast<long>(e.transitions().count());
    const auto l = e.listenerCounts();
    c.frameListeners = static_cast<long>(l.frame);
    c.appListeners = static_cast<long>(l.appEvent);
    c.keyListeners = static_cast<long>(l.key);
    return c;
  }
  /// Name and value of every count, in a fixed order.
  [[nodiscard]] std::vector<std::pair<const char*, long>> items() const {
    return {{"nodes", nodes},
            {"image_nodes", imageNodes},
            {"listener_nodes", listenerNodes},
            {"cached_images", cachedImages},
            {"textures", textures},
            {"sounds", sounds},
            {"timers", timers},
            {"transitions", transitions},
            {"frame_listeners", frameListeners},
            {"app_listeners", appListeners},
            {"key_listeners", keyListeners}};
  }

 private:
  void walk(const engine::display::Node& n) {
    ++nodes;
    if (std::string(n.typeName()) == "image") ++imageNodes;
    if (n.hasTouchListeners() || n.hasTapListeners()) ++listenerNodes;
    if (const auto* g = dynamic_cast<const engine::display::Group*>(&n))
      for (size_t i = 0; i < g->numChildren(); ++i) walk(*g->child(i));
  }
};

}  // namespace bench
