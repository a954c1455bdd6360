// SPDX-License-Identifier: MIT
// Tap to place in the puzzle scene: off, everything plays as before; on, a called-out or
// tapped piece is selected, the turn buttons turn it, a tap on its place sends it flying
// home, and a wrong spot only sounds softly. Spoken names follow their switch.
#include <gtest/gtest.h>

#include <cmath>

#include "play/access_settings.h"
#include "play/piece_names.h"
#include "play/snap_rules.h"
#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

std::string soundOn(app::App& a, int channel) { return a.audio().soundOn(channel).path(); }

struct TapFixture : PlayFixture {
  explicit TapFixture(bool on = true) {
    play::setTapToPlace(app().db(), on);
  }
  engine::display::Node* button(int step) {
    return visit().tap ? visit().tap->buttons().button(step).get() : nullptr;
  }
  void press(int step) {
    auto* b = button(step);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    const auto c = b->contentBounds().center();
    f.tap(c.x, c.y);
    f.frames();
  }
  /// Turns piece k with the buttons the short way round to its target's angle.
  void turnHome(int k) {
    int delta = (target(k).rotation - static_cast<int>(piece(k).rotation())) / 15;
    if (delta > 12) delta -= 24;
    if (delta < -12) delta += 24;
    for (int i = 0; i < std::abs(delta); ++i) press(delta > 0 ? 15 : -15);
  }
  /// A tap at the middle of target k's spot.
  void tapSpot(int k) {
    f.tap(target(k).x, target(k).y);
    f.frames();
  }
  bool ringUp() { return visit().ring->alpha() > 0; }
};

}  // namespace

TEST(TapToPlace, OffTheSceneHasNoTurnButtonsAndTheRingFadesAsAlways) {
  TapFixture p(false);
  p.open(2);
  EXPECT_EQ(p.visit().tap, nullptr);
  p.callPiece(1);
  EXPECT_EQ(p.f.find("kwkturnplus"), nullptr);
  p.f.tap(p.piece(1).x(), p.piece(1).y());
  EXPECT_TRUE(p.ringUp());
  p.f.tap(p.target(1).x, p.target(1).y);  // the silhouette takes no taps of its own
  p.f.wait(2100);
  EXPECT_FALSE(p.ringUp());
  EXPECT_FALSE(p.visit().piece[0].isPlaced);
}

TEST(TapToPlace, ACalledOutPieceIsSelectedAndKeepsItsRingAndButtons) {
  TapFixture p;
  p.open(2);
  p.callPiece(4);
  p.f.frames();
  ASSERT_TRUE(p.ringUp());
  EXPECT_EQ(p.app()._gbl.ActiveImage.object.get(), &p.piece(4));
  EXPECT_EQ(p.visit().ring->width(), 450) << "a big triangle's ring";
  auto* minus = p.button(-15);
  auto* plus = p.button(15);
  ASSERT_TRUE(minus && plus);
  EXPECT_TRUE(minus->isVisible() && plus->isVisible());
  EXPECT_LT(minus->x(), plus->x());
  p.f.wait(3000);  // the ring would have faded after 2 s
  EXPECT_TRUE(p.ringUp());
  EXPECT_TRUE(plus->isVisible());
  // The hint picture hides the pieces, and the buttons with them, until it is touched.
  p.openLeftPanel();
  p.f.tapOn("tnailbtn");
  p.f.frames();
  EXPECT_FALSE(plus->isVisible());
  p.f.tap(900, 700);
  p.f.frames();
  EXPECT_TRUE(plus->isVisible());
  // Tapping the thumbnail again puts the piece away, and the selection with it.
  p.callPiece(4);
  p.f.frames();
  EXPECT_FALSE(plus->isVisible());
}

TEST(TapToPlace, TurnButtonsTurnByFifteenDegreesWithATickAndWrapAtAFullTurn) {
  TapFixture p;
  p.open(2);
  p.callPiece(3);
  p.f.frames();
  p.press(15);
  EXPECT_EQ(p.piece(3).rotation(), 15);
  EXPECT_FALSE(soundOn(p.app(), 24).empty()) << "a tick for the step";
  p.press(-15);
  p.press(-15);
  EXPECT_EQ(p.piece(3).rotation(), -15);
  for (int i = 0; i < 23; ++i) p.press(-15);
  EXPECT_EQ(p.piece(3).rotation(), 0) << "-360 is 0";
  p.press(15);
  EXPECT_EQ(p.piece(3).rotation(), 15);
  EXPECT_FALSE(p.visit().piece[2].isPlaced);
}

TEST(TapToPlace, AWrongSpotSoundsSoftlyAndThePieceStaysSelected) {
  TapFixture p;
  p.open(2);
  p.callPiece(1);
  p.f.frames();
  const double x = p.piece(1).x(), y = p.piece(1).y();
  p.app().audio().stop(4);
  p.tapSpot(3);  // the square's spot
  EXPECT_NE(soundOn(p.app(), 4).find("sfx_shorttap_low.mp3"), std::string::npos);
  EXPECT_FALSE(p.visit().piece[0].isPlaced);
  EXPECT_EQ(p.piece(1).x(), x);
  EXPECT_EQ(p.piece(1).y(), y);
  EXPECT_TRUE(p.ringUp());
  EXPECT_EQ(p.app()._gbl.ActiveImage.object.get(), &p.piece(1));
  // Its own spot at a wrong angle: the same soft sound, and the buttons bob to say "turn".
  ASSERT_FALSE(play::acceptsAngle(p.target(1).rotate, 0)) << "the piece starts at 0: a wrong angle here";
  p.app().audio().stop(4);
  p.tapSpot(1);
  EXPECT_FALSE(soundOn(p.app(), 4).empty());
  p.f.wait(80);
  EXPECT_GT(p.button(15)->xScale(), 1.0);
  EXPECT_FALSE(p.visit().piece[0].isPlaced);
  EXPECT_TRUE(p.ringUp());
}

TEST(TapToPlace, TurnedRightATapOnItsPlaceFliesItThereAndSnaps) {
  TapFixture p;
  p.open(2);
  p.callPiece(6);
  p.f.frames();
  p.turnHome(6);
  const double x0 = p.piece(6).x();
  p.tapSpot(6);
  p.f.wait(60);
  EXPECT_FALSE(p.visit().piece[5].isPlaced) << "it flies first";
  EXPECT_NE(p.piece(6).x(), x0);
  // A finger on the flying piece does not catch it.
  p.f.down(p.piece(6).x(), p.piece(6).y());
  p.f.up(p.piece(6).x(), p.piece(6).y());
  for (int ms = 0; ms < 800 && !p.visit().piece[5].isPlaced; ms += 20) p.f.wait(20);
  ASSERT_TRUE(p.visit().piece[5].isPlaced);
  EXPECT_EQ(p.piece(6).x(), p.target(6).x);
  EXPECT_EQ(p.piece(6).y(), p.target(6).y);
  EXPECT_NE(soundOn(p.app(), 19).find("snap.mp3"), std::string::npos);
  EXPECT_FALSE(p.visit().ui.kwkbtn[5]->isVisible());
  EXPECT_FALSE(p.ringUp());
  EXPECT_FALSE(p.button(15)->isVisible());
}

TEST(TapToPlace, TapsAloneSolveAWholeLevelAndDraggingStillWorks) {
  TapFixture p;
  p.open(13, "hard");
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    p.callPiece(k);
    p.f.frames();
    p.turnHome(k);
    p.tapSpot(k);
    p.f.wait(700);
    EXPECT_TRUE(p.visit().piece[static_cast<size_t>(k - 1)].isPlaced);
  }
  p.solvePiece(7);  // the ring and a drag, as without the switch
  EXPECT_TRUE(p.visit().GameEnd);
}

TEST(SpokenNames, EveryPieceSaysItsOwnNameAndTheSwitchSilencesThem) {
  const char* expected[] = {"small_triangle", "small_triangle", "square", "big_triangle", "big_triangle",
                            "medium_triangle", "parallelogram"};
  for (int k = 1; k <= 7; ++k) EXPECT_NE(std::string(play::pieceNameFile(k)).find(expected[k - 1]), std::string::npos);
  {
    PlayFixture p;
    p.open(2);
    p.callPiece(4);  // called while the start tune plays: the name follows the tune
    EXPECT_TRUE(soundOn(p.app(), 21).empty());
    for (int ms = 0; ms < 4000 && !p.visit().shapeSounds; ms += 20) p.f.wait(20);
    ASSERT_TRUE(p.visit().shapeSounds);
    EXPECT_NE(soundOn(p.app(), 21).find("shape/big_triangle.mp3"), std::string::npos);
    p.callPiece(6);
    EXPECT_NE(soundOn(p.app(), 21).find("shape/medium_triangle.mp3"), std::string::npos);
  }
  {
    PlayFixture p;
    p.open(2);
    p.callPiece(1);
    p.callPiece(1);  // put away again before the tune ends: nothing to name
    for (int ms = 0; ms < 4000 && !p.visit().shapeSounds; ms += 20) p.f.wait(20);
    ASSERT_TRUE(p.visit().shapeSounds);
    EXPECT_TRUE(soundOn(p.app(), 21).empty());
  }
  {
    PlayFixture p;
    play::setSpokenNames(p.app().db(), false);
    p.open(2);
    p.f.wait(4000);
    p.callPiece(7);
    EXPECT_TRUE(soundOn(p.app(), 21).empty());
  }
}
