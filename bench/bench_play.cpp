// SPDX-License-Identifier: MIT
// Tangram play: creating the puzzle scene, a frame while a piece is dragged (headless and
// in a window), a frame of the celebration, and memory over 100 level changes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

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
  bench::CpuMeter cpu;
  for (auto _ : state) {
    angle += 0.05;
    const auto t0 = Clock::now();
    a.touch(TouchPhase::Moved, 512 + 250 * std::cos(angle), 384 + 180 * std::sin(angle));
    a.frame();
    const double dt = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(dt / 1000);
    ms.push_back(dt);
  }
  cpu.report(state);
  a.touch(TouchPhase::Ended, piece->x(), piece->y());
  reportMedian(state, ms);
  state.SetLabel(headless ? "headless" : "window");
}
BENCHMARK(BM_DragFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// A real drag in a real window: mouse events go through SDL's event queue (pushed from
// SDL's timer thread at 60 Hz) into the app's own window loop, which sleeps when nothing
// changes. Reports CPU per second of the app (all threads) and of the X server, while the
// big triangle circles for 5.5 s and then while the puzzle stands still for 3 s.
// Arg 0: as before damage tracking (OpenGL, every frame repaints the whole window);
// Arg 1: as shipped (the path chosen automatically, only changed regions repainted).
struct DragDriver {
  engine::runtime::Engine* engine = nullptr;
  double x0 = 0, y0 = 0, scale = 1, offX = 0, offY = 0;  // canvas centre of the drag; canvas to window
  int tick = 0;
  static constexpr int kDragTicks = 330, kSettleTicks = 90, kIdleTicks = 180;  // 16 ms each
  double cpu[4] = {}, xcpu[4] = {}, wall[4] = {};
  std::function<void()> onDragEnd;  // runs on the event thread
  void mark(int i) {
    cpu[i] = bench::processCpuMs();
    xcpu[i] = bench::xServerCpuMs();
    wall[i] = std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
  }
  void push(Uint32 type, double cx, double cy) {
    SDL_Event e{};
    const int wx = static_cast<int>(offX + cx * scale), wy = static_cast<int>(offY + cy * scale);
    if (type == SDL_MOUSEMOTION) {
      e.motion.type = type;
      e.motion.x = wx;
      e.motion.y = wy;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = wx;
      e.button.y = wy;
    }
    SDL_PushEvent(&e);
  }
  static Uint32 step(Uint32 interval, void* p) {
    auto& d = *static_cast<DragDriver*>(p);
    const int t = d.tick++;
    if (t == 0) {
      d.push(SDL_MOUSEBUTTONDOWN, d.x0, d.y0);
      d.mark(0);
    } else if (t < kDragTicks) {
      const double a = t * 0.05, r = std::min(1.0, t / 30.0);  // ease out of the grab, then circle
      d.push(SDL_MOUSEMOTION, d.x0 + r * (220 * std::cos(a) - 220), d.y0 + r * 150 * std::sin(a));
    } else if (t == kDragTicks) {
      d.mark(1);
      d.engine->posts().post(d.onDragEnd);
      d.push(SDL_MOUSEBUTTONUP, d.x0, d.y0);
    } else if (t == kDragTicks + kSettleTicks) {
      d.mark(2);
    } else if (t == kDragTicks + kSettleTicks + kIdleTicks) {
      d.mark(3);
      d.engine->posts().post([e = d.engine] { e->requestQuit(); });
      return 0;
    }
    return interval;
  }
};

void BM_WindowDrag(benchmark::State& state) {
  const bool shipped = state.range(0) == 1;
  PlayApp a(false, 1366, 768, shipped ? engine::render::RenderPath::Auto : engine::render::RenderPath::Gpu, !shipped);
  if (!a.ok()) return state.SkipWithError("no app (window mode needs a display: run under xvfb-run)");
  a.open(2);
  const auto* v = a.visit();
  a.tapOn(v->ui.kwkbtn[3].get());
  a.wait(600);
  const auto* piece = v->piece[3].node.get();
  const auto& m = a.engine().renderer().metrics();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(a.engine().renderer().window(), &ww, &wh);
  DragDriver d;
  d.engine = &a.engine();
  d.x0 = piece->x();
  d.y0 = piece->y();
  d.scale = m.scale * ww / m.outputWidth;
  d.offX = m.offsetX * ww / m.outputWidth;
  d.offY = m.offsetY * wh / m.outputHeight;
  double moved = 0;
  d.onDragEnd = [&] { moved = std::hypot(piece->x() - d.x0, piece->y() - d.y0); };
  const int frames0 = a.engine().framesRendered();
  for (auto _ : state) {
    d.tick = 0;
    const SDL_TimerID timer = SDL_AddTimer(16, &DragDriver::step, &d);
    a.engine().runWindowLoop();
    SDL_RemoveTimer(timer);
  }
  const auto pct = [&](const double* c, int from, int to) { return 100.0 * (c[to] - c[from]) / (d.wall[to] - d.wall[from]); };
  state.counters["drag_app_cpu_pct"] = pct(d.cpu, 0, 1);
  state.counters["idle_app_cpu_pct"] = pct(d.cpu, 2, 3);
  if (d.xcpu[0] >= 0) {
    state.counters["drag_x_cpu_pct"] = pct(d.xcpu, 0, 1);
    state.counters["idle_x_cpu_pct"] = pct(d.xcpu, 2, 3);
  }
  state.counters["piece_moved_pt"] = moved;  // proof that the drag reached the piece
  state.counters["frames"] = a.engine().framesRendered() - frames0;
  // Memory in play, after the drag: the whole process, and the parts the app itself holds.
  state.counters["rss_mib"] = static_cast<double>(bench::residentKb()) / 1024.0;
  state.counters["images_mib"] = static_cast<double>(a.engine().display().images().bytes()) / (1024.0 * 1024.0);
  state.counters["sound_pcm_mib"] = static_cast<double>(a.app().audio().cachedBytes()) / (1024.0 * 1024.0);
  state.SetLabel(std::string(shipped ? "shipped: " : "before: ") + a.engine().renderer().driverName());
}
BENCHMARK(BM_WindowDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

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
  bench::CpuMeter cpu;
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
  cpu.report(state);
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
