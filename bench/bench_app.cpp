// SPDX-License-Identifier: MIT
// The app shell: loading and saving the record, and the start-up time of the real binary
// (window mode under a virtual X server without a display), as its own log reports it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/database.h"
#include "app/record.h"
#include "bench/bench_support.h"
#include "engine/store/json_file.h"

namespace {

namespace fs = std::filesystem;

// A record well used: every level solved, 200 photos, a few user slots filled.
nlohmann::json usedRecord() {
  app::Database db("1/1/2026/10/0/0", 360);
  app::AppRecord r = db.init();
  for (int i = 0; i < 36; ++i) {
    r.GameCompleted[i] = 1;
    r.GameCompletedTime[i] = 30 + i;
  }
  for (int i = 0; i < 200; ++i) r.gallery.push_back({"Tangram_" + std::to_string(1766448000 + i) + ".png", i % 21});
  r.slot("bg", 13)->filled = true;
  return nlohmann::json{{"db", app::recordToJson(r)}};
}

void BM_RecordLoadAndSave(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "tangram-bench-record.json";
  engine::store::saveJsonFile(file, usedRecord());
  app::Database db("1/1/2026/10/0/0", 360);
  for (auto _ : state) {
    auto j = engine::store::loadJsonFile(file);
    nlohmann::json& rec = (*j)["db"];
    db.update(rec, "2/1/2026/10/0/0");
    app::AppRecord r = app::recordFromJson(rec);
    r.appLaunched += 1;
    engine::store::saveJsonFile(file, nlohmann::json{{"db", app::recordToJson(r)}});
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
  fs::remove(file);
}

// Process start to the first frame of the first scene, from the binary's own log line.
// Arg 0: SDL's dummy sound driver; Arg 1: as a user runs it (the sound device is probed,
// which takes long where there is none; it opens beside the start-up). run_cpu_ms is the
// CPU time of the whole run (start to exit after the first frame), over all its threads.
void BM_StartupToFirstFrame(benchmark::State& state) {
  const fs::path bin = bench::resources() / "tangram";
  const fs::path work = fs::temp_directory_path() / "tangram-bench-start";
  fs::create_directories(work / "docs");
  fs::create_directories(work / "tmp");
  const std::string cmd = std::string(state.range(0) == 0 ? "SDL_AUDIODRIVER=dummy " : "") + bin.string() + " --size 1366x768 --quit-after-first-frame --documents " +
                          (work / "docs").string() + " --temp " + (work / "tmp").string() + " --log " +
                          (work / "log.txt").string() + " >/dev/null 2>&1";
  const std::regex line("First frame of (\\S+) after ([0-9.]+) ms");
  std::vector<double> ms, childCpu;
  // CPU time (ms) of every finished child process so far: the binary runs in its own process.
  const auto childrenCpuMs = [] {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  };
  if (std::system(cmd.c_str()) != 0) {  // warms the caches (files, fonts, shaders)
    state.SkipWithError("the tangram binary did not start (it needs a display: run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const double c0 = childrenCpuMs();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("tangram failed");
      break;
    }
    childCpu.push_back(childrenCpuMs() - c0);
    std::ifstream log(work / "log.txt");
    std::string l;
    std::smatch m;
    while (std::getline(log, l))
      if (std::regex_search(l, m, line)) {
        ms.push_back(std::stod(m[2]));
      }
    state.ResumeTiming();
  }
  if (!ms.empty()) {
    std::sort(ms.begin(), ms.end());
    state.counters["first_frame_ms"] = ms[ms.size() / 2];  // median: a busy machine makes outliers
    state.counters["first_frame_min_ms"] = ms.front();
  }
  if (!childCpu.empty()) {
    std::sort(childCpu.begin(), childCpu.end());
    state.counters["run_cpu_ms"] = childCpu[childCpu.size() / 2];  // the whole run to exit, all threads
  }
  fs::remove_all(work);
}

}  // namespace

BENCHMARK(BM_RecordLoadAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_StartupToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_MAIN();
