// SPDX-License-Identifier: MIT
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/runtime/engine.h"

namespace bench {

std::filesystem::path resources() {
  if (const char* a = std::getenv("APP_ASSETS")) return std::filesystem::path(a).parent_path();
  return std::filesystem::path(APP_ASSETS_DIR).parent_path();
}

std::unique_ptr<engine::runtime::Engine> makeEngine(benchmark::State& state, bool window, engine::core::Log& log) {
  engine::runtime::EngineConfig cfg;
  cfg.headless = !window;
  cfg.width = 1366;
  cfg.height = 768;
  cfg.vsync = false;  // measure work, not the display's refresh
  std::string err;
  auto e = engine::runtime::Engine::create(cfg, log, &err);
  if (!e) state.SkipWithError("no renderer (window benchmarks need a display: run under xvfb-run)");
  return e;
}

long residentKb() {
  std::ifstream f("/proc/self/status");
  std::string key;
  while (f >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      f >> kb;
      return kb;
    }
    std::string rest;
    std::getline(f, rest);
  }
  return 0;
}

}  // namespace bench
