// SPDX-License-Identifier: MIT
// Gentle hints in the puzzle scene, in virtual time: when each stage shows, what a touch
// does, and when there are none.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/play/play_fixture.h"

using play::HintStage;
using play_testing::PlayFixture;

namespace {

// Call it after open(), as the tests here do: the coach is reached through the visit and
// dereferenced without a check.
const play::HintCoach& coach(PlayFixture& p) { return *p.visit().hints; }

}  // namespace

TEST(HintCoach, StagesComeInOrderWhileNobodyTouches) {
  PlayFixture p;
  p.open(2);
  auto* thumb = p.visit().ui.kwkbtn[0].get();
  // With stages due at 20, 40 and 60 s, the samples lie 100 ms to either side of a change. That
  // leaves room for frame steps without hiding a stage that comes early or late.
  const struct {
    double at;  // ms since the scene was entered
    HintStage stage;
  } timeline[] = {
      {19900, HintStage::None}, {20100, HintStage::Wiggle}, {39900, HintStage::Wiggle},
      {40100, HintStage::Glow}, {60100, HintStage::Hand},   {90000, HintStage::Hand},
  };
  double now = 0;
  bool wiggled = false;
  for (const auto& step : timeline) {
    // The table holds absolute times, so only the difference from the last sample is waited.
    p.f.wait(step.at - now);
    now = step.at;
    EXPECT_EQ(coach(p).stage(), step.stage) << "at " << step.at << " ms";
    // Two samples fall in the Wiggle stage, but only the one at 20.1 s catches the thumbnail
    // turning. By 39.9 s it must be at rest, hence the flag.
    if (step.stage == HintStage::Wiggle && !wiggled) {
      wiggled = true;
      EXPECT_NE(thumb->rotation(), 0) << "nothing is out yet: the first thumbnail wiggles";
      ASSERT_TRUE(coach(p).pick());
      EXPECT_EQ(coach(p).pick()->piece, 1);
    }
    if (step.at == 39900) {
      EXPECT_EQ(thumb->rotation(), 0) << "a wiggle ends exactly at rest";
    }
    if (step.at == 40100) {
      auto* glow = coach(p).glow().get();
      ASSERT_NE(glow, nullptr);
      EXPECT_EQ(glow->x(), p.target(1).x) << "the spot of piece 1 glows";
      EXPECT_EQ(glow->rotation(), p.target(1).rotation);
    }
    if (step.at == 60100) {
      ASSERT_NE(coach(p).glow().get(), nullptr);
      EXPECT_NEAR(coach(p).glow()->alpha(), 0.9, 1e-9) << "after a few breaths the glow stays lit";
      EXPECT_NE(coach(p).ghostHand().get(), nullptr);
      EXPECT_NE(coach(p).ghostPiece().get(), nullptr);
    }
  }
  // The last sample is at 90 s, about 30 s into the Hand stage, so the single drag is long over.
  EXPECT_EQ(coach(p).ghostHand().get(), nullptr) << "the ghost hand shows the drag once, then goes";
  EXPECT_NE(coach(p).glow().get(), nullptr) << "the spot keeps glowing until a touch";
  EXPECT_FALSE(p.piece(1).alpha() > 0) << "a hint never moves the real piece";
  EXPECT_EQ(p.visit().placedCount, 0);
}

TEST(HintCoach, GhostHandCarriesThePieceToItsSpotAtAnAcceptedAngle) {
  PlayFixture p;
  // The shorter times are set before the level opens, so the coach has them from the start.
  p.app().orvel().hintTimes = {1000, 2000, 3000};
  p.open(2);
  p.callPiece(3);
  p.dragPiece(3, 520, 380);
  // Calling and dragging the piece are touches, so the 3 s for the Hand stage count from the end
  // of the drag, and 3100 ms lands just inside it.
  p.f.wait(3100);
  ASSERT_EQ(coach(p).stage(), HintStage::Hand);
  EXPECT_EQ(coach(p).pick()->piece, 3) << "the piece the child holds";
  p.f.wait(1500);  // in the middle of the drag
  auto* ghost = coach(p).ghostPiece().get();
  ASSERT_NE(ghost, nullptr);
  p.f.wait(200);
  const auto& t = p.target(3);
  EXPECT_NEAR(ghost->x(), t.x, 1);
  EXPECT_NEAR(ghost->y(), t.y, 1);
  // The ghost may arrive at any angle the target accepts, so its rotation is looked up in that
  // list and not compared with one value.
  EXPECT_NE(std::find(t.rotate.begin(), t.rotate.end(), static_cast<int>(ghost->rotation())), t.rotate.end());
  EXPECT_EQ(p.piece(3).x(), 520) << "the real piece stays where the child left it";
}

TEST(HintCoach, AnyTouchSendsTheHintAwayAndStartsAgain) {
  PlayFixture p;
  p.open(2);
  p.callPiece(4);
  p.dragPiece(4, 500, 400);
  auto& piece = p.piece(4);
  // The angle is noted before the wiggle begins, for the exact comparison after the touch.
  const double rest = piece.rotation();
  p.f.wait(20080);  // in the middle of the wiggle of the piece that is out
  ASSERT_EQ(coach(p).stage(), HintStage::Wiggle);
  ASSERT_NE(piece.rotation(), rest);
  p.f.tap(100, 700);  // anywhere, even on the background
  EXPECT_EQ(piece.rotation(), rest) << "back at exactly its angle, so the snap test is not fooled";
  EXPECT_EQ(coach(p).stage(), HintStage::None);
  // Counted from the tap, the samples fall at 19.8 and 20.2 s, on either side of the first stage.
  // Had the old count gone on, the stage would still be Wiggle at the first sample.
  p.f.wait(19800);
  EXPECT_EQ(coach(p).stage(), HintStage::None) << "the stages start again from the touch";
  p.f.wait(400);
  EXPECT_EQ(coach(p).stage(), HintStage::Wiggle);
  // This brings the time since the tap to 40.2 s, just past the start of Glow.
  p.f.wait(20000);
  ASSERT_EQ(coach(p).stage(), HintStage::Glow);
  p.dragPiece(4, 480, 420);
  EXPECT_EQ(coach(p).glow().get(), nullptr);
  EXPECT_EQ(coach(p).stage(), HintStage::None);
}

TEST(HintCoach, NoneUnderHardNoneAfterSolving) {
  PlayFixture hard;
  hard.open(14, "hard");
  EXPECT_FALSE(coach(hard).enabled());
  // 61 s is past the last stage, so a coach that was merely slow would have shown something by
  // now.
  hard.f.wait(61000);
  EXPECT_EQ(coach(hard).stage(), HintStage::None);
  EXPECT_EQ(hard.visit().ui.kwkbtn[0]->rotation(), 0);

  PlayFixture fun;
  fun.open(12, "fun");
  EXPECT_TRUE(coach(fun).enabled()) << "only \"hard\" is left without hints";

  PlayFixture solved;
  solved.open(2);
  solved.solveAll();
  solved.f.wait(61000);
  EXPECT_EQ(coach(solved).stage(), HintStage::None);
  EXPECT_EQ(solved.f.find("hinthand"), nullptr);
}

TEST(HintCoach, ProfileGivesTheTimes) {
  PlayFixture p;
  // The times all count from the last touch or the start, not from the stage before. The samples
  // at 5.1, 8.1 and 12.1 s each lie 100 ms past one of them.
  p.app().orvel().hintTimes = {5000, 8000, 12000};
  p.open(2);
  p.f.wait(4900);
  EXPECT_EQ(coach(p).stage(), HintStage::None);
  p.f.wait(200);
  EXPECT_EQ(coach(p).stage(), HintStage::Wiggle);
  p.f.wait(3000);
  EXPECT_EQ(coach(p).stage(), HintStage::Glow);
  p.f.wait(4000);
  EXPECT_EQ(coach(p).stage(), HintStage::Hand);
}

TEST(HintCoach, TheFinishedPictureHintHoldsTheStages) {
  PlayFixture p;
  p.open(2);
  p.f.tapOn("tnailbtn");  // the hint picture hides the pieces
  // 25 s is well past the 20 s at which the wiggle would otherwise come.
  p.f.wait(25000);
  EXPECT_EQ(coach(p).stage(), HintStage::None) << "nothing to point at while the picture shows";
}
