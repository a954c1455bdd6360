// SPDX-License-Identifier: MIT
#include "app/cli_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>

namespace app {

bool parseSize(const std::string& text, int& w, int& h, std::string* error) {
  const auto x = text.find('x');
  auto num = [](const std::string& s, int& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
  };
  if (x == std::string::npos || !num(text.substr(0, x), w) || !num(text.substr(x + 1), h)) {
    if (error) *error = "window size must look like 1366x768, not '" + text + "'";
    return false;
  }
  if (w < 320 || h < 240) {
    if (error) *error = "window size " + text + " is too small (at least 320x240)";
    return false;
  }
  if (w > 16384 || h > 16384) {
    if (error) *error = "window size " + text + " is too large (at most 16384 on each side)";
    return false;
  }
  return true;
}

std::optional<int> parseCli(int argc, char** argv, CliOptions& o) {
  CLI::App cli{"Tangram puzzles for young children"};
  std::string size;
  cli.add_flag("--headless", o.headless, "run without a window or sound device, on a virtual clock");
  cli.add_option("--resources", o.resources, "folder holding assets/ (default: the program's folder)");
  cli.add_option("--documents", o.documents, "folder for the saved record and pictures");
  cli.add_option("--temp", o.temp, "folder for temporary files");
  cli.add_option("--size", size, "window size, e.g. 1366x768 (default 1024x768)");
  cli.add_option("--script", o.script, "headless: script of touches, waits and checks to run");
  cli.add_option("--log", o.log, "write the log to this file as well");
  cli.add_option("--settings", o.settings, "per-build settings file (default: the shipped one)");
  cli.add_option("--launch-notification", o.launchNotification, "start as if opened from this notification (JSON)");
  cli.add_option("--render", o.render,
                 "where window frames are drawn: auto (OpenGL unless it runs in software), gpu or cpu")
      ->check(CLI::IsMember({"auto", "gpu", "cpu"}));
  cli.add_flag("--quit-after-first-frame", o.quitAfterFirstFrame, "log the start-up time and leave (benchmarks)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (!size.empty()) {
    std::string err;
    if (!parseSize(size, o.width, o.height, &err)) {
      std::fprintf(stderr, "tangram: %s\n", err.c_str());
      return 2;
    }
  }
  if (!o.script.empty() && !o.headless) {
    std::fprintf(stderr, "tangram: --script needs --headless\n");
    return 2;
  }
  return std::nullopt;
}

}  // namespace app
