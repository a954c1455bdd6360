// SPDX-License-Identifier: MIT
// Tangram play: creating the puzzle scene, a frame while a piece is dragged (headless and
// in a window), a frame of the celebration, and memory over 100 level changes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/play_app.h"

namespace {

using bench::Clock;
using bench::PlayApp;
using bench::reportMedian;
using engine::display::TouchPhase;

// Building the puzzle scene for a level, caches warm (every image and sound met before).
void BM_PuzzleSceneCreate(benchmark::State& state) {
  PlayApp a(true, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  auto& sm = a.engine().scenes();
  a.open(2);
  std::vector<double> ms;
  const int decodes = a.engine().display().images().decodeCount();
  for (auto _ : state) {
    sm.gotoScene(app::scenes::kReload);
    sm.update();
    a.frame();
    const auto t0 = Clock::now();
    sm.gotoScene(app::scenes::kGame);
    sm.update();  // create, show: the whole scene change
    const double dt = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(dt / 1000);
    ms.push_back(dt);
    a.frame();
  }
  reportMedian(state, ms);
  state.counters["decodes"] = a.engine().display().images().decodeCount() - decodes;
  state.counters["level"] = a.visit() ? a.visit()->level : 0;
}
BENCHMARK(BM_PuzzleSceneCreate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// One frame while a finger drags the big triangle around the screen at 1366 x 768.
void BM_DragFrame(benchmark::State& state) {
  const bool headless = state.range(0) == 1;
  PlayApp a(headless, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  a.open(2);
  const auto* v = a.visit();
  a.tapOn(v->ui.kwkbtn[3].get());
  a.wait(300);
  auto* piece = v->piece[3].node.get();
  a.touch(TouchPhase::Began, piece->x(), piece->y());
  a.frame();
  std::vector<double> ms;
  double angle = 0;
  for (auto _ : state) {
    angle += 0.05;
    const auto t0 = Clock::now();
    a.touch(TouchPhase::Moved, 512 + 250 * std::cos(angle), 384 + 180 * std::sin(angle));
    a.frame();
    const double dt = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(dt / 1000);
    ms.push_back(dt);
  }
  a.touch(TouchPhase::Ended, piece->x(), piece->y());
  reportMedian(state, ms);
  state.SetLabel(headless ? "headless" : "window");
}
BENCHMARK(BM_DragFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// One frame of the celebration over the finished picture.
void BM_CelebrationFrame(benchmark::State& state) {
  const bool headless = state.range(0) == 1;
  PlayApp a(headless, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  a.open(2);
  a.solve();
  a.wait(4550);  // the celebration has started
  const auto* v = a.visit();
  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 60 == 0) {  // keep it swinging: start it again every second
      v->congrat->Tiles()->setAlpha(1);
      v->congrat->Job()->setAlpha(0);
      v->congrat->Stage()->setVisible(true);
      v->congrat->play();
    }
    const auto t0 = Clock::now();
    a.frame();
    const double dt = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(dt / 1000);
    ms.push_back(dt);
  }
  reportMedian(state, ms);
  state.SetLabel(headless ? "headless" : "window");
}
BENCHMARK(BM_CelebrationFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// Resident memory over 100 level changes (Next, gate, reload, new scene), each with a
// piece played: after one round of all levels (the image and sound caches at their bounds)
// and, for reference, over that first round.
void BM_HundredLevelChanges(benchmark::State& state) {
  PlayApp a(true, 1024, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  a.open(1);
  const auto change = [&a] {
    auto& db = a.app().db();
    if (db.currentGame >= 35) db.currentGame = 1;
    const auto* v = a.visit();
    a.tapOn(v->ui.kwkbtn[2].get());
    a.tapOn(v->ui.kwknext.get());
    a.wait(2400);
  };
  const long cold = bench::residentKb();
  for (int i = 0; i < 35; ++i) change();
  const long warm = bench::residentKb();
  long growth = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) change();
    growth = bench::residentKb() - warm;
  }
  state.counters["rss_growth_kb"] = static_cast<double>(growth);
  state.counters["first_round_growth_kb"] = static_cast<double>(warm - cold);
  state.counters["rss_kb"] = static_cast<double>(bench::residentKb());
}
BENCHMARK(BM_HundredLevelChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
