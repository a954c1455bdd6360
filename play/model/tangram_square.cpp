// SPDX-License-Identifier: MIT
#include "play/model/tangram_square.h"

namespace play::model {

namespace {
constexpr double kH = kSquareSide / 2;  // half side
constexpr double kQ = kSquareSide / 4;  // quarter side
}  // namespace

const std::array<SquarePlacement, 7>& squarePlacements() {
  // Big triangles fill the top and the right half-diagonals with their apexes meeting at
  // the centre; the medium one sits in the bottom-left corner, a small one on the bottom
  // edge beside the square (a diamond under the centre), the other small one left of the
  // centre, and the parallelogram stands upright along the left edge.
  static const std::array<SquarePlacement, 7> kPlaces = {{
      {Shape::TriangleSmall, 0, kQ, (kH + kQ) / 2},
      {Shape::TriangleSmall, 90, -kQ / 2, 0},
      {Shape::Square, 45, 0, kQ},
      {Shape::TriangleBig, -90, kQ, 0},
      {Shape::TriangleBig, 180, 0, -kQ},
      {Shape::TriangleMedium, -135, -(kH + kQ) / 2, (kH + kQ) / 2},
      {Shape::Parallelogram, 90, -(kH + kQ) / 2, -kQ / 2},
  }};
  return kPlaces;
}

Polygon squarePiecePolygon(int index) {
  const SquarePlacement& p = squarePlacements().at(static_cast<size_t>(index));
  return piecePolygon(p.shape, p.rotation, p.x, p.y);
}

}  // namespace play::model
