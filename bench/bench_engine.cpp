// SPDX-License-Identifier: MIT
// Engine costs that are not drawing: touch dispatch, stepping tweens, a still screen,
// a scene change with its effect, and saving JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "bench/bench_support.h"
#include "engine/display/factory.h"
#include "engine/runtime/engine.h"
#include "engine/store/json_file.h"

namespace {

using namespace engine;

std::unique_ptr<runtime::Engine> headless(core::Log& log, int w = 1366, int h = 768) {
  log.setStdout(false);
  runtime::EngineConfig cfg;
  cfg.width = w;
  cfg.height = h;
  std::string err;
  return runtime::Engine::create(cfg, log, &err);
}

// 2,000 nodes in 40 groups that all span the screen, so no group can be skipped as a whole;
// the touch lands on the bottom-most node.
void BM_TouchDispatch2000Nodes(benchmark::State& state) {
  core::Log log;
  auto e = headless(log);
  auto& f = e->display();
  int hits = 0;
  auto& bottom = f.newRect(e->stage().root(), 512, 384, 100, 100);
  bottom.addTouchListener([&](const display::TouchEvent&) { return ++hits, true; });
  for (int g = 0; g < 40; ++g) {
    auto& grp = f.newGroup(e->stage().root());
    for (int i = 0; i < 49; ++i) f.newRect(grp, 70.0 + 140 * (i % 7) + g, 70.0 + 140 * (i / 7) + g, 10, 10);
  }
  // One finger down, then each iteration dispatches one "moved" event by hit test.
  e->input().touch(display::TouchPhase::Began, 0, 512, 384);
  for (auto _ : state) e->input().touch(display::TouchPhase::Moved, 0, 512, 384);
  e->input().touch(display::TouchPhase::Ended, 0, 512, 384);
  benchmark::DoNotOptimize(hits);
}

void BM_Step1000Transitions(benchmark::State& state) {
  core::Log log;
  auto e = headless(log);
  auto& f = e->display();
  for (int i = 0; i < 1000; ++i) {
    auto& r = f.newRect(e->stage().root(), 10, 10, 5, 5);
    anim::TransitionSpec s;
    s.time = 1e9;
    e->transitions().to(r.handle(), {{anim::Prop::X, 1000}, {anim::Prop::Rotation, 360}}, s);
  }
  for (auto _ : state) {
    e->virtualClock()->advance(16.67);
    e->transitions().update();
  }
}

// A still screen: frames run, nothing is drawn.
void BM_StillFrame(benchmark::State& state) {
  core::Log log;
  auto e = headless(log);
  for (int i = 0; i < 200; ++i) e->display().newRect(e->stage().root(), i * 5.0, 300, 4, 4);
  e->advance(20);
  const int before = e->framesRendered();
  bench::CpuMeter cpu;
  for (auto _ : state) e->advance(runtime::Engine::kFrameMs);
  cpu.report(state);
  state.counters["frames_drawn"] = e->framesRendered() - before;
}

struct Screen : scene::Scene {
  void create(const scene::Params&) override {
    auto& bg = view().add<display::Rect>(1366, 768);
    bg.setPosition(512, 384);
    bg.setFillColor({0.7f, 0.85f, 1, 1});
    for (int i = 0; i < 40; ++i) {
      auto& r = view().add<display::Rect>(80, 80, 12);
      r.setPosition(100.0 + (i % 8) * 110, 150.0 + (i / 8) * 110);
      r.setFillColor({1, 0.6f, 0.3f, 1});
    }
  }
};

// A 250 ms "fromRight" change between two full screens at 1366 x 768. Each iteration is
// one whole change: from the request to the frame that ends it, every frame of it drawn;
// ms_per_frame divides that by the frames it took. Headless: the software renderer on the
// virtual clock (60 fps steps); window: OpenGL under a virtual X server, on the real clock
// (frames as fast as they come, so more of them).
void sceneChangeFrames(benchmark::State& state, bool window) {
  core::Log log;
  log.setStdout(false);
  auto e = bench::makeEngine(state, window, log);
  if (!e) return;
  const auto frame = [&e] {
    if (e->virtualClock()) e->advance(runtime::Engine::kFrameMs);
    else e->frame();
  };
  e->scenes().setRecycleOnSceneChange(true);
  e->scenes().registerScene("a", [] { return std::make_unique<Screen>(); });
  e->scenes().registerScene("b", [] { return std::make_unique<Screen>(); });
  e->scenes().gotoScene("a");
  for (int i = 0; i < 3; ++i) frame();
  bool toB = true;
  long frames = 0;
  bench::CpuMeter cpu;
  for (auto _ : state) {
    e->scenes().gotoScene(toB ? "b" : "a", {scene::Effect::FromRight, 250, {}});
    toB = !toB;
    do {
      frame();
      ++frames;
    } while (e->scenes().busy());
  }
  cpu.report(state);
  state.counters["frames_per_change"] = static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["ms_per_frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(e->renderer().driverName());
}

void BM_SceneChangeFrame_Software(benchmark::State& state) { sceneChangeFrames(state, false); }
void BM_SceneChangeFrame_Window(benchmark::State& state) { sceneChangeFrames(state, true); }

void BM_SaveJson50KB(benchmark::State& state) {
  nlohmann::json j = nlohmann::json::object();
  for (int i = 0; i < 1800; ++i) j["gallery"].push_back({"Tangram_" + std::to_string(1766448000 + i) + ".png", i % 21});
  const std::string text = j.dump();
  const auto file = std::filesystem::temp_directory_path() / "tangram-bench-save.json";
  for (auto _ : state) engine::store::saveJsonFile(file, j);
  state.counters["bytes"] = static_cast<double>(text.size());
  std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(BM_TouchDispatch2000Nodes)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Step1000Transitions)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SceneChangeFrame_Software)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SceneChangeFrame_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SaveJson50KB)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_MAIN();
