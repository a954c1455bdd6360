// SPDX-License-Identifier: MIT
// The seven pieces laid out as the classic tangram square (the texture canvas cuts a
// painting along it and its outline art is drawn from it).
#pragma once

#include <array>

#include "play/model/piece_shape.h"

namespace play::model {

/// Side of the square in piece units: the long side of a big triangle.
inline constexpr double kSquareSide = 282.0;

/// Where piece k (index k - 1) lies in the square: its image centre relative to the
/// square's centre (y down) and its angle, degrees clockwise.
struct SquarePlacement {
  Shape shape;
  double rotation;
  double x, y;
};

/// Pieces 1..7 in skin order: small, small, square, big, big, medium, parallelogram
/// (the same kinds as kTargetSlots). Every angle keeps the parallelogram's own lean, so
/// a skin turned back by its angle fits the unturned piece.
const std::array<SquarePlacement, 7>& squarePlacements();

/// Outline of piece `index` (0..6) in the square, square-centred coordinates.
Polygon squarePiecePolygon(int index);

}  // namespace play::model
