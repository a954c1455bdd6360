// SPDX-License-Identifier: MIT
// The headless driver's script language: one command a line, '#' comments, canvas points.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/engine.h"

namespace engine::runtime {

struct ScriptCommand {
  int line = 0;
  std::string op;
  std::vector<std::string> args;
  std::vector<double> numbers;  // the numeric arguments, parsed and checked
};

/// Longest script line accepted (a command with its arguments is a few dozen bytes).
inline constexpr std::size_t kMaxScriptLineBytes = 4096;
/// Largest script file read.
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

/// Highest controller id a script may name, and longest key name.
inline constexpr int kMaxScriptPad = 15;
inline constexpr std::size_t kMaxScriptKeyName = 32;

/// Parses and checks a whole script before anything runs. On error: nullopt and
/// `error` = "line N: reason" (a line longer than kMaxScriptLineBytes is an error too).
std::optional<std::vector<ScriptCommand>> parseScript(std::istream& in, std::string* error);

struct ScriptResult {
  bool ok = true;
  std::string reason;  // one line, naming the script line, when !ok
};

class ScriptRunner {
 public:
  /// Adds app-level fields (beside each scene's own) to `dump` output.
  using DumpHook = std::function<void(nlohmann::json& fields)>;

  explicit ScriptRunner(Engine& engine) : m_engine(engine) {}
  void setDumpHook(DumpHook hook) { m_dumpHook = std::move(hook); }
  ScriptResult run(const std::vector<ScriptCommand>& script);

  /// The dump document: current scene, overlay, fields, visible named objects.
  nlohmann::json dump() const;
  /// Top-most visible node with this name, or null.
  display::Node* findVisible(const std::string& name) const;
  /// Where a finger presses `node` (named `name`): the centre of its part on the screen, when
  /// the object that takes a touch there is `node` itself or part of it (its button group or
  /// a child). Otherwise nullopt and `reason` says what is in the way.
  std::optional<core::Vec2> reachablePoint(const display::Node& node, const std::string& name,
                                           std::string* reason) const;

 private:
  bool exec(const ScriptCommand& c, std::string* reason);
  bool padCommand(const ScriptCommand& c, std::string* reason);
  void touch(display::TouchPhase phase, int id, double x, double y);

  Engine& m_engine;
  DumpHook m_dumpHook;
};

}  // namespace engine::runtime
