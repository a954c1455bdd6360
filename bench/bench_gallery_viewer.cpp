// SPDX-License-Identifier: MIT
// The gallery viewer at 1366 x 768: opening it over the gallery with warm caches (a whole-
// screen photo decoded, the frame and the strip's twenty thumbnails), one frame of a finger
// scrolling the frame strip, and composing the share picture. Headless and in a window
// (under a virtual X server: xvfb-run). Wall time and the process's CPU time over all
// threads are reported side by side (a software GL driver spreads its work over cores).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/bench_support.h"
#include "bench/screens_app.h"
#include "screens/gallery_viewer.h"
#include "screens/gallery_viewer_ui.h"
#include "screens/screens.h"
#include "screens/viewer_pictures.h"

namespace {

namespace fs = std::filesystem;
using engine::display::TouchPhase;
using engine::scene::Effect;

class ViewerBench : public bench::ScreensApp {
 public:
  explicit ViewerBench(bool window, bool draw = true) : ScreensApp("tangram-bench-viewer", window, draw) {
    if (!app) return;
    addPhotos(1, [](int) { return 9; });
    step(2);
    app->engine().scenes().gotoScene(app::scenes::kGameOptions, {Effect::None, 0, {{"slideview", 1.0}}});
    step(60);
  }
  void requestOpen() {
    engine::scene::Params p;
    p.set("src", std::string("Tangram_1.png")).set("id", 1.0).set("frame", 9.0);
    app->engine().scenes().showOverlay(app::scenes::kScreenshot, {true, Effect::None, 0, std::move(p)});
  }
  /// Opens the viewer and lets it settle; nothing (the benchmark skipped) when it did not open.
  screens::GalleryViewer* open(benchmark::State& state) {
    requestOpen();
    step(2);
    auto* v = viewer();
    if (!v) state.SkipWithError("no viewer");
    return v;
  }
  void close() {
    app->engine().scenes().hideOverlay(Effect::None, 0);
    step(2);
  }
  screens::GalleryViewer* viewer() {
    return dynamic_cast<screens::GalleryViewer*>(app->engine().scenes().overlay());
  }
};

const char* kNoRenderer = "no renderer (window benchmarks need a display: run under xvfb-run)";

// Opening from the request to the first frame on screen: the scene is built (the photo
// decoded, the frames and the strip laid out) and drawn once.
void opening(benchmark::State& state, bool window) {
  ViewerBench b(window);
  if (!b.app) {
    state.SkipWithError(kNoRenderer);
    return;
  }
  b.requestOpen();  // warms the frame, thumbnail, button and font caches
  b.step(3);
  b.close();
  for (auto _ : state) {
    b.requestOpen();
    b.step(1);
    state.PauseTiming();
    if (!b.viewer() || b.viewer()->ui()->src().empty()) state.SkipWithError("the viewer did not open its photo");
    b.close();
    state.ResumeTiming();
  }
  state.counters["rss_mb"] = bench::residentKb() / 1024.0;
  state.SetLabel(b.app->engine().renderer().driverName());
}

// One frame of a finger dragging the frame strip 12 points left or right. Without drawing,
// it is the app's own share of the frame (touch, scroll physics, layout).
void stripScrolling(benchmark::State& state, bool window, bool draw = true) {
  ViewerBench b(window, draw);
  if (!b.app) {
    state.SkipWithError(kNoRenderer);
    return;
  }
  auto* v = b.open(state);
  if (!v) return;
  const auto frameBtn = v->ui()->frame_btn->contentBounds().center();
  b.touch(TouchPhase::Began, frameBtn.x, frameBtn.y);
  b.step(3);
  b.touch(TouchPhase::Ended, frameBtn.x, frameBtn.y);
  // Up in 300 ms of the clock: virtual headless, real in a window.
  for (int i = 0; i < 100000 && !v->stripShown(); ++i) b.step();
  if (!v->stripShown()) {
    state.SkipWithError("the frame strip did not come up");
    return;
  }
  double x = 900;
  int dir = -1;
  b.touch(TouchPhase::Began, x, screens::GalleryViewerUi::y1);
  b.step();
  std::vector<double> frameMs;
  const int uploads = b.app->engine().renderer().uploads();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    x += 12 * dir;
    if (x < 100 || x > 950) dir = -dir;
    b.touch(TouchPhase::Moved, x, screens::GalleryViewerUi::y1);
    b.step();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  b.touch(TouchPhase::Ended, x, screens::GalleryViewerUi::y1);
  // Rasters re-made while scrolling (shapes and texts are drawn once): should stay 0.
  state.counters["uploads"] = b.app->engine().renderer().uploads() - uploads;
  bench::reportMedian(state, frameMs);
  state.SetLabel(b.app->engine().renderer().driverName());
}

// The share picture: the photo with its frame drawn at screen resolution on white and
// written as TangramSS.jpg (what a tap on the Facebook or e-mail icon does first).
void sharePicture(benchmark::State& state, bool window) {
  ViewerBench b(window);
  if (!b.app) {
    state.SkipWithError(kNoRenderer);
    return;
  }
  auto* v = b.open(state);
  if (!v) return;
  auto& photoframe = *v->ui()->photoframe.get();
  const fs::path file = b.app->temp(screens::GalleryViewer::kSharePicture);
  for (auto _ : state) {
    if (!screens::captureNode(*b.app, photoframe, file)) state.SkipWithError("no share picture");
  }
  state.SetLabel(b.app->engine().renderer().driverName());
}

void BM_ViewerOpen_Software(benchmark::State& s) { opening(s, false); }
void BM_ViewerOpen_Window(benchmark::State& s) { opening(s, true); }
void BM_ViewerStripScroll_Software(benchmark::State& s) { stripScrolling(s, false); }
void BM_ViewerStripScroll_Window(benchmark::State& s) { stripScrolling(s, true); }
void BM_ViewerStripScroll_NotDrawn(benchmark::State& s) { stripScrolling(s, false, false); }
void BM_ViewerSharePicture_Software(benchmark::State& s) { sharePicture(s, false); }
void BM_ViewerSharePicture_Window(benchmark::State& s) { sharePicture(s, true); }

}  // namespace

BENCHMARK(BM_ViewerOpen_Software)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewerOpen_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewerStripScroll_Software)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewerStripScroll_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewerStripScroll_NotDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewerSharePicture_Software)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewerSharePicture_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

BENCHMARK_MAIN();
