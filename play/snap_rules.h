// SPDX-License-Identifier: MIT
// Which target takes a dropped piece: same shape, centre strictly inside the target's
// on-screen box, an accepted angle, and (under "hard"/"fun") a target not yet held.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "play/level_catalogue.h"

namespace play {

struct SnapTarget {
  std::string Shape;
  std::vector<int> rotate;  // accepted piece rotations, degrees
  engine::core::Bounds box; // the target image's bounds as drawn, canvas points
  bool isHold = false;
};

struct SnapPiece {
  int Type = 1;  // 1..7: under "easy" only target Type fits
  std::string Shape;
  double x = 0, y = 0;     // centre, canvas points
  double rotation = 0;     // degrees
};

/// True when (x, y) lies strictly inside the box (a point on an edge is outside).
bool strictlyInside(const engine::core::Bounds& box, double x, double y);
/// True when `rotation` equals one of the accepted angles exactly.
bool acceptsAngle(const std::vector<int>& rotate, double rotation);

/// Index (0 = shape1) of the target that takes the piece, or none. Under "hard" and "fun"
/// the targets are tried in order and the first free fitting one wins.
std::optional<int> findSnapTarget(const SnapPiece& piece, std::span<const SnapTarget> targets, SnapRule rule);
/// The same search without the angle test: the target the piece would take once turned.
std::optional<int> findSnapSpot(const SnapPiece& piece, std::span<const SnapTarget> targets, SnapRule rule);

}  // namespace play
