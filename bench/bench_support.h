// SPDX-License-Identifier: MIT
// Shared helpers of the benchmark programs.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace benchmark {
class State;
}
namespace engine::core {
class Log;
}
namespace engine::runtime {
class Engine;
}

namespace bench {

/// The generated resources folder (holding assets/).
std::filesystem::path resources();

/// A 1366 x 768 engine without vsync, in a window or headless (software), or null after
/// marking the benchmark skipped (a window needs a display: run under xvfb-run).
/// `repaintAll`: every frame repaints the whole output (to compare with code that does).
std::unique_ptr<engine::runtime::Engine> makeEngine(benchmark::State& state, bool window, engine::core::Log& log,
                                                    bool repaintAll = false);

/// Resident set size of this process in kilobytes (from /proc).
long residentKb();

/// CPU time of this process over all its threads, in milliseconds: a software GL driver's
/// worker threads count, so a frame that looks short on the wall clock cannot hide its cost.
double processCpuMs();
/// CPU time (ms) used so far by the X server this process draws on (Xvfb or Xorg, found in
/// /proc), or a negative number when it cannot be read.
double xServerCpuMs();

/// Measures process CPU and wall time between construction and report(): adds the counters
/// cpu_ms and wall_ms (per iteration) and cpu_cores (CPU time / wall time).
class CpuMeter {
 public:
  CpuMeter();
  void report(benchmark::State& state) const;

 private:
  double m_cpu0, m_wall0;
};

/// Sorts `ms` and adds its median as `name` (and, for the default name, p95_ms).
void reportMedian(benchmark::State& state, std::vector<double>& ms, const char* name = "median_ms");

/// Wall and process CPU time (ms) of each measured step of a manual-time benchmark: the
/// wall time is the iteration's time; report() adds median_ms, p95_ms and cpu_median_ms.
class StepTiming {
 public:
  void start();
  /// Ends the step begun by start(); returns its wall time.
  double stop(benchmark::State& state);
  template <class F>
  double measure(benchmark::State& state, F&& step) {
    start();
    step();
    return stop(state);
  }
  /// Forgets the last step (a frame that had nothing to draw).
  void drop();
  void report(benchmark::State& state);
  [[nodiscard]] size_t steps() const { return m_wall.size(); }

 private:
  std::chrono::steady_clock::time_point m_t0;
  double m_c0 = 0;
  std::vector<double> m_wall, m_cpu;
};

}  // namespace bench
