// SPDX-License-Identifier: MIT
// The level selection: building the screen (warm caches, empty and full galleries) and one
// frame of scrolling the pack slides or a gallery of 500 photos, headless and in a window
// (under a virtual X server: xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/app.h"
#include "bench/bench_support.h"
#include "bench/screens_app.h"
#include "screens/gameoptions_scene.h"
#include "screens/gameoptions_ui.h"
#include "screens/level_catalog.h"
#include "screens/photo_thumbs.h"
#include "screens/screens.h"

namespace {

namespace fs = std::filesystem;
using engine::display::TouchPhase;
using engine::scene::Effect;

// A scene to leave the level selection for, so that every visit builds it afresh.
struct Elsewhere : engine::scene::Scene {};

class BenchApp : public bench::ScreensApp {
 public:
  BenchApp(bool window, int photos)
      : ScreensApp("tangram-bench-screens-" + std::to_string(photos), window, true, [](app::App& a) {
          a.engine().scenes().registerScene("elsewhere", [] { return std::make_unique<Elsewhere>(); });
        }) {
    if (!app) return;
    addPhotos(photos, [](int i) { return i % 21; });
    step(2);
  }
  void open(engine::scene::Params p = {}) {
    app->engine().scenes().gotoScene(app::scenes::kGameOptions, {Effect::None, 0, std::move(p)});
    step(1);
  }
  void leave() {
    app->engine().scenes().gotoScene("elsewhere");
    step(1);
  }
  screens::GameOptionsUI* ui() {
    auto* s = dynamic_cast<screens::GameOptionsScene*>(app->engine().scenes().current());
    return s ? s->ui() : nullptr;
  }
};

// Leaving and entering again: the measured part is the scene change that builds the screen.
void creation(benchmark::State& state, int photos, double slideview) {
  BenchApp b(false, photos);
  if (!b.app) {
    state.SkipWithError("no app");
    return;
  }
  b.open({{"slideview", slideview}});  // warms the image, font and layout caches
  b.step(60);
  for (auto _ : state) {
    state.PauseTiming();
    b.leave();
    b.step(2);
    b.app->engine().scenes().gotoScene(app::scenes::kGameOptions, {Effect::None, 0, {{"slideview", slideview}}});
    state.ResumeTiming();
    b.app->engine().scenes().update();  // create, show and the discard of the old scene
  }
  if (auto* ui = b.ui()) state.counters["tiles"] = static_cast<double>(ui->gallery().screenshots().size());
  state.counters["rss_mb"] = bench::residentKb() / 1024.0;
}

// One frame of a finger dragging the content up and down by 8 points a frame.
void scrolling(benchmark::State& state, bool window, int photos, double slideview) {
  BenchApp b(window, photos);
  if (!b.app) {
    state.SkipWithError("no renderer (window benchmarks need a display: run under xvfb-run)");
    return;
  }
  b.open({{"slideview", slideview}});
  double y = 650;
  int dir = -1;
  auto dragStep = [&] {
    y += 8 * dir;
    if (y < 100 || y > 700) dir = -dir;
    b.touch(TouchPhase::Moved, 600, y);
    b.step();
  };
  b.step(120);  // the entry's slides and the first thumbnails settle
  b.touch(TouchPhase::Began, 600, y);
  b.step();
  // The thumbnails of every page the drag reaches are made first (one a frame, once ever),
  // so that the measured frames are the steady state of scrolling.
  for (int i = 0; i < 400; ++i) dragStep();
  bench::CpuMeter cpu;
  for (auto _ : state) dragStep();
  cpu.report(state);
  b.touch(TouchPhase::Ended, 600, y);
  b.step();
  if (auto* ui = b.ui()) state.counters["photos_loaded"] = ui->gallery().wall().loadedCount();
  state.SetLabel(b.app->engine().renderer().driverName());
}

// Makes one thumbnail and waits for it (it is made off the event thread and handed over
// at a later frame); empty when none could be made.
std::string makeThumbnail(app::App& app, screens::PhotoThumbs& thumbs, const std::string& photo) {
  std::string made;
  bool done = false;
  thumbs.make(photo, [&](const std::string& t) {
    made = t;
    done = true;
  });
  auto& e = app.engine();
  for (int i = 0; i < 100000 && !done; ++i) {
    if (e.virtualClock()) {
      e.advance(engine::runtime::Engine::kFrameMs);
    } else {
      e.frame();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
  return made;
}

// Making one photo's thumbnail (the most a frame ever spends on photos): decode the
// whole-screen picture, draw it small, write the small PNG.
void thumbnail(benchmark::State& state, bool window) {
  BenchApp b(window, 1);
  if (!b.app) {
    state.SkipWithError("no renderer (window benchmarks need a display: run under xvfb-run)");
    return;
  }
  screens::PhotoThumbs thumbs(*b.app, 160 * b.app->_gbl.scaleX, 120);
  bench::CpuMeter cpu;
  for (auto _ : state) {
    if (makeThumbnail(*b.app, thumbs, "Tangram_1.png").empty()) state.SkipWithError("no thumbnail");
  }
  cpu.report(state);
}

// The once-per-run check of the 36 layouts that the first visit of the level selection runs.
void BM_ValidateLayouts(benchmark::State& state) {
  engine::core::Log log;
  log.setStdout(false);
  for (auto _ : state) {
    screens::LevelAvailability levels(bench::resources() / "assets", log);
    levels.check();
    benchmark::DoNotOptimize(levels.available(36));
  }
}

// Loading a thumbnail already made (what a tile costs when its page comes near the view).
void BM_ThumbnailLoad(benchmark::State& state) {
  BenchApp b(false, 1);
  screens::PhotoThumbs thumbs(*b.app, 160 * b.app->_gbl.scaleX, 120);
  const std::string file = makeThumbnail(*b.app, thumbs, "Tangram_1.png");
  auto& images = b.app->engine().display().images();
  for (auto _ : state) {
    auto img = images.get(file);
    benchmark::DoNotOptimize(img->ok());
    images.invalidate(file);
  }
}

void BM_Thumbnail_Software(benchmark::State& s) { thumbnail(s, false); }
void BM_Thumbnail_Window(benchmark::State& s) { thumbnail(s, true); }
void BM_Create_EmptyGallery(benchmark::State& s) { creation(s, 0, 2); }
void BM_Create_200Photos(benchmark::State& s) { creation(s, 200, 2); }
void BM_Create_200Photos_OnGallery(benchmark::State& s) { creation(s, 200, 1); }
void BM_ScrollLevels_Software(benchmark::State& s) { scrolling(s, false, 0, 2); }
void BM_ScrollGallery500_Software(benchmark::State& s) { scrolling(s, false, 500, 1); }
void BM_ScrollLevels_Window(benchmark::State& s) { scrolling(s, true, 0, 2); }
void BM_ScrollGallery500_Window(benchmark::State& s) { scrolling(s, true, 500, 1); }

}  // namespace

BENCHMARK(BM_Thumbnail_Software)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Thumbnail_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ThumbnailLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ValidateLayouts)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Create_EmptyGallery)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Create_200Photos)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Create_200Photos_OnGallery)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ScrollLevels_Software)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ScrollGallery500_Software)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ScrollLevels_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ScrollGallery500_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_MAIN();
