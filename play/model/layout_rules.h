// SPDX-License-Identifier: MIT
// What makes a target layout playable: accepted angles, no overlaps, one connected picture.
#pragma once

#include <string>
#include <vector>

#include "play/model/level_layout.h"

namespace play::model {

/// Limits every shipped layout keeps (canvas points; the ring turns in 15-degree steps).
struct LayoutLimits {
  static constexpr double kMinX = 217.0;
  static constexpr double kMaxX = 809.0;
  static constexpr double kMinY = 135.0;
  static constexpr double kMaxY = 658.0;
  static constexpr int kStepDeg = 15;
  static constexpr double kMaxOverlap = 0.5;  // square points: antialiasing, not a real overlap
  static constexpr double kTouchGap = 1.0;    // points: the pieces' sizes do not tile exactly
  static constexpr double kMinSharedEdge = 10.0;  // points of edge each piece shares: no corner-only joins
};

/// The full accepted-angle list for a target of `shape` drawn at `rotation`: every
/// representation strictly between -360 and 360 of each orientation in which the piece
/// covers the target, in ascending order. Empty when no valid list exists (an angle
/// off the 15-degree grid or out of range, or a square not on a multiple of 45).
std::vector<int> acceptedRotations(Shape shape, int rotation);

/// True when `rotation` is not a multiple of 45 degrees.
bool isOffDiagonalAngle(int rotation);

/// True when any target of the layout is drawn at an angle that is not a multiple of 45.
bool usesOffDiagonalAngles(const LevelLayout& layout);

/// The seven pieces as they lie when the picture is complete, shape1 first.
std::vector<Polygon> placedPieces(const LevelLayout& layout);

/// Every rule the layout breaks, one readable sentence each naming the target(s);
/// empty when the layout is valid.
std::vector<std::string> validateLayout(const LevelLayout& layout);

}  // namespace play::model
