// SPDX-License-Identifier: MIT
// What a child's hands do that a grown-up's rarely do: two fingers at once, a finger that
// leaves the window, taps while the screen slides, hammering a button, the app going to
// the background mid-drag. Each ends in a sane state.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;
using engine::display::TouchPhase;

// Plays awkward touch sequences against an open puzzle and checks the state they leave behind.
// Most tests open a level, send raw down, move and up calls or fast taps, and then read piece
// positions, the shared isDrag flag and the visit's list of drags. Touches are told apart by their
// id, which is 0 where none is given, so tests with two fingers pass 1 and 2. The button tests
// count analytics events and scene changes to show that repeated taps act once.
TEST(PuzzleFeel, TwoFingersDragTwoPiecesAtOnce) {
  PlayFixture p;
  p.open(2);
  p.callPiece(4);
  p.callPiece(5);
  auto& a = p.piece(4);
  auto& b = p.piece(5);
  const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
  p.f.down(ax, ay, 1);
  p.f.down(bx, by, 2);
  for (int i = 1; i <= 5; ++i) {
    p.f.move(ax + 10 * i, ay - 20 * i, 1);
    p.f.move(bx - 10 * i, by - 30 * i, 2);
    p.f.frames();
  }
  EXPECT_EQ(a.x(), ax + 50);
  EXPECT_EQ(a.y(), ay - 100);
  EXPECT_EQ(b.x(), bx - 50);
  EXPECT_EQ(b.y(), by - 150);
  p.f.up(ax + 50, ay - 100, 1);
  // isDrag is one flag for all fingers, so lifting the first must not clear it while the second
  // still holds a piece.
  EXPECT_TRUE(p.app()._gbl.isDrag) << "the second finger still drags";
  p.f.move(bx - 70, by - 150, 2);
  EXPECT_EQ(b.x(), bx - 70);
  p.f.up(bx - 70, by - 150, 2);
  EXPECT_FALSE(p.app()._gbl.isDrag);
  EXPECT_TRUE(p.visit().drags.empty());
}

TEST(PuzzleFeel, SecondFingerOnTheSamePieceIsIgnored) {
  PlayFixture p;
  p.open(2);
  p.callPiece(7);
  auto& piece = p.piece(7);
  const double x = piece.x(), y = piece.y();
  p.f.down(x, y, 1);
  // 20 points to the right is still on the same piece, so this press competes with the first one.
  p.f.down(x + 20, y, 2);
  p.f.move(x + 200, y + 100, 2);
  EXPECT_EQ(piece.x(), x) << "only the first finger moves it";
  p.f.move(x + 60, y + 40, 1);
  EXPECT_EQ(piece.x(), x + 60);
  p.f.up(x + 60, y + 40, 1);
  // The ignored finger is lifted last, to show that its release neither starts nor leaves a drag.
  p.f.up(x + 200, y + 100, 2);
  EXPECT_TRUE(p.visit().drags.empty());
  EXPECT_FALSE(p.app()._gbl.isDrag);
}

TEST(PuzzleFeel, CancelledTouchDropsThePieceAndSnapsWhenItFits) {
  PlayFixture p;
  p.open(2);
  p.callPiece(3);
  const auto& t = p.target(3);
  // Setting the angle directly leaves only the position to be decided by the drop.
  p.piece(3).setRotation(t.rotation);
  const double x = p.piece(3).x(), y = p.piece(3).y();
  p.f.down(x, y);
  p.f.move(t.x, t.y);
  // The finger slid off the window: the system cancels the touch.
  p.f.engine().input().touch(TouchPhase::Cancelled, 0, t.x, t.y);
  EXPECT_FALSE(p.app()._gbl.isDrag);
  EXPECT_TRUE(p.visit().piece[2].isPlaced) << "a drop is a drop, however it ends";
  // The cancelled touch must also give up its focus on the piece, or later touches with id 0 would
  // still go to it.
  EXPECT_FALSE(p.app().engine().input().focus(0).alive());
  p.f.wait(2100);
  EXPECT_EQ(p.visit().ring->alpha(), 0);
}

TEST(PuzzleFeel, SuspendMidDragLeavesNoStuckPiece) {
  PlayFixture p;
  p.open(2);
  p.callPiece(6);
  auto& piece = p.piece(6);
  const double x = piece.x(), y = piece.y();
  p.f.down(x, y);
  p.f.move(x + 80, y + 10);
  p.f.engine().emitAppEvent(engine::runtime::AppEvent::Suspend);
  // Going to the background is played in two parts, the app event and then the cancelling of every
  // touch that is down.
  p.f.engine().input().cancelAll();
  p.f.frames();
  EXPECT_FALSE(p.app()._gbl.isDrag);
  EXPECT_TRUE(p.visit().drags.empty());
  p.f.engine().emitAppEvent(engine::runtime::AppEvent::Resume);
  p.f.wait(100);
  // A late move of the dead gesture changes nothing; a new drag works.
  p.f.move(x + 300, y + 300);
  // The piece stays where the last live move put it, 80 points from its start.
  EXPECT_EQ(piece.x(), x + 80);
  // This drag uses id 0 again, the id of the dead gesture, so it also shows that the id is free.
  p.dragPiece(6, 500, 500);
  EXPECT_EQ(piece.x(), 500);
  EXPECT_EQ(piece.y(), 500);
}

TEST(PuzzleFeel, TapsDuringTheSceneEffectDoNothing) {
  PlayFixture p;
  // open() is not used here because it waits until the effect is over; two frames leave the 250 ms
  // effect running.
  p.app().db().currentGame = 2;
  p.scenes().gotoScene(app::scenes::kGame, {engine::scene::Effect::FromRight, 250, {}});
  p.f.frames(2);
  ASSERT_TRUE(p.scenes().busy());
  p.f.tapCovered("kwkbtn1");
  p.f.tapCovered("kwknext");
  p.f.wait(400);
  EXPECT_EQ(p.piece(1).alpha(), 0);
  EXPECT_EQ(p.app().db().currentGame, 2);
  EXPECT_FALSE(p.visit().levelChange);
  p.callPiece(1);
  EXPECT_EQ(p.piece(1).alpha(), 1) << "works once the scene stands";
}

TEST(PuzzleFeel, HammeringNextChangesLevelOnce) {
  PlayFixture p;
  p.open(3);
  // Eight taps 60 ms apart take 480 ms, so they all fall before the scene is replaced.
  for (int i = 0; i < 8; ++i) {
    p.f.tapCovered("kwknext");  // after the first, on the closing gate
    p.f.wait(60);
  }
  EXPECT_EQ(p.app().db().currentGame, 4);
  int nexts = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& e : p.app().analytics().events()) nexts += e.action == "Next";
  EXPECT_EQ(nexts, 1) << "further taps are ignored, without a sound or event";
  p.f.wait(2500);
  EXPECT_EQ(p.visit().level, 4);
  EXPECT_EQ(p.app().db().currentGame, 4);
}

TEST(PuzzleFeel, HammeringHomeLeavesOnce) {
  PlayFixture p;
  p.open(3);
  for (int i = 0; i < 4; ++i) {
    p.f.tapOn("kwkhomebtn");
    p.f.wait(100);
  }
  p.f.tapOn("kwknext");  // a Next in the middle of leaving does nothing either
  p.f.wait(1500);
  EXPECT_EQ(std::count(p.opened.begin(), p.opened.end(), app::scenes::kGameOptions), 1);
  int homes = 0;
  for (const auto& e : p.app().analytics().events()) homes += e.action == "Home";
  EXPECT_EQ(homes, 1);
  // Still level 3, so the late Next did not count the level up.
  EXPECT_EQ(p.app().db().currentGame, 3);
}

TEST(PuzzleFeel, ButtonActsOnlyWhereThePressBegan) {
  PlayFixture p;
  p.open(3);
  const auto next = p.visit().ui.kwknext->contentBounds().center();
  const auto home = p.visit().ui.kwkhomebtn->contentBounds().center();
  p.f.down(next.x, next.y);
  p.f.move(home.x, home.y);
  // Pressed on Next and released on Home: neither button may act, so the level, the scene and the
  // menu events are all checked.
  p.f.up(home.x, home.y);
  p.f.wait(1500);
  EXPECT_EQ(p.app().db().currentGame, 3);
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kGame);
  EXPECT_TRUE(p.app().analytics().events().empty() ||
              std::none_of(p.app().analytics().events().begin(), p.app().analytics().events().end(),
                           [](const auto& e) { return e.category == "Left menu"; }));
}

TEST(PuzzleFeel, SnapSoundIsNotDoubled) {
  PlayFixture p;
  p.open(2);
  p.callPiece(3);
  const auto& t = p.target(3);
  p.piece(3).setRotation(t.rotation);
  p.dragPiece(3, t.x, t.y);
  ASSERT_TRUE(p.visit().piece[2].isPlaced);
  int snaps = 0;
  // A doubled snap would sit on a second channel, so all 32 are searched by file name.
  for (int ch = 1; ch <= 32; ++ch) snaps += p.app().audio().soundOn(ch).path().find("snap.mp3") != std::string::npos;
  EXPECT_EQ(snaps, 1);
}
