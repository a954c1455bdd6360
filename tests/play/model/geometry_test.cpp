// SPDX-License-Identifier: MIT
// Polygon area, clipping and distance on cases whose answers are known by hand.
#include "play/model/geometry.h"

#include <gtest/gtest.h>

namespace play::model {
namespace {

Polygon square(double x, double y, double side) { return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}; }

TEST(Geometry, ShoelaceAreaIgnoresWinding) {
  const Polygon cw = square(0, 0, 10);
  const Polygon ccw(cw.rbegin(), cw.rend());
  EXPECT_DOUBLE_EQ(area(cw), 100.0);
  EXPECT_DOUBLE_EQ(area(ccw), 100.0);
  EXPECT_GT(signedArea(cw), 0.0);  // clockwise on screen, y down
  EXPECT_LT(signedArea(ccw), 0.0);
  EXPECT_DOUBLE_EQ(area({{0, 0}, {4, 0}, {0, 3}}), 6.0);
}

struct PairCase {
  const char* what;
  Polygon a;
  Polygon b;
  double overlap;
  double distance;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.what; }

class PolygonPairs : public testing::TestWithParam<PairCase> {};

TEST_P(PolygonPairs, OverlapAndDistance) {
  const PairCase& c = GetParam();
  EXPECT_NEAR(intersectionArea(c.a, c.b), c.overlap, 1e-9) << c.what;
  EXPECT_NEAR(intersectionArea(c.b, c.a), c.overlap, 1e-9) << c.what << " (swapped)";
  if (c.distance >= 0) {
    EXPECT_NEAR(outlineDistance(c.a, c.b), c.distance, 1e-9) << c.what;
  }
}

const Polygon kTriangle{{0, 10}, {10, 10}, {5, 0}};

INSTANTIATE_TEST_SUITE_P(
    KnownCases, PolygonPairs,
    testing::Values(PairCase{"disjoint", square(0, 0, 10), square(13, 0, 10), 0.0, 3.0},
                    PairCase{"touching along an edge", square(0, 0, 10), square(10, 4, 10), 0.0, 0.0},
                    PairCase{"touching at one vertex", square(0, 0, 10), square(10, 10, 10), 0.0, 0.0},
                    PairCase{"overlapping squares", square(0, 0, 10), square(6, 7, 10), 12.0, -1},
                    PairCase{"nested", square(0, 0, 10), square(2, 3, 4), 16.0, -1},
                    PairCase{"identical", kTriangle, kTriangle, 50.0, -1},
                    PairCase{"triangle tip in a square", kTriangle, square(3, -2, 4), 2.0, -1},
                    PairCase{"vertex near an edge", kTriangle, square(2, 10.5, 3), 0.0, 0.5}),
    [](const testing::TestParamInfo<PairCase>& info) { return "case" + std::to_string(info.index); });

TEST(Geometry, ClipOfDisjointPolygonsIsEmpty) {
  EXPECT_TRUE(clipConvex(square(0, 0, 1), square(5, 5, 1)).empty());
  EXPECT_TRUE(clipConvex({}, square(0, 0, 1)).empty());
}

TEST(Geometry, PointSegmentDistanceUsesTheNearestPartOfTheSegment) {
  EXPECT_DOUBLE_EQ(pointSegmentDistance({5, 3}, {0, 0}, {10, 0}), 3.0);    // above the middle
  EXPECT_DOUBLE_EQ(pointSegmentDistance({13, 4}, {0, 0}, {10, 0}), 5.0);   // past the end
  EXPECT_DOUBLE_EQ(pointSegmentDistance({-3, -4}, {0, 0}, {0, 0}), 5.0);  // degenerate segment
}

// A picture's box spans every piece, wherever they lie (all below or left of the origin
// included); empty pieces add nothing and no pieces give the zero box.
TEST(Geometry, BoundsOfPiecesSpansEveryPiece) {
  const Box b = boundsOf(std::vector<Polygon>{square(-30, -20, 4), {}, square(-10, -50, 2)});
  EXPECT_DOUBLE_EQ(b.x0, -30);
  EXPECT_DOUBLE_EQ(b.y0, -50);
  EXPECT_DOUBLE_EQ(b.x1, -8);
  EXPECT_DOUBLE_EQ(b.y1, -16);
  const Box none = boundsOf(std::vector<Polygon>{});
  EXPECT_DOUBLE_EQ(none.x1 - none.x0, 0);
  EXPECT_DOUBLE_EQ(none.y1 - none.y0, 0);
}

}  // namespace
}  // namespace play::model
