// SPDX-License-Identifier: MIT
// Shared edges, centres of area and silhouette overlap on shapes whose answers are known.
#include "play/model/picture_measures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace play::model {
namespace {

Polygon box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

struct EdgeCase {
  const char* what;
  Polygon other;
  double shared;
};

TEST(SharedEdgeLength, CountsOnlyEdgesThatRunTogether) {
  const Polygon square = box(0, 0, 100, 100);
  const std::vector<EdgeCase> cases = {
      {"side by side", box(100, 0, 200, 100), 100.0},
      {"half a side", box(100, 50, 200, 150), 50.0},
      {"sub-point seam", box(100.6, 0, 200, 100), 100.0},
      {"farther than the gap", box(101.5, 0, 200, 100), 0.0},
      {"corner only", box(100, 100, 200, 200), 0.0},
      {"stacked below", box(0, 100, 100, 200), 100.0},
      {"a triangle's tip on a side", {{100, 50}, {150, 0}, {150, 100}}, 0.0},
      {"a triangle's leg on a side", {{100, 0}, {200, 0}, {100, 100}}, 100.0},
  };
  for (const EdgeCase& c : cases) {
    EXPECT_NEAR(sharedEdgeLength(square, c.other, 1.0), c.shared, 1e-9) << c.what;
    EXPECT_NEAR(sharedEdgeLength(c.other, square, 1.0), c.shared, 1e-9) << c.what << " (reversed)";
  }
}

TEST(SharedEdgeLength, TriangleHalfOfASquareSharesItsHypotenuse) {
  const Polygon lower = {{0, 0}, {100, 100}, {0, 100}};
  const Polygon upper = {{0, 0}, {100, 0}, {100, 100}};
  EXPECT_NEAR(sharedEdgeLength(lower, upper, 1.0), 100.0 * std::sqrt(2.0), 1e-9);
}

TEST(CentreOfArea, WeighsPiecesByArea) {
  const Vec2 one = centreOfArea({box(0, 0, 100, 100)});
  EXPECT_NEAR(one.x, 50.0, 1e-9);
  EXPECT_NEAR(one.y, 50.0, 1e-9);
  // A 100 x 100 square and a 300 x 100 bar: the bar pulls the centre three times as hard.
  const Vec2 two = centreOfArea({box(0, 0, 100, 100), box(100, 0, 400, 100)});
  EXPECT_NEAR(two.x, (50.0 * 1 + 250.0 * 3) / 4, 1e-9);
  EXPECT_NEAR(two.y, 50.0, 1e-9);
  const Vec2 tri = centreOfArea({{{0, 0}, {0, 90}, {90, 90}}});  // winding does not matter
  EXPECT_NEAR(tri.x, 30.0, 1e-9);
  EXPECT_NEAR(tri.y, 60.0, 1e-9);
}

TEST(SilhouetteOverlap, IsCommonOverCombinedAreaAfterCentring) {
  auto centred = [](std::vector<Polygon> p) { return centredPieces(p); };
  const auto square = centred({box(0, 0, 100, 100)});
  EXPECT_NEAR(silhouetteOverlap(square, centred({box(500, 300, 600, 400)})), 1.0, 1e-9) << "position does not count";
  // A square and a 200 x 50 bar of the same area share 100 x 50: 5000 / 15000.
  EXPECT_NEAR(silhouetteOverlap(square, centred({box(0, 0, 200, 50)})), 1.0 / 3.0, 1e-9);
  // An L and its mirror image are the same picture; split into different pieces it still is.
  const auto ell = centred({box(0, 0, 100, 300), box(100, 200, 200, 300)});
  const auto upsideDown = centred({box(0, 0, 100, 100), box(100, 0, 200, 100), box(100, 100, 200, 300)});
  EXPECT_NEAR(silhouetteOverlap(ell, mirroredPieces(ell)), 1.0, 1e-9);
  EXPECT_NEAR(silhouetteOverlap(ell, centred({box(0, 200, 100, 300), box(100, 0, 200, 300)})), 1.0, 1e-9);
  EXPECT_LT(silhouetteOverlap(ell, upsideDown), 0.9) << "an upside-down L is not a mirror image";
}

TEST(PairOverlaps, ListsEveryPairMostAlikeFirst) {
  const std::vector<NamedPicture> set = {
      {"square", {box(0, 0, 100, 100)}},
      {"bar", {box(0, 0, 200, 50)}},
      {"moved square", {box(300, 300, 400, 400)}},
  };
  const auto pairs = pairOverlaps(set);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].first, 0u);
  EXPECT_EQ(pairs[0].second, 2u);
  EXPECT_NEAR(pairs[0].overlap, 1.0, 1e-9);
  EXPECT_GE(pairs[1].overlap, pairs[2].overlap);
}

}  // namespace
}  // namespace play::model
