// SPDX-License-Identifier: MIT
// The snap decision as a table: shape, rule, target free or held, centre, angle.
#include <gtest/gtest.h>

#include <array>

#include "play/orb_fn.h"
#include "play/snap_rules.h"
#include "tests/play/target_box.h"

using play::SnapPiece;
using play::SnapRule;
using play::SnapTarget;
using play_testing::box;

namespace {

// Seven targets: shape1 and shape2 small triangles at the same place, the rest far away.
std::array<SnapTarget, 7> targets(bool shape1Held = false, bool shape2Held = false) {
  return {{
      {"TrinagleSmall", {135, -225}, box(500, 300), shape1Held},
      {"TrinagleSmall", {135, -225, 45, -315}, box(500, 300), shape2Held},
      {"Square", {0, 90, 180, 270, -90, -180, -270}, box(200, 200), false},
      {"TrinagleBig", {90, -270}, box(300, 600), false},
      {"TrinagleBig", {0}, box(700, 600), false},
      {"TrinagleMedium", {45, -315}, box(800, 200), false},
      {"Rect", {90, 270, -90, -270}, box(650, 450), false},
  }};
}

struct Case {
  const char* what;
  SnapPiece piece;
  SnapRule rule;
  bool shape1Held, shape2Held;
  int expected;  // 0-based target, -1 for none
};

}  // namespace

TEST(SnapRules, Table) {
  const Case cases[] = {
      {"own target, centre inside, accepted angle", {1, "TrinagleSmall", 500, 300, 135}, SnapRule::Easy, false, false, 0},
      {"the other representation of the angle", {1, "TrinagleSmall", 520, 310, -225}, SnapRule::Easy, false, false, 0},
      {"angle not accepted", {1, "TrinagleSmall", 500, 300, 150}, SnapRule::Easy, false, false, -1},
      {"270 where 90 and -270 are listed", {4, "TrinagleBig", 300, 600, 270}, SnapRule::Easy, false, false, -1},
      {"-270 is listed", {4, "TrinagleBig", 300, 600, -270}, SnapRule::Easy, false, false, 3},
      {"centre on the left edge", {1, "TrinagleSmall", 450, 300, 135}, SnapRule::Easy, false, false, -1},
      {"centre on the bottom edge", {1, "TrinagleSmall", 500, 325, 135}, SnapRule::Easy, false, false, -1},
      {"centre just inside the corner", {1, "TrinagleSmall", 450.01, 275.01, 135}, SnapRule::Easy, false, false, 0},
      {"centre outside", {1, "TrinagleSmall", 600, 300, 135}, SnapRule::Easy, false, false, -1},
      {"easy: piece 2 only fits target 2", {2, "TrinagleSmall", 500, 300, 45}, SnapRule::Easy, false, false, 1},
      {"easy: piece 1 never fits target 2", {1, "TrinagleSmall", 500, 300, 45}, SnapRule::Easy, false, false, -1},
      {"easy ignores isHold", {1, "TrinagleSmall", 500, 300, 135}, SnapRule::Easy, true, false, 0},
      {"hard: both free, lower number wins", {2, "TrinagleSmall", 500, 300, 135}, SnapRule::Hard, false, false, 0},
      {"hard: first held, the second takes it", {1, "TrinagleSmall", 500, 300, 135}, SnapRule::Hard, true, false, 1},
      {"hard: both held", {1, "TrinagleSmall", 500, 300, 135}, SnapRule::Hard, true, true, -1},
      {"hard: angle only target 2 accepts", {1, "TrinagleSmall", 500, 300, 45}, SnapRule::Hard, false, false, 1},
      {"fun plays like hard", {1, "TrinagleSmall", 500, 300, -315}, SnapRule::Fun, false, false, 1},
      {"hard: shape must match", {3, "Square", 500, 300, 135}, SnapRule::Hard, false, false, -1},
      {"hard: the square on its own target", {3, "Square", 210, 190, -180}, SnapRule::Hard, false, false, 2},
      {"hard: big triangle 5 on target 4", {5, "TrinagleBig", 300, 600, 90}, SnapRule::Hard, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = targets(c.shape1Held, c.shape2Held);
    const auto hit = play::findSnapTarget(c.piece, t, c.rule);
    EXPECT_EQ(hit.value_or(-1), c.expected);
  }
}

TEST(SnapRules, RingTurnsWrapToZeroSoBothRepresentationsAreReachable) {
  const struct {
    double from;
    int step;
    double to;
  } cases[] = {{345, 15, 0}, {-345, -15, 0}, {0, -15, -15}, {-330, -15, -345}, {330, 15, 345}, {90, 15, 105}};
  for (const auto& c : cases) EXPECT_EQ(play::turnedAngle(c.from, c.step), c.to) << c.from << " + " << c.step;
}
