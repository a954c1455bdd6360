// SPDX-License-Identifier: MIT
// The Magic layer: building it, a frame while the toolbar slides or a panel opens, applying
// a skin set or a background, a frame while a long stroke is drawn (also over 40 strokes),
// the flattening of the board, and a photo from the screen to both files. Wall time and
// the process's CPU time over all threads are both reported (a software GL driver spreads
// a frame over every core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench/play_app.h"
#include "magic/drawing_board.h"
#include "magic/magic_layer.h"
#include "magic/photo_capture.h"
#include "magic/slot_panels.h"

namespace {

using bench::PlayApp;
using engine::display::TouchPhase;
using magic::PanelId;

using Timing = bench::StepTiming;

magic::MagicLayer& layer(PlayApp& a) { return *a.visit()->magic; }

// The level solved, the toolbar up, the photo album kept in the benchmark's own folder.
void solvedWithToolbar(PlayApp& a) {
  a.open(2);
  a.solve();
  a.wait(7200);
}

void BM_MagicLayerBuild(benchmark::State& state) {
  PlayApp a(true, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  a.open(2);
  auto* scene = dynamic_cast<play::PuzzleScene*>(a.engine().scenes().find(app::scenes::kGame));
  Timing t;
  for (auto _ : state) {
    magic::MagicLayer other(a.app(), *scene);
    magic::LayerParts parts;
    t.measure(state, [&] { parts = other.newLayer(); });
  }
  t.report(state);
}
BENCHMARK(BM_MagicLayerBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60)->MeasureProcessCPUTime();

// Frames while the toolbar slides up and down and panels open and close in turn.
void BM_MagicPanelFrame(benchmark::State& state) {
  const bool headless = state.range(0) == 1;
  PlayApp a(headless, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  solvedWithToolbar(a);
  auto& m = layer(a);
  const PanelId panels[] = {PanelId::Texture, PanelId::Access, PanelId::Bg, PanelId::Particle, PanelId::BrushColor};
  Timing t;
  int frame = 0;
  for (auto _ : state) {
    const int phase = frame++ % 24;
    if (phase == 0) {
      if (m.offset() != 0) m.pull();
      else m.panelButton(panels[(frame / 24) % 5]);
    } else if (phase == 12 && (frame / 24) % 3 == 2) {
      m.push();
    }
    const int drawn = a.engine().framesRendered();
    t.measure(state, [&] { a.frame(); });
    if (a.engine().framesRendered() == drawn) t.drop();  // still frames cost nothing: only moving ones count
  }
  t.report(state);
  state.counters["frames_drawn"] = static_cast<double>(t.steps());
  state.SetLabel(headless ? "headless" : "window");
}
BENCHMARK(BM_MagicPanelFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(480)->MeasureProcessCPUTime();

// A slot tap that puts a skin set on the seven pieces (arg 0) or a background (arg 1).
void BM_MagicApply(benchmark::State& state) {
  const bool background = state.range(0) == 1;
  PlayApp a(true, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  solvedWithToolbar(a);
  auto& slots = layer(a).slots();
  // Every decoration once, so the caches are warm as after a little play.
  for (int n = 1; n <= 12; ++n) slots.slotTap(background ? PanelId::Bg : PanelId::Texture, n, 1);
  Timing t;
  int n = 0;
  for (auto _ : state) {
    n = n % 12 + 1;
    // The tap and the frame that shows its result.
    t.measure(state, [&] {
      slots.slotTap(background ? PanelId::Bg : PanelId::Texture, n, 1);
      a.frame();
    });
  }
  t.report(state);
  state.SetLabel(background ? "background" : "skins");
}
BENCHMARK(BM_MagicApply)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120)->MeasureProcessCPUTime();

// Baseline for the frame figures, measured in the same run: the decorated picture redrawn
// whole each frame (the ring fading in and out), nothing Magic moving.
void BM_MagicBaselineFrame(benchmark::State& state) {
  PlayApp a(false, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  solvedWithToolbar(a);
  auto* ring = a.app()._gbl.orb.get();
  Timing t;
  int i = 0;
  for (auto _ : state) {
    ring->setAlpha(++i % 2 ? 0.01 : 0);
    t.measure(state, [&] { a.frame(); });
  }
  t.report(state);
}
BENCHMARK(BM_MagicBaselineFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->MeasureProcessCPUTime();

// A finger wandering over the picture for 2,000 moves, one frame each, on an empty board
// (arg 0) or over 40 strokes already drawn (arg 40), in a window at 1366 x 768.
void BM_MagicStrokeFrame(benchmark::State& state) {
  const int before = static_cast<int>(state.range(0));
  PlayApp a(false, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  solvedWithToolbar(a);
  auto& board = layer(a).board();
  board.chooseSize(1);
  for (int s = 0; s < before; ++s) {
    board.setDrawEnabled(true);
    const double y = 150 + s * 12;
    a.touch(TouchPhase::Began, 200, y);
    for (int i = 1; i <= 20; ++i) a.touch(TouchPhase::Moved, 200 + i * 30, y + 10 * std::sin(i));
    a.touch(TouchPhase::Ended, 800, y);
  }
  a.wait(300);
  board.setDrawEnabled(true);
  a.touch(TouchPhase::Began, 512, 384);
  a.frame();
  Timing t;
  int i = 0;
  for (auto _ : state) {
    ++i;
    const double r = 60 + (i % 400) * 0.6, angle = i * 0.05;
    t.measure(state, [&] {
      a.touch(TouchPhase::Moved, 512 + r * std::cos(angle), 384 + 0.8 * r * std::sin(angle));
      a.frame();
    });
  }
  a.touch(TouchPhase::Ended, 512, 384);
  t.report(state);
  state.counters["strokes_before"] = before;
}
BENCHMARK(BM_MagicStrokeFrame)->Arg(0)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000)->MeasureProcessCPUTime();

// The release that merges more than 1000 segments into one picture (with its PNG).
void BM_MagicFlatten(benchmark::State& state) {
  PlayApp a(false, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  solvedWithToolbar(a);
  auto& board = layer(a).board();
  board.chooseSize(2);
  Timing t;
  for (auto _ : state) {
    board.setDrawEnabled(true);
    a.touch(TouchPhase::Began, 200, 200);
    for (int i = 1; i <= 1001; ++i) a.touch(TouchPhase::Moved, 200 + (i % 300) * 2, 200 + i * 0.35);
    a.frame();
    t.measure(state, [&] { a.touch(TouchPhase::Ended, 500, 550); });
    a.frame();
  }
  t.report(state);
}
BENCHMARK(BM_MagicFlatten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->MeasureProcessCPUTime();

// The photo button's work: the capture of the screen into the documents file and the album.
void BM_MagicPhoto(benchmark::State& state) {
  PlayApp a(false, 1366, 768);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  solvedWithToolbar(a);
  auto& m = layer(a);
  m.slots().slotTap(PanelId::Bg, 3, 1);
  m.slots().slotTap(PanelId::Texture, 2, 1);
  a.app().db().ssalert = true;
  Timing t;
  for (auto _ : state) {
    t.measure(state, [&] { m.photo().capture(); });
    a.app().alerts().dismiss(0);
    a.frame();
  }
  t.report(state);
  state.counters["photos"] = static_cast<double>(a.app().db().gallery.size());
}
BENCHMARK(BM_MagicPhoto)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  // Photos go to an album folder of the benchmark's own, never to the user's pictures.
  const auto album = std::filesystem::temp_directory_path() / ("tangram-bench-album-" + std::to_string(getpid()));
  setenv("XDG_PICTURES_DIR", album.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(album, ec);
  return 0;
}
