// SPDX-License-Identifier: MIT
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/runtime/engine.h"

namespace bench {

// With APP_ASSETS=/x/assets this gives /x; a trailing slash would give /x/assets instead, since
// parent_path() then drops only the empty last component.
std::filesystem::path resources() {
  if (const char* a = std::getenv("APP_ASSETS")) return std::filesystem::path(a).parent_path();
  return std::filesystem::path(APP_ASSETS_DIR).parent_path();
}

std::unique_ptr<engine::runtime::Engine> makeEngine(benchmark::State& state, bool window, engine::core::Log& log,
                                                    bool repaintAll) {
  engine::runtime::EngineConfig cfg;
  cfg.headless = !window;
  cfg.width = 1366;
  cfg.height = 768;
  cfg.vsync = false;  // measure work, not the display's refresh
  cfg.repaintAll = repaintAll;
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
    // Discards the rest of the line, so that the next extraction starts at the following line's
    // key.
    std::string rest;
    std::getline(f, rest);
  }
  return 0;
}

double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double xServerCpuMs() {
  namespace fs = std::filesystem;
  // The server of our own display: its command line names the display (":99"); other X
  // servers on the machine are not ours to count.
  const char* env = std::getenv("DISPLAY");
  if (!env) return -1;
  std::string display(env);
  // Drops the screen number: ":99.0" becomes ":99", the form compared with the server's arguments.
  // The search starts at the colon, so dots in a host name don't count.
  if (const auto dot = display.find('.', display.find(':')); dot != std::string::npos) display.resize(dot);
  // A display with a host part is given up here, as /proc lists only this machine's processes.
  if (display.empty() || display[0] != ':') return -1;
  std::error_code ec;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (const auto& d : fs::directory_iterator("/proc", ec)) {
    const std::string pid = d.path().filename().string();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm(d.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name != "Xvfb" && name != "Xorg" && name != "X") continue;
    std::ifstream cmd(d.path() / "cmdline");
    std::string arg;
    bool ours = false;
    while (std::getline(cmd, arg, '\0')) ours = ours || arg == display;
    if (!ours) continue;
    std::ifstream stat(d.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The process name stands in parentheses and may itself hold spaces or brackets, so fields are
    // counted from the last ')'. Skipping it and the space after it makes the first token field 3.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stoul(field);
      if (i == 15) stime = std::stoul(field);
    }
    // Both counts are in clock ticks: at 100 ticks a second, 250 ticks give 2500 ms.
    return static_cast<double>(utime + stime) * 1000.0 / tick;
  }
  return -1;
}

static double wallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

CpuMeter::CpuMeter() : m_cpu0(processCpuMs()), m_wall0(wallMs()) {}

void CpuMeter::report(benchmark::State& state) const {
  const double cpu = processCpuMs() - m_cpu0, wall = wallMs() - m_wall0;
  // At least 1, so that a run without iterations doesn't divide by zero.
  const double n = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["cpu_ms"] = cpu / n;
  state.counters["wall_ms"] = wall / n;
  // Above 1 when several threads were busy at once: 30 ms of CPU in 10 ms of wall time gives 3.
  state.counters["cpu_cores"] = wall > 0 ? cpu / wall : 0;
}

void reportMedian(benchmark::State& state, std::vector<double>& ms, const char* name) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  // The upper middle for an even count: index 2 of 4 samples. The p95 index stays in range too, 19
  // of 20.
  state.counters[name] = ms[ms.size() / 2];
  if (std::string(name) == "median_ms") state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
}

void StepTiming::start() {
  m_t0 = std::chrono::steady_clock::now();
  m_c0 = processCpuMs();
}

double StepTiming::stop(benchmark::State& state) {
  const double dt = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_t0).count();
  m_cpu.push_back(processCpuMs() - m_c0);
  m_wall.push_back(dt);
  // The benchmark library takes seconds here.
  state.SetIterationTime(dt / 1000);
  return dt;
}

// Both vectors shrink together to stay paired by step. The time already passed to
// SetIterationTime() isn't withdrawn.
void StepTiming::drop() {
  if (m_wall.empty()) return;
  m_wall.pop_back();
  m_cpu.pop_back();
}

// Sorts each vector in place, so step order is lost: a drop() afterwards would remove the largest
// values, not the last step.
void StepTiming::report(benchmark::State& state) {
  reportMedian(state, m_wall);
  reportMedian(state, m_cpu, "cpu_median_ms");
}

}  // namespace bench
