// SPDX-License-Identifier: MIT
// Tangram play: creating the puzzle scene, a frame while a piece is dragged (headless and
// in a window), a frame of the celebration, memory and live objects over rounds of all
// levels, what the play helpers (hints, warm ring, a picture that comes alive) and tap to
// place add to a frame, and a puzzle on paper.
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
#include <nlohmann/json.hpp>

#include "bench/play_app.h"
#include "engine/store/atomic_file.h"
#include "play/access_settings.h"
#include "play/level_catalogue.h"
#include "play/orb_fn.h"
#include "play/paper_puzzle.h"

namespace {

namespace fs = std::filesystem;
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
BENCHMARK(BM_PuzzleSceneCreate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->MeasureProcessCPUTime();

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
BENCHMARK(BM_DragFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->MeasureProcessCPUTime();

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
  bench::PlayAppOptions o;
  o.path = shipped ? engine::render::RenderPath::Auto : engine::render::RenderPath::Gpu;
  o.repaintAll = !shipped;
  PlayApp a(false, 1366, 768, o);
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
BENCHMARK(BM_WindowDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();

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
BENCHMARK(BM_CelebrationFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->MeasureProcessCPUTime();

// Memory and live objects over three rounds of all 36 levels (Next, gate, reload, new
// scene; level 36 goes on to level 1), each level with a piece played. Measured after a first
// round (every image and sound met, the caches at their bounds), so resident memory and the
// live counts (display nodes, cached images and their textures, cached sounds, timers,
// transitions, listeners) should not grow; the first round's growth is shown for reference.
void BM_LevelChangeRounds(benchmark::State& state) {
  PlayApp a(true, 1024, 768);
  if (!a.ok()) return state.SkipWithError("no app");
  a.open(1);
  int highest = 0;
  const auto change = [&] {
    auto& db = a.app().db();
    highest = std::max(highest, a.visit()->level);
    if (db.currentGame >= play::kLastLevel) db.currentGame = 0;  // Next then opens level 1
    const auto* v = a.visit();
    a.tapOn(v->ui.kwkbtn[2].get());
    a.tapOn(v->ui.kwknext.get());
    a.wait(2400);
  };
  const int kRound = play::kLastLevel;
  const long cold = bench::residentKb();
  for (int i = 0; i < kRound; ++i) change();
  const long warm = bench::residentKb();
  const auto before = bench::LiveCounts::of(a);
  long growth = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3 * kRound; ++i) change();
    growth = bench::residentKb() - warm;
  }
  const auto after = bench::LiveCounts::of(a);
  state.counters["rss_growth_kb"] = static_cast<double>(growth);
  state.counters["first_round_growth_kb"] = static_cast<double>(warm - cold);
  state.counters["rss_kb"] = static_cast<double>(bench::residentKb());
  state.counters["highest_level"] = highest;
  state.counters["level_now"] = a.visit() ? a.visit()->level : 0;
  std::string grew;
  const auto b = before.items(), e = after.items();
  for (size_t i = 0; i < e.size(); ++i) {
    state.counters[e[i].first] = static_cast<double>(e[i].second);
    if (e[i].second != b[i].second)
      grew += std::string(grew.empty() ? "" : ", ") + e[i].first + " " + std::to_string(b[i].second) + "->" +
              std::to_string(e[i].second);
  }
  state.SetLabel(grew.empty() ? "no live count grew" : "grew: " + grew);
}
BENCHMARK(BM_LevelChangeRounds)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();

// Wall and process CPU time of one call, in milliseconds.
struct Cost {
  double wall = 0, cpu = 0;
};
template <class F>
Cost measure(F&& f) {
  const double c0 = bench::processCpuMs();
  const auto t0 = Clock::now();
  f();
  return {std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), bench::processCpuMs() - c0};
}

// Gives the level on screen a picture that comes alive: shape7 wags about the vertex where
// it touches another piece, then the whole animal hops (as a level file would say it).
bool giveAlive(PlayApp& a, bool wholeBody) {
  auto& v = const_cast<play::PuzzleVisit&>(*a.visit());
  auto& layout = *v.levelModule->layout();
  int hinge = 0;
  const auto& t7 = layout.targets[6];
  const auto tail = play::model::piecePolygon(t7.shape, t7.rotation, t7.x, t7.y);
  for (size_t i = 0; i < tail.size() && !hinge; ++i)
    for (int k = 1; k <= 6 && !hinge; ++k) {
      const auto& o = layout.targets[static_cast<size_t>(k - 1)];
      const auto other = play::model::piecePolygon(o.shape, o.rotation, o.x, o.y);
      for (size_t e = 0; e < other.size() && !hinge; ++e)
        if (play::model::pointSegmentDistance(tail[i], other[e], other[(e + 1) % other.size()]) < 1)
          hinge = static_cast<int>(i) + 1;
    }
  const std::string wag = R"({"targets": [7], "kind": "turn", "pivot": [7, )" + std::to_string(hinge) +
                          R"(], "angle": 12, "swings": 3, "time": 2000})";
  const std::string hop = R"({"targets": [1, 2, 3, 4, 5, 6, 7], "kind": "hop", "height": 12, "swings": 2, "time": 2000})";
  const auto j = nlohmann::json::parse(R"({"sound": "woof", "moves": [)" + (wholeBody ? hop : wag) + "]}");
  std::string error;
  if (!hinge || !play::model::parseAlive(j, layout.alive.emplace(), &error)) return false;
  if (!play::model::validateAlive(layout).empty()) return false;
  v.alive = std::make_unique<play::AliveShow>(a.app(), layout, *layout.alive);
  return true;
}

// What the play helpers add to a frame: the same level driven the same way in two apps in
// one run, one plain (no hints, the ring never warms, a still picture) and one helped, a
// frame of each in turn; headless at 1366 x 768, drawn on the CPU path (second argument 1)
// or not drawn at all, which leaves the helpers' own work (0). First argument: 0 the spot
// glowing while nobody touches; 1 every hint stage in turn, the ghost hand's drag included
// (a touch every 3.3 s starts them again); 2 turning the ring beside the piece's spot;
// 3 the finished picture wagging its tail, 4 hopping with all seven pieces (each started
// again every 2 s).
void BM_PlayHelpersOverhead(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const bool draw = state.range(1) == 1;
  PlayApp plain(true, 1366, 768, {.draw = draw, .instance = 1}), helped(true, 1366, 768, {.draw = draw, .instance = 2});
  if (!plain.ok() || !helped.ok()) return state.SkipWithError("no app");
  plain.app().orvel().hintTimes = {100000000, 100000000, 100000000};
  helped.app().orvel().hintTimes = kind == 0 ? app::Profile::HintTimes{200, 400, 100000000}
                                             : app::Profile::HintTimes{200, 400, 600};
  PlayApp* apps[2] = {&plain, &helped};
  for (PlayApp* a : apps) a->open(2);
  if (kind == 0) helped.wait(1000);
  if (kind == 2) {
    for (PlayApp* a : apps) {
      const auto* v = a->visit();
      a->tapOn(v->ui.kwkbtn[0].get());
      auto* piece = v->piece[0].node.get();
      const auto& t = v->levelModule->targets()[0];
      a->touch(TouchPhase::Began, piece->x(), piece->y());
      a->frame();
      a->touch(TouchPhase::Moved, t.x + 10, t.y + 5);
      a->frame();
      a->touch(TouchPhase::Ended, t.x + 10, t.y + 5);
      a->frame();
    }
    // The plain app's ring never recolours.
    plain.engine().removeEnterFrame(plain.visit()->warmFrame);
  }
  if (kind >= 3) {
    if (!giveAlive(helped, kind == 4)) return state.SkipWithError("no alive entry");
    for (PlayApp* a : apps) {
      a->solve();
      a->wait(4550);
    }
  }
  std::vector<double> ms[2], cpu[2];
  long n = 0;
  double angle = -90;
  for (auto _ : state) {
    ++n;
    for (int i = 0; i < 2; ++i) {
      PlayApp& a = *apps[i];
      const auto* v = a.visit();
      const Cost c = measure([&] {
        if (kind == 1 && n % 200 == 0) a.touch(TouchPhase::Began, 60, 700);
        if (kind == 1 && n % 200 == 1) a.touch(TouchPhase::Ended, 60, 700);
        if (kind == 2) {
          const auto* p = v->piece[0].node.get();
          if (n % 240 == 1) a.touch(TouchPhase::Began, p->x(), p->y() - 120);
          const double r = angle * 3.14159265358979 / 180;
          a.touch(TouchPhase::Moved, p->x() + 120 * std::cos(r), p->y() + 120 * std::sin(r));
          if (n % 240 == 0) a.touch(TouchPhase::Ended, p->x() + 120 * std::cos(r), p->y() + 120 * std::sin(r));
        }
        if (kind >= 3 && n % 120 == 0 && v->alive) {
          std::array<play::AliveShow::Placed, 7> placed{};
          for (int k = 0; k < 7; ++k) placed[static_cast<size_t>(k)] = {v->piece[static_cast<size_t>(k)].node, {}};
          v->alive->play(placed, [] {});
        }
        a.frame();
      });
      ms[i].push_back(c.wall);
      cpu[i].push_back(c.cpu);
    }
    if (kind == 2) angle += (n / 240) % 2 == 0 ? 2 : -2;  // to and fro across the accepted angle
    state.SetIterationTime(ms[1].back() / 1000);
  }
  const auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
  };
  state.counters["plain_ms"] = mean(ms[0]);
  state.counters["helped_ms"] = mean(ms[1]);
  state.counters["added_ms"] = mean(ms[1]) - mean(ms[0]);
  state.counters["plain_cpu_ms"] = mean(cpu[0]);
  state.counters["helped_cpu_ms"] = mean(cpu[1]);
  state.counters["added_cpu_ms"] = mean(cpu[1]) - mean(cpu[0]);
  static const char* kNames[] = {"glow", "hint stages", "warm ring", "alive tail", "alive hop"};
  state.SetLabel(std::string(kNames[kind]) + (draw ? ", drawn" : ", logic only"));
}
BENCHMARK(BM_PlayHelpersOverhead)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200)
    ->MeasureProcessCPUTime();

// What tap to place adds to a frame while a piece is selected (its ring kept up, the turn
// buttons following the ring, a turn every second with the buttons): two apps in one run,
// the plain one with the same piece out, its ring shown and turned the same way by hand, a
// frame of each in turn; headless at 1366 x 768, drawn on the CPU path (1) or not at all (0).
void BM_TapToPlaceFrame(benchmark::State& state) {
  const bool draw = state.range(0) == 1;
  PlayApp plain(true, 1366, 768, {.draw = draw, .instance = 1}), tapping(true, 1366, 768, {.draw = draw, .instance = 2});
  if (!plain.ok() || !tapping.ok()) return state.SkipWithError("no app");
  play::setTapToPlace(tapping.app().db(), true);
  PlayApp* apps[2] = {&plain, &tapping};
  for (PlayApp* a : apps) {
    a->app().orvel().hintTimes = {100000000, 100000000, 100000000};
    a->open(2);
    a->tapOn(a->visit()->ui.kwkbtn[3].get());
    a->frame();
  }
  auto* plainVisit = const_cast<play::PuzzleVisit*>(plain.visit());
  auto* plainPiece = plainVisit->piece[3].node.get();
  auto* plainRing = plainVisit->ring.get();
  plainRing->setPosition(plainPiece->x(), plainPiece->y());
  plainRing->setAlpha(1);
  const auto* plus = tapping.visit()->tap ? tapping.visit()->tap->buttons().button(15).get() : nullptr;
  if (!plus || !plus->isVisible()) return state.SkipWithError("no turn buttons");
  std::vector<double> ms[2], cpu[2];
  long n = 0;
  for (auto _ : state) {
    ++n;
    for (int i = 0; i < 2; ++i) {
      PlayApp& a = *apps[i];
      const Cost c = measure([&] {
        if (n % 60 == 0) {
          if (i == 1) a.tapOn(plus);
          else plainPiece->setRotation(play::turnedAngle(plainPiece->rotation(), 15));
        }
        a.frame();
      });
      ms[i].push_back(c.wall);
      cpu[i].push_back(c.cpu);
    }
    state.SetIterationTime(ms[1].back() / 1000);
  }
  const auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
  };
  state.counters["plain_ms"] = mean(ms[0]);
  state.counters["tap_ms"] = mean(ms[1]);
  state.counters["added_ms"] = mean(ms[1]) - mean(ms[0]);
  state.counters["plain_cpu_ms"] = mean(cpu[0]);
  state.counters["tap_cpu_ms"] = mean(cpu[1]);
  state.counters["added_cpu_ms"] = mean(cpu[1]) - mean(cpu[0]);
  state.SetLabel(draw ? "selected piece, drawn" : "selected piece, logic only");
}
BENCHMARK(BM_TapToPlaceFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200)
    ->MeasureProcessCPUTime();

// A puzzle on paper: drawing the two-page PDF of a level and writing it to a file, going
// through all 36 levels.
void BM_PaperPuzzle(benchmark::State& state) {
  std::vector<play::model::LevelLayout> levels;
  for (int p = 1; p <= 3; ++p)
    for (int n = 1; n <= 12; ++n) {
      std::string error;
      if (auto l = play::model::loadLayout(bench::resources() / "assets" / play::model::layoutRelPath(p, n), &error))
        levels.push_back(std::move(*l));
    }
  if (levels.empty()) return state.SkipWithError("no levels");
  const fs::path file = fs::temp_directory_path() / ("tangram-bench-paper-" + std::to_string(getpid()) + ".pdf");
  std::vector<double> ms, cpu;
  size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const auto& level = levels[i++ % levels.size()];
    const Cost c = measure([&] {
      std::string error;
      const auto sheet = play::paperPuzzlePdf(level, play::Paper::A4, &error);
      if (sheet) {
        engine::store::writeFileAtomic(file, sheet->pdf, &error);
        bytes = sheet->pdf.size();
      }
    });
    state.SetIterationTime(c.wall / 1000);
    ms.push_back(c.wall);
    cpu.push_back(c.cpu);
  }
  std::error_code ec;
  fs::remove(file, ec);
  std::sort(cpu.begin(), cpu.end());
  reportMedian(state, ms);
  state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PaperPuzzle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(72)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
