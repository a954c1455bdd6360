// SPDX-License-Identifier: MIT
// The puzzle scene on level 1 with the creation editors registered, and helpers that open
// an editor and find its parts.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "editors/painting_board.h"
#include "tests/play/play_fixture.h"

namespace editors_testing {

class EditorFixture : public play_testing::PlayFixture {
 public:
  explicit EditorFixture(int width = 400, int height = 300);
  /// The overlay on top (fails the test when it is not the scene `name`).
  template <class T>
  T& overlay(const std::string& name) {
    auto* s = dynamic_cast<T*>(scenes().find(name));
    if (!s) throw std::runtime_error("overlay " + name + " not loaded");
    return *s;
  }
  /// Taps the centre of the node named `name` under `root`.
  void tapNode(engine::display::Node& node);
  /// A straight stroke from a to b over `steps` moves on the board's painting.
  void stroke(engine::core::Vec2 a, engine::core::Vec2 b, int steps = 6);
  /// Names of the files now in the documents folder.
  std::set<std::string> documentFiles() const;
  /// Runs a headless script (the binary's commands) on this app; fails the test on error.
  void script(const std::string& text);
  /// Frames of virtual time, with real time for the picture worker, until `done` holds
  /// (at most about five seconds).
  bool waitFor(const std::function<bool()>& done);
  /// A picture file of one colour with a white square in its middle.
  std::filesystem::path picture(const std::filesystem::path& file, int w, int h, std::array<std::uint8_t, 3> rgb);
  /// The camera shows a frame of this colour.
  void cameraShows(int w, int h, std::array<std::uint8_t, 3> rgb);
};

}  // namespace editors_testing
