// SPDX-License-Identifier: MIT
// The warm ring: its colour against the distance to an accepted angle, when a spot counts
// as near, and the soft tick on the accepted angle in the puzzle scene.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "play/warm_ring.h"
#include "tests/play/play_fixture.h"

using play::RingSpot;
using play::SnapRule;
using play_testing::PlayFixture;

TEST(WarmRing, ColourByDistanceToAnAcceptedAngle) {
  const struct {
    double rotation, accepted;
    double gap, warmth;
    float g, b;  // the tint's green and blue: red stays 1
  } cases[] = {
      {90, 90, 0, 1.0, 0.78f, 0.22f},   {75, 90, 15, 0.75, 0.835f, 0.415f}, {60, 90, 30, 0.5, 0.89f, 0.61f},
      {45, 90, 45, 0.25, 0.945f, 0.805f}, {30, 90, 60, 0.0, 1.0f, 1.0f},     {0, 180, 180, 0.0, 1.0f, 1.0f},
      {345, 0, 15, 0.75, 0.835f, 0.415f}, {-345, 0, 15, 0.75, 0.835f, 0.415f}, {-270, 90, 0, 1.0, 0.78f, 0.22f},
  };
  for (const auto& c : cases) {
    const double gap = play::angleGap(c.rotation, c.accepted);
    EXPECT_DOUBLE_EQ(gap, c.gap) << c.rotation << " vs " << c.accepted;
    EXPECT_DOUBLE_EQ(play::ringWarmth(gap), c.warmth) << gap;
    const auto tint = play::warmTint(play::ringWarmth(gap));
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_NEAR(tint.g, c.g, 1e-6) << gap;
    EXPECT_NEAR(tint.b, c.b, 1e-6) << gap;
    EXPECT_FLOAT_EQ(tint.a, 1.0f);
  }
}

TEST(WarmRing, OnlyANearbyFreeFittingSpotWarmsIt) {
  engine::core::Bounds box;
  box.add({400, 300});
  box.add({500, 380});
  const std::array<RingSpot, 2> spots{{{"TrinagleSmall", true, box, {45, -315}}, {"Square", true, box, {0, 90}}}};
  const struct {
    const char* what;
    int Type;
    const char* Shape;
    double x, y, rotation;
    SnapRule rule;
    std::optional<double> gap;
  } cases[] = {
      {"inside the box", 1, "TrinagleSmall", 450, 340, 0, SnapRule::Easy, 45.0},
      {"a little outside still counts", 1, "TrinagleSmall", 530, 340, 30, SnapRule::Easy, 15.0},
      {"far away", 1, "TrinagleSmall", 600, 340, 45, SnapRule::Easy, std::nullopt},
      {"another piece's spot under easy", 2, "TrinagleSmall", 450, 340, 45, SnapRule::Easy, std::nullopt},
      {"any spot of the shape under fun", 2, "TrinagleSmall", 450, 340, -300, SnapRule::Fun, 15.0},
      {"the other shape's spot", 2, "Square", 450, 340, 80, SnapRule::Hard, 10.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(play::nearestGap(c.Type, c.Shape, c.x, c.y, c.rotation, spots, c.rule), c.gap) << c.what;
  }
  auto held = spots;
  held[0].free = false;
  EXPECT_FALSE(play::nearestGap(1, "TrinagleSmall", 450, 340, 45, held, SnapRule::Hard)) << "a taken spot is cold";
}

TEST(WarmRing, RingWarmsStepByStepAndTicksSoftlyOnTheAcceptedAngle) {
  PlayFixture p;
  p.open(2);
  const auto& t = p.target(1);
  p.callPiece(1);
  p.dragPiece(1, 512, 384);
  p.dragPiece(1, t.x + 10, t.y + 5);  // on its spot, still at rotation 0
  p.f.frames();
  auto* ring = p.visit().ring.get();
  const auto& warm = *p.visit().warm;
  const int goal = play::nearestAccepted(t.rotate, 0);
  ASSERT_NE(goal, 0) << "the level's spot must need a turn for this test";
  EXPECT_DOUBLE_EQ(warm.warmth(), play::ringWarmth(std::abs(goal)));
  // One gesture around the ring, looking at the ring and the tick after every step.
  const int dir = goal > 0 ? 1 : -1;
  const int steps = std::abs(goal) / 15;
  const double cx = p.piece(1).x(), cy = p.piece(1).y(), r = ring->width() / 2 - 25;
  double a = -90;
  const auto at = [&](double deg) {
    const double rad = deg * 3.14159265358979 / 180;
    return engine::core::Vec2{cx + r * std::cos(rad), cy + r * std::sin(rad)};
  };
  p.f.down(at(a).x, at(a).y);
  double last = warm.warmth();
  for (int s = 1; s <= steps; ++s) {
    for (int m = 0; m < 10; ++m) {
      a += 2 * dir;
      p.f.move(at(a).x, at(a).y);
    }
    p.f.frames();
    EXPECT_GT(warm.warmth(), last) << "step " << s;
    last = warm.warmth();
    EXPECT_EQ(ring->tint(), play::warmTint(warm.warmth()));
    const std::string tick = p.app().audio().soundOn(24).path();
    if (s < steps) {
      EXPECT_NE(tick.find("/tick.mp3"), std::string::npos) << "plain tick at step " << s;
    } else {
      EXPECT_NE(tick.find("tick_warm.mp3"), std::string::npos) << "the accepted angle ticks softly";
    }
  }
  p.f.up(at(a).x, at(a).y);
  EXPECT_EQ(p.piece(1).rotation(), goal);
  EXPECT_DOUBLE_EQ(warm.warmth(), 1.0);
  EXPECT_EQ(ring->tint(), play::warmTint(1.0));
  EXPECT_FALSE(p.visit().piece[0].isPlaced) << "turning alone never snaps: the rule is unchanged";
  p.f.wait(2500);  // the ring fades away
  p.f.frames();
  EXPECT_EQ(ring->tint(), play::warmTint(0)) << "a hidden ring is cold";
}

TEST(WarmRing, FarFromItsSpotTheRingStaysWhite) {
  PlayFixture p;
  p.open(2);
  p.callPiece(1);
  p.dragPiece(1, 900, 700);
  for (int s = 0; s < 8; ++s) {
    p.turnWithRing(1, 3);
    p.f.frames();
    EXPECT_EQ(p.visit().ring->tint(), play::warmTint(0)) << "at " << p.piece(1).rotation();
  }
}
