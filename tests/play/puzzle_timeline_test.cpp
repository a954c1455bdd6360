// SPDX-License-Identifier: MIT
// Every timed step of a visit: clock, pointer hand, banner, rating, completion, celebration,
// Magic layer.
#include <gtest/gtest.h>

#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

TEST(PuzzleTimeline, ClockCountsWholeSeconds) {
  PlayFixture p;
  p.open(2);
  p.callPiece(1);
  p.f.wait(3200);
  EXPECT_EQ(p.visit().levelSeconds, 3);
  EXPECT_EQ(p.visit().timerText->text(), "00:03");
  EXPECT_EQ(p.visit().timerText->alpha(), 1);
  p.callPiece(2);
  p.f.wait(900);
  EXPECT_EQ(p.visit().levelSeconds, 4) << "a second thumbnail does not restart the clock";
}

TEST(PuzzleTimeline, PointerHandOnLevelOneOnly) {
  PlayFixture p;
  p.open(1);
  auto* hand = p.visit().hand.get();
  p.f.wait(1900);
  EXPECT_EQ(hand->alpha(), 0);
  p.f.wait(400);  // 2.3 s: faded in at y 80
  EXPECT_EQ(hand->alpha(), 1);
  EXPECT_EQ(hand->y(), 80);
  const double x0 = hand->x();
  p.f.wait(700);  // in the first leg: moving right and up
  EXPECT_GT(hand->x(), x0);
  EXPECT_LT(hand->y(), 80);
  p.f.wait(6000);  // six legs of 1 s are over, then 500 ms
  EXPECT_EQ(hand->alpha(), 0);
  EXPECT_EQ(hand->y(), 200);

  PlayFixture q;
  q.open(2);
  q.f.wait(3000);
  EXPECT_EQ(q.visit().hand->alpha(), 0) << "no hand after level 1";
}

TEST(PuzzleTimeline, RaisingThePanelSendsTheHandAway) {
  PlayFixture p;
  p.open(1);
  p.f.wait(1000);
  p.f.tapOn("panelhit");
  p.f.wait(2000);
  EXPECT_EQ(p.visit().hand->alpha(), 0) << "the fade-in never starts";
  EXPECT_EQ(p.visit().ui.panelgroup->y(), -433);
}

TEST(PuzzleTimeline, BannerAndInterstitialOneSecondAfterEntry) {
  PlayFixture p;
  p.open(2);
  p.f.ad->clear();
  p.f.wait(600);
  EXPECT_EQ(p.f.ad->count("showBannerAd"), 0);
  p.f.wait(500);
  EXPECT_EQ(p.f.ad->count("loadInterastial"), 1);
  EXPECT_EQ(p.f.ad->count("showBannerAd"), 1);

  PlayFixture q;
  q.app()._gbl.bannerShow = 1;  // a level change with the banner hidden is under way
  q.open(2);
  q.f.ad->clear();
  q.f.wait(1200);
  EXPECT_EQ(q.f.ad->count("loadInterastial"), 1);
  EXPECT_EQ(q.f.ad->count("showBannerAd"), 0);
}

TEST(PuzzleTimeline, InvitationFiveSecondsAfterEntry) {
  PlayFixture p;
  auto& done = p.app().db().GameCompleted;
  done[0] = done[1] = 1;  // two solved levels: the "Get More Puzzles!" question is due
  p.open(3);
  p.f.wait(4700);
  EXPECT_EQ(p.f.alerts->openCount(), 0);
  p.f.wait(400);
  ASSERT_NE(p.f.alerts->top(), nullptr);
  EXPECT_EQ(p.f.alerts->top()->title, "Get More Puzzles!");

  PlayFixture q;
  q.app().db().GameCompleted[0] = q.app().db().GameCompleted[1] = 1;
  q.open(3);
  q.f.wait(3000);
  q.f.tapOn("kwkhomebtn");
  q.f.wait(3000);
  EXPECT_EQ(q.f.alerts->openCount(), 0) << "leaving within 5 s shows no prompt";
}

TEST(PuzzleTimeline, CelebrationThenMagicLayerAfterTheSeventhSnap) {
  PlayFixture p;
  p.open(2);
  p.solveAll();
  const auto& v = p.visit();
  auto* stage = v.congrat->Stage().get();
  p.f.wait(4400);
  EXPECT_FALSE(stage->isVisible());
  EXPECT_FALSE(p.app()._gbl.congratsend);
  p.f.wait(200);  // 4.6 s
  EXPECT_TRUE(stage->isVisible());
  p.f.wait(1200);  // 5.8 s: the swing of Job is over
  EXPECT_TRUE(p.app()._gbl.congratsend);
  EXPECT_EQ(v.magic->offset(), 150);
  p.f.wait(900);  // 6.7 s: the Magic layer is sliding up
  EXPECT_LT(v.magic->offset(), 150);
  EXPECT_TRUE(v.magic->usageRunning());
  EXPECT_NE(p.app().audio().soundOn(8).path().find("sfx_magicbtn.mp3"), std::string::npos);
  p.f.wait(300);
  EXPECT_EQ(v.magic->offset(), 0);
  EXPECT_EQ(v.ui.panelgroup->y(), -433) << "the left panel made room";
}

TEST(PuzzleTimeline, MagicButtonBeforeSolvingNarratesSolveFirst) {
  PlayFixture p;
  p.open(2);
  p.f.tapOn("kwkmagic");
  EXPECT_EQ(p.app().analytics().events().back(), (app::Analytics::Event{"Left menu", "Magic", "click"}));
  EXPECT_NE(p.app().audio().soundOn(8).path().find("sfx_magicbtn.mp3"), std::string::npos);
  EXPECT_TRUE(p.app().audio().soundOn(5).empty());
  p.f.wait(p.visit().audiolist->entry(6).sound.durationMs() + 50);
  EXPECT_NE(p.app().audio().soundOn(5).path().find("sfx_solvefirst.mp3"), std::string::npos)
      << "the solve-first narration follows the Magic sound";
  EXPECT_EQ(p.visit().magic->offset(), 150) << "the layer stays closed";
}

TEST(PuzzleTimeline, MagicButtonWaitsForTheEndOfTheCelebration) {
  PlayFixture p;
  p.open(2);
  p.solveAll();
  p.f.wait(2000);
  p.openLeftPanel();
  p.f.tapOn("kwkmagic");
  p.f.wait(300);
  EXPECT_EQ(p.visit().magic->offset(), 150) << "congratsend is still false";
  p.f.wait(5000);  // the layer opened by itself
  ASSERT_EQ(p.visit().magic->offset(), 0);
  p.f.ad->clear();
  p.openLeftPanel();  // the layer folded it away when it opened
  p.f.tapOn("kwkmagic");
  p.f.wait(300);
  EXPECT_EQ(p.visit().magic->offset(), 150) << "the Magic button closes it again";
  EXPECT_GE(p.f.ad->count("hide"), 1);
}
