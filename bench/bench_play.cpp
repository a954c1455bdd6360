// SPDX-License-Identifier: MIT
// Tangram play: creating the puzzle scene, a frame while a piece is dragged (headless and
// in a window), a frame of the celebration, memory over 100 level changes, what the play
// helpers (hints, warm ring, a picture that comes alive) add to a frame, and a puzzle on paper.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "bench/bench_support.h"
#include "engine/store/atomic_file.h"
#include "play/paper_puzzle.h"
#include "play/play.h"
#include "play/puzzle_scene.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::display::TouchPhase;

struct Empty : engine::scene::Scene {};

// The app with the play scenes (the screens around them are empty stand-ins).
class PlayApp {
 public:
  PlayApp(bool headless, int w, int h, int instance = 0, bool draw = true)
      : m_dir(fs::temp_directory_path() /
              ("tangram-bench-play-" + std::to_string(getpid()) + "-" + std::to_string(instance))) {
    m_log.setStdout(false);
    fs::create_directories(m_dir / "docs");
    fs::create_directories(m_dir / "tmp");
    app::AppOptions ao;
    ao.engine.headless = headless;
    ao.engine.width = w;
    ao.engine.height = h;
    ao.engine.vsync = false;
    ao.engine.drawFrames = draw;
    ao.engine.resources = bench::resources();
    ao.paths.documents = m_dir / "docs";
    ao.paths.temp = m_dir / "tmp";
    std::string err;
    m_app = app::App::create(std::move(ao), {}, m_log, &err);
    if (!m_app) return;
    m_app->setAdModule(std::make_unique<app::RecordingAdModule>());
    for (const char* n : {app::scenes::kAd, app::scenes::kGameOptions, app::scenes::kMoreApp})
      m_app->engine().scenes().registerScene(n, [] { return std::make_unique<Empty>(); });
    play::registerScenes(*m_app);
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
  const play::PuzzleVisit* visit() {
    auto* s = dynamic_cast<play::PuzzleScene*>(engine().scenes().find(app::scenes::kGame));
    return s ? s->visit() : nullptr;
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

void reportMedian(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
}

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

// CPU time of the whole process (every thread), in milliseconds.
double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wall and process CPU time of one call, in milliseconds.
struct Cost {
  double wall = 0, cpu = 0;
};
template <class F>
Cost measure(F&& f) {
  const double c0 = processCpuMs();
  const auto t0 = Clock::now();
  f();
  return {std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), processCpuMs() - c0};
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
  PlayApp plain(true, 1366, 768, 1, draw), helped(true, 1366, 768, 2, draw);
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
    ->Iterations(1200);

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
BENCHMARK(BM_PaperPuzzle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(72);

}  // namespace

BENCHMARK_MAIN();
