// SPDX-License-Identifier: MIT
// Which hint stage shows after how long, and which piece and spot a hint is about.
#include <gtest/gtest.h>

#include <array>

#include "play/hint_stages.h"

using play::HintPiece;
using play::HintSpot;
using play::HintStage;
using play::SnapRule;

// A stage begins exactly at its time: 19999 ms still gives None and 20000 gives Wiggle. Past the
// last limit the stage stays Hand, however long the wait.
TEST(HintStages, StageByIdleTime) {
  const play::HintSchedule s;  // 20, 40 and 60 s
  const struct {
    double idle;
    HintStage stage;
  } cases[] = {
      {0, HintStage::None},      {19999, HintStage::None}, {20000, HintStage::Wiggle}, {39999, HintStage::Wiggle},
      {40000, HintStage::Glow},  {59999, HintStage::Glow}, {60000, HintStage::Hand},   {600000, HintStage::Hand},
  };
  for (const auto& c : cases) EXPECT_EQ(play::hintStageAt(c.idle, s), c.stage) << c.idle;
  // The result is the idle time at which the following stage begins, not the time left until then:
  // Glow began at 40000 and gives 60000.
  EXPECT_EQ(play::nextStageAt(HintStage::None, s), 20000);
  EXPECT_EQ(play::nextStageAt(HintStage::Glow, s), 60000);
  EXPECT_FALSE(play::nextStageAt(HintStage::Hand, s)) << "the ghost hand shows once";
}

namespace {

// The first two spots share a shape, so either small triangle fits both, and only the rule and the
// distance decide between them. Spots are indexed from 0 and pieces numbered from 1, so the own
// spot of piece 2 is spot 1.
std::array<HintSpot, 3> spots() {
  return {{{"TrinagleSmall", true, 300, 300}, {"TrinagleSmall", true, 600, 300}, {"Square", true, 450, 500}}};
}

}  // namespace

TEST(HintStages, PickPrefersWhatTheChildHolds) {
  const auto s = spots();
  // The three flags of a piece are placed, out and active, in that order, followed by its
  // position. With piece 1 at 610, 290, spot 1 at 600, 300 is about 14 away and spot 0 at 300, 300
  // about 310. Fun therefore picks spot 1, while Easy keeps to spot 0 in spite of the distance.
  const struct {
    const char* what;
    std::array<HintPiece, 3> pieces;
    SnapRule rule;
    int piece, spot;
  } cases[] = {
      {"nothing out: the first piece still in its thumbnail",
       {{{1, "TrinagleSmall", false, false, false, 0, 0}, {2, "TrinagleSmall", false, false, false, 0, 0},
         {3, "Square", false, false, false, 0, 0}}},
       SnapRule::Easy, 1, 0},
      {"a piece out beats one in its thumbnail",
       {{{1, "TrinagleSmall", false, false, false, 0, 0}, {2, "TrinagleSmall", false, false, false, 0, 0},
         {3, "Square", false, true, false, 900, 700}}},
       SnapRule::Easy, 3, 2},
      {"the active piece beats another one out",
       {{{1, "TrinagleSmall", false, true, false, 0, 0}, {2, "TrinagleSmall", false, true, true, 620, 310},
         {3, "Square", false, true, false, 900, 700}}},
       SnapRule::Easy, 2, 1},
      {"under fun the nearest free spot of the shape",
       {{{1, "TrinagleSmall", false, true, true, 610, 290}, {2, "TrinagleSmall", false, false, false, 0, 0},
         {3, "Square", true, true, false, 450, 500}}},
       SnapRule::Fun, 1, 1},
      {"under easy only the piece's own spot",
       {{{1, "TrinagleSmall", false, true, true, 610, 290}, {2, "TrinagleSmall", false, false, false, 0, 0},
         {3, "Square", true, true, false, 450, 500}}},
       SnapRule::Easy, 1, 0},
      {"placed pieces are never hinted",
       {{{1, "TrinagleSmall", true, true, true, 300, 300}, {2, "TrinagleSmall", false, false, false, 0, 0},
         {3, "Square", true, true, false, 450, 500}}},
       SnapRule::Easy, 2, 1},
  };
  for (const auto& c : cases) {
    const auto pick = play::pickHint(c.pieces, s, c.rule);
    // Without a pick there is nothing to read below, so the test stops here.
    ASSERT_TRUE(pick) << c.what;
    EXPECT_EQ(pick->piece, c.piece) << c.what;
    EXPECT_EQ(pick->spot, c.spot) << c.what;
  }
  auto taken = s;
  // Spot 0 is still free and has the same shape, but under Easy it is no substitute for the
  // piece's own spot.
  taken[1].free = false;
  const std::array<HintPiece, 1> onlyTwo{{{2, "TrinagleSmall", false, true, false, 600, 300}}};
  EXPECT_FALSE(play::pickHint(onlyTwo, taken, SnapRule::Easy)) << "its own spot is taken: nothing to hint";
}

TEST(HintStages, NearestAcceptedAngleIsTheShortestTurn) {
  // The listed angles are compared as they stand, not modulo 360, although 90 and -270 look the
  // same on screen. From 0 the turns are 90 and 270, so 90 wins; from -200 they are 290 and 70, so
  // -270 wins.
  EXPECT_EQ(play::nearestAccepted({90, -270}, 0), 90);
  EXPECT_EQ(play::nearestAccepted({90, -270}, -200), -270);
  // Here 315 and -45 are the same orientation, but from 0 one is a turn of 315 and the other of
  // 45. The value returned is the one in the list.
  EXPECT_EQ(play::nearestAccepted({135, 315, -45, -225}, 0), -45);
}
