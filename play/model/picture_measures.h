// SPDX-License-Identifier: MIT
// How a finished picture reads: how firmly each piece is joined, and how alike two pictures are.
#pragma once

#include <string>
#include <vector>

#include "play/model/geometry.h"
#include "play/model/level_layout.h"

namespace play::model {

/// Length in points along which the outlines of `a` and `b` run together: edges that are
/// parallel and no farther apart than `gap` count over the stretch where they face each other.
/// Pieces meeting only at a corner share 0.
double sharedEdgeLength(const Polygon& a, const Polygon& b, double gap);

/// Centre of area of the union of non-overlapping polygons.
Vec2 centreOfArea(const std::vector<Polygon>& pieces);

/// The pieces moved so that their common centre of area is the origin.
std::vector<Polygon> centredPieces(const std::vector<Polygon>& pieces);

/// The pieces flipped left to right about x = 0.
std::vector<Polygon> mirroredPieces(const std::vector<Polygon>& pieces);

/// Common area over combined area (0..1) of two pictures centred on their centres of area,
/// the better of plain and mirrored left to right. Exact: the pieces are convex and do not
/// overlap, so the common area is the sum of the pieces' pairwise intersections. Both
/// arguments must already be centred (centredPieces).
double silhouetteOverlap(const std::vector<Polygon>& a, const std::vector<Polygon>& b);

/// One named picture of a set, for comparing every pair.
struct NamedPicture {
  std::string name;
  std::vector<Polygon> pieces;  // as placed; centred inside
};

struct PairOverlap {
  size_t first = 0;   // indexes into the set
  size_t second = 0;
  double overlap = 0.0;  // 0..1
};

/// Every pair of the set, most alike first.
std::vector<PairOverlap> pairOverlaps(const std::vector<NamedPicture>& set);

}  // namespace play::model
