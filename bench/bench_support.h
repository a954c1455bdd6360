// SPDX-License-Identifier: MIT
// Shared helpers of the benchmark programs.
#pragma once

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

}  // namespace bench
