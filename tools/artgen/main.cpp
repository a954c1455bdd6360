// SPDX-License-Identifier: MIT
// artgen: writes every image the app loads into the build's resources folder.
#include <CLI/CLI.hpp>
#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "tools/artgen/art.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/text_kit.h"

namespace {

// The pool matches the CPUs this process may use (taskset, containers), not the machine.
unsigned workerCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Generates the app's images"};
  artgen::Options opts;
  std::string stamp, sheet, only;
  bool timings = false;
  cli.add_option("--source", opts.source, "authored assets folder")->required();
  cli.add_option("--out", opts.out, "generated assets folder (ends in 'assets')")->required();
  cli.add_option("--stamp", stamp, "file touched after a complete, successful run");
  cli.add_option("--contact-sheet", sheet, "also draw every generated image on labelled sheets");
  cli.add_option("--only", only, "run only the generator with this name");
  cli.add_flag("--timings", timings, "print how long each generator took");
  CLI11_PARSE(cli, argc, argv);

  const auto& gens = artgen::allGenerators();
  if (!only.empty() && std::none_of(gens.begin(), gens.end(), [&](const auto& g) { return only == g.name; })) {
    std::fprintf(stderr, "artgen: no generator named \"%s\"\n", only.c_str());
    return 2;
  }
  // Fontconfig is set up once here, before the workers share it.
  FcInit();
  try {
    artgen::kit::requireDisplayFont();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  artgen::Output out(opts);
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::vector<std::string> errors;
  std::vector<std::pair<double, std::string>> durations;
  auto worker = [&] {
    for (size_t i = next++; i < gens.size(); i = next++) {
      if (!only.empty() && only != gens[i].name) continue;
      const auto t0 = std::chrono::steady_clock::now();
      try {
        gens[i].run(out);
      } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        errors.push_back(std::string(gens[i].name) + ": " + e.what());
      }
      const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::lock_guard lock(mutex);
      durations.emplace_back(secs, gens[i].name);
    }
  };
  const unsigned n = std::min<unsigned>(workerCount(), static_cast<unsigned>(gens.size()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  // Generators run in parallel: two of them writing one file would make its picture
  // depend on which finished last.
  std::vector<std::string> paths;
  for (const auto& w : out.written()) paths.push_back(w.path);
  std::sort(paths.begin(), paths.end());
  for (auto at = std::adjacent_find(paths.begin(), paths.end()); at != paths.end();
       at = std::adjacent_find(std::upper_bound(at, paths.end(), *at), paths.end()))
    errors.push_back(*at + " is written more than once");

  for (const auto& e : errors) std::fprintf(stderr, "artgen: %s\n", e.c_str());
  if (!errors.empty()) return 1;
  if (timings) {
    std::sort(durations.rbegin(), durations.rend());
    for (const auto& [secs, name] : durations) std::printf("artgen: %6.2f s  %s\n", secs, name.c_str());
  }

  if (!sheet.empty()) {
    try {
      for (const auto& page : artgen::drawContactSheet(out, sheet)) std::printf("artgen: contact sheet %s\n", page.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "artgen: contact sheet: %s\n", e.what());
      return 1;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("artgen: %zu images in %.1f s on %u threads\n", out.written().size(), secs, n);
  if (!stamp.empty()) {
    try {
      artgen::writeFileAtomic(std::to_string(out.written().size()) + "\n", stamp);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "artgen: stamp: %s\n", e.what());
      return 1;
    }
  }
  return 0;
}
