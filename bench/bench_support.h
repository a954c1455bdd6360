// SPDX-License-Identifier: MIT
// Shared helpers of the benchmark programs.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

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
std::unique_ptr<engine::runtime::Engine> makeEngine(benchmark::State& state, bool window, engine::core::Log& log);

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

}  // namespace bench
