// SPDX-License-Identifier: MIT
// A headless app with the tangram play scenes registered (and stand-ins for the screens
// around them), with helpers that play like a child: call pieces, drag them, turn them.
#pragma once

#include <string>
#include <vector>

#include "play/puzzle_scene.h"
#include "tests/support/app_fixture.h"

namespace play_testing {

struct PlayOptions {
  // Window pixels; the canvas is 1024 x 768 points whatever they are. A small 4:3 window
  // keeps the software renderer's frames cheap.
  int width = 400, height = 300;
  bool networkReachable = false;
  bool testMode = false;
  // Most scene tests time the plain visit; a picture that comes alive delays the celebration
  // by its motion, so the shipped entries run only where a test asks for them.
  bool pictureComesAlive = false;
};

class PlayFixture {
 public:
  explicit PlayFixture(PlayOptions o = {});

  PlayOptions options;
  testing_support::AppFixture f;
  app::App& app() { return f.app(); }
  engine::scene::SceneManager& scenes() { return f.engine().scenes(); }

  /// Opens the puzzle scene on `level` with rule `type`, as the level selection would.
  void open(int level, const std::string& type = "easy");
  /// The puzzle scene and its visit (fails the test when it is not on screen).
  play::PuzzleScene& scene();
  const play::PuzzleVisit& visit();
  engine::display::Node& piece(int k);
  const play::TargetInfo& target(int k);

  /// Brings the folded left panel (home, hint, Magic, next) back with its tab, as a child
  /// must before pressing one of its buttons.
  void openLeftPanel();
  /// Taps thumbnail k (calls its piece up or puts it away).
  void callPiece(int k);
  /// A drag from the piece's centre to (x, y) in `steps` moves, one frame apart.
  void dragPiece(int k, double x, double y, int steps = 8, int id = 0);
  /// Turns piece k (already active) by `steps` ring decisions of 15 degrees each, with a
  /// finger sliding around the ring beside the piece (clockwise for positive steps).
  void turnWithRing(int k, int steps);
  /// Calls piece k, turns it to its target's angle with the ring and drops it on the target.
  void solvePiece(int k);
  void solveAll();
  /// Solves the whole level and waits until the celebration is up; returns its stage.
  engine::display::Group* solveUntilCelebration();

  /// Registers an empty scene under `name` that records when it is shown.
  void registerStandIn(const std::string& name);
  /// Every stand-in scene shown (screens around the puzzle, editor overlays), in order,
  /// with the parameters it was shown with.
  std::vector<std::string> opened;
  std::vector<engine::scene::Params> openedParams;
};

}  // namespace play_testing
