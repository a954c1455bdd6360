// SPDX-License-Identifier: MIT
// Command-line options of the tangram binary.
#pragma once

#include <optional>
#include <string>

namespace app {

struct CliOptions {
  bool headless = false;
  std::string resources;  // default: the executable's folder
  std::string documents;  // default: the user's data folder for the app
  std::string temp;       // default: a fresh folder under the system temp dir
  int width = 1024, height = 768;
  std::string script;
  std::string log;
  std::string settings;
  std::string launchNotification;
  bool quitAfterFirstFrame = false;  // start-up measurement: leave once the first scene is drawn
  std::string render = "auto";       // where window frames are drawn: auto, gpu or cpu
};

/// Parses argv. On a bad option prints a clear message and returns the exit code to use.
std::optional<int> parseCli(int argc, char** argv, CliOptions& out);

/// "1366x768" -> 1366, 768. False (with `error`) outside 320x240 .. 16384x16384.
bool parseSize(const std::string& text, int& w, int& h, std::string* error);

}  // namespace app
