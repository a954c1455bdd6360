// SPDX-License-Identifier: MIT
// Where a tap sends the selected piece: the drop's own rule with the tap point in place of
// the piece's centre; right place at a wrong angle asks for a turn; anything else is a
// wrong spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "play/tap_place.h"
#include "play/turn_buttons.h"
#include "tests/play/target_box.h"

using play::SnapPiece;
using play::SnapRule;
using play::SnapTarget;
using play_testing::box;
using play::TapOutcome;
using play::TapVerdict;

namespace {

// Two small-triangle spots side by side, a square far away, a big triangle that lists 90
// and -270 (never 270).
std::array<SnapTarget, 4> targets(bool firstHeld = false) {
  return {{
      {"TrinagleSmall", {135, -225}, box(500, 300), firstHeld},
      {"TrinagleSmall", {45, -315}, box(620, 300), false},
      {"Square", {0, 90, 180, 270, -90, -180, -270}, box(200, 200), false},
      {"TrinagleBig", {90, -270}, box(300, 600, 280, 140), false},
  }};
}

}  // namespace

TEST(TapRule, Table) {
  struct Case {
    const char* what;
    SnapPiece atTap;  // the selected piece, its centre at the tap point
    SnapRule rule;
    bool firstHeld;
    TapOutcome expected;
  };
  const Case cases[] = {
      {"fits: own spot, accepted angle", {1, "TrinagleSmall", 480, 290, 135}, SnapRule::Easy, false, {TapVerdict::Fits, 0}},
      {"angle accepted in its other form", {1, "TrinagleSmall", 520, 310, -225}, SnapRule::Easy, false,
       {TapVerdict::Fits, 0}},
      {"-270 where 90 and -270 are listed", {4, "TrinagleBig", 300, 600, -270}, SnapRule::Easy, false,
       {TapVerdict::Fits, 3}},
      {"270 is not listed: turn first", {4, "TrinagleBig", 300, 600, 270}, SnapRule::Easy, false,
       {TapVerdict::Turn, 3}},
      {"right spot, wrong angle: turn first", {1, "TrinagleSmall", 500, 300, 0}, SnapRule::Easy, false,
       {TapVerdict::Turn, 0}},
      {"wrong spot: another shape's", {1, "TrinagleSmall", 200, 200, 135}, SnapRule::Easy, false, {}},
      {"wrong spot: the empty picture", {1, "TrinagleSmall", 900, 700, 135}, SnapRule::Easy, false, {}},
      {"on the spot's edge is off it", {1, "TrinagleSmall", 450, 300, 135}, SnapRule::Easy, false, {}},
      {"easy: the twin's spot is not this piece's", {1, "TrinagleSmall", 620, 300, 45}, SnapRule::Easy, false, {}},
      {"hard: the twin's spot takes it", {1, "TrinagleSmall", 620, 300, 45}, SnapRule::Hard, false,
       {TapVerdict::Fits, 1}},
      {"hard: a held spot is a wrong spot", {2, "TrinagleSmall", 500, 300, 135}, SnapRule::Hard, true, {}},
      {"fun: same as hard", {2, "TrinagleSmall", 500, 300, -225}, SnapRule::Fun, false, {TapVerdict::Fits, 0}},
  };
  for (const Case& c : cases) {
    const auto t = targets(c.firstHeld);
    EXPECT_EQ(play::tapOutcome(c.atTap, t, c.rule), c.expected) << c.what;
  }
}

TEST(TurnButtons, SitBesideTheRingOrUnderOrOverItWhereTheScreenEnds) {
  constexpr double kLeft = 60, kRight = 860, kTop = 56, kBottom = 712;
  struct Case {
    const char* what;
    double x, y, half;
  };
  const Case cases[] = {
      {"room on both sides", 512, 384, 150},
      {"the square's start, by the thumbnails", 848, 76, 150},
      {"a big triangle low on the right", 755, 600, 225},
      {"a big triangle low on the left", 326, 600, 225},
      {"hard against the left edge", 40, 384, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const play::TurnPlaces at = play::turnPlaces(c.x, c.y, c.half, kLeft, kRight, kTop, kBottom);
    for (const auto& p : {at.minus, at.plus}) {
      EXPECT_GE(p.x, kLeft);
      EXPECT_LE(p.x, kRight);
      EXPECT_GE(p.y, kTop);
      EXPECT_LE(p.y, kBottom);
    }
    EXPECT_LT(at.minus.x, at.plus.x) << "-15 on the left, +15 on the right";
    // Never over the piece in the middle of the ring.
    for (const auto& p : {at.minus, at.plus})
      EXPECT_GT(std::hypot(p.x - c.x, p.y - c.y), c.half * 0.8);
  }
}

TEST(TurnButtons, KeepOffTheSpotsThePieceCanBeTappedOntoWhereTheScreenAllows) {
  // A small triangle at its start place by the top edge: under the ring is the one row on
  // screen, and its first place covers the middle of the piece's spot just below.
  constexpr double kLeft = 198, kRight = 864, kTop = 56, kBottom = 712;
  const engine::core::Vec2 spot{305.8, 249.5};
  const auto near = [&](const play::TurnPlaces& at) {
    return std::min(std::hypot(at.minus.x - spot.x, at.minus.y - spot.y), std::hypot(at.plus.x - spot.x, at.plus.y - spot.y));
  };
  const play::TurnPlaces first = play::turnPlaces(236, 77, 150, kLeft, kRight, kTop, kBottom);
  ASSERT_LT(near(first), play::TurnButtons::kSize / 2);
  const play::TurnPlaces clear = play::turnPlaces(236, 77, 150, kLeft, kRight, kTop, kBottom, {&spot, 1});
  EXPECT_GT(near(clear), play::TurnButtons::kSize / 2 + 20);
  EXPECT_LT(clear.minus.x, clear.plus.x);
  for (const auto& p : {clear.minus, clear.plus}) {
    EXPECT_GE(p.x, kLeft);
    EXPECT_LE(p.x, kRight);
    EXPECT_GE(p.y, kTop);
    EXPECT_LE(p.y, kBottom);
  }
}

