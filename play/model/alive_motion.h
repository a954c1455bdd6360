// SPDX-License-Identifier: MIT
// How the pieces of a complete picture move when it comes alive, and the rules an "alive"
// entry keeps: small moves, hinged where they turn, on screen, over within 2.5 s.
#pragma once

#include <string>
#include <vector>

#include "play/model/level_layout.h"

namespace play::model {

/// Limits of an "alive" entry (degrees, points, milliseconds).
struct AliveLimits {
  static constexpr double kMaxTurnDeg = 30;
  static constexpr double kMaxSwayDeg = 15;
  static constexpr double kMaxHop = 30;
  static constexpr int kMaxSwings = 4;
  static constexpr double kMinMoveMs = 200;
  static constexpr double kMaxMs = 2500;
  static constexpr double kHingeGap = 1.5;  // points: how close a pivot must lie to a resting piece
};

/// Where a piece lies: centre in canvas points and rotation in degrees.
struct Pose {
  double x = 0, y = 0, rotation = 0;
  friend bool operator==(const Pose&, const Pose&) = default;
};

/// The moment the last move ends (ms); 0 without moves.
double aliveDuration(const Alive& alive);

/// Pose of the piece on target k (1..7) `t` ms after the animation began. Moves apply in
/// their listed order, each about its pivot at rest, so an inner move (a wagging tail) is
/// listed before an outer one (the whole body hopping). Before 0 and from the duration on
/// it is exactly the resting pose of the picture.
Pose alivePose(const LevelLayout& layout, const Alive& alive, int k, double t);

/// Every rule the layout's "alive" entry breaks, one sentence each; empty without an entry.
std::vector<std::string> validateAlive(const LevelLayout& layout);

}  // namespace play::model
