// SPDX-License-Identifier: MIT
// Playing a level: thumbnails, dragging, snapping under each rule, completion and record.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

bool hasEvent(app::App& a, const std::string& c, const std::string& act, const std::string& l) {
  for (const auto& e : a.analytics().events())
    if (e.category == c && e.action == act && e.label == l) return true;
  return false;
}

std::string soundOn(app::App& a, int channel) { return a.audio().soundOn(channel).path(); }

}  // namespace

TEST(PuzzlePlay, ThumbnailCallsThePieceAndPutsItAway) {
  PlayFixture p;
  p.open(2);
  p.callPiece(3);
  EXPECT_EQ(p.piece(3).alpha(), 1);
  EXPECT_TRUE(p.app().engine().timers().isActive(p.visit().clock)) << "the first thumbnail starts the clock";
  EXPECT_NE(soundOn(p.app(), 3).find("sfx_shorttap_high.mp3"), std::string::npos);
  EXPECT_NE(soundOn(p.app(), 30).find("timer_start.mp3"), std::string::npos);
  p.f.wait(300);
  EXPECT_EQ(p.visit().ui.panelgroup->y(), -433) << "a thumbnail raises the left panel";
  EXPECT_TRUE(p.visit().ui.up->isVisible());
  p.dragPiece(3, 600, 300);
  p.callPiece(3);
  EXPECT_EQ(p.piece(3).alpha(), 0);
  p.callPiece(3);
  EXPECT_EQ(p.piece(3).alpha(), 1);
  EXPECT_EQ(p.piece(3).x(), 600) << "it comes back where it was left";
  EXPECT_EQ(p.piece(3).y(), 300);
}

TEST(PuzzlePlay, ShapeNamesAreSpokenOnlyAfterTheClockSound) {
  PlayFixture p;
  p.open(2);
  p.callPiece(1);
  EXPECT_TRUE(p.app().audio().soundOn(21).empty()) << "no name before the start sound has ended";
  p.f.wait(4000);
  ASSERT_TRUE(p.visit().shapeSounds);
  p.callPiece(2);
  EXPECT_NE(soundOn(p.app(), 21).find("shape/small_triangle.mp3"), std::string::npos);
  p.callPiece(7);
  EXPECT_NE(soundOn(p.app(), 21).find("shape/parallelogram.mp3"), std::string::npos);
}

TEST(PuzzlePlay, PanelRaisedWhileComingDownEndsRaised) {
  PlayFixture p;
  p.open(2);
  p.f.tapOn("panelhit");
  p.f.wait(400);
  ASSERT_EQ(p.visit().ui.panelgroup->y(), -433);
  p.f.tapOn("panelhit");  // lowering takes 0.65 s
  p.f.wait(100);
  p.callPiece(1);  // a thumbnail raises it again half-way
  p.f.wait(1000);
  EXPECT_EQ(p.visit().ui.panelgroup->y(), -433);
  EXPECT_TRUE(p.visit().ui.up->isVisible());
  EXPECT_FALSE(p.visit().ui.show->isVisible());
}

TEST(PuzzlePlay, PieceFollowsTheFingerInTheSameEvent) {
  PlayFixture p;
  p.open(2);
  p.callPiece(6);
  auto& piece = p.piece(6);
  const double x0 = piece.x(), y0 = piece.y();
  p.f.down(x0 + 10, y0 + 5);
  p.f.move(x0 + 110, y0 + 45);
  // No frame has run since the move: the piece is already under the finger.
  EXPECT_EQ(piece.x(), x0 + 100);
  EXPECT_EQ(piece.y(), y0 + 40);
  EXPECT_EQ(p.visit().ring->x(), piece.x());
  EXPECT_TRUE(p.app()._gbl.isDrag);
  p.f.up(x0 + 110, y0 + 45);
  EXPECT_FALSE(p.app()._gbl.isDrag);
}

TEST(PuzzlePlay, RingSizeFollowsThePiece) {
  PlayFixture p;
  p.open(2);
  for (int k : {1, 4}) {
    p.callPiece(k);
    p.f.down(p.piece(k).x(), p.piece(k).y());
    EXPECT_EQ(p.visit().ring->width(), k == 4 ? 450 : 300);
    EXPECT_EQ(p.visit().ring->alpha(), 1);
    EXPECT_EQ(p.app()._gbl.ActiveImage.object.get(), &p.piece(k));
    p.f.up(p.piece(k).x(), p.piece(k).y());
    p.f.wait(400);
  }
}

TEST(PuzzlePlay, SnapPlacesThePieceOnItsTarget) {
  PlayFixture p;
  p.open(2);
  p.callPiece(3);
  const auto& t = p.target(3);
  p.piece(3).setRotation(t.rotation);
  p.dragPiece(3, t.x + 20, t.y - 15);
  const auto& info = p.visit().piece[2];
  EXPECT_TRUE(info.isPlaced);
  EXPECT_EQ(p.piece(3).x(), t.x);
  EXPECT_EQ(p.piece(3).y(), t.y);
  EXPECT_FALSE(p.visit().ui.kwkbtn[2]->isVisible());
  EXPECT_EQ(t.image->alpha(), 0);
  EXPECT_EQ(p.visit().ring->alpha(), 0);
  EXPECT_EQ(p.visit().placedCount, 1);
  EXPECT_EQ(p.visit().placed[static_cast<size_t>(t.position)], 3);
  EXPECT_NE(soundOn(p.app(), 19).find("snap.mp3"), std::string::npos);
  EXPECT_FALSE(t.isHold) << "easy marks no target held";
  // A placed piece no longer moves.
  p.dragPiece(3, 100, 100);
  EXPECT_EQ(p.piece(3).x(), t.x);
}

TEST(PuzzlePlay, WrongAngleOrOtherTargetStaysWhereDropped) {
  PlayFixture p;
  p.open(2);
  p.callPiece(1);
  const auto& t2 = p.target(2);
  p.piece(1).setRotation(t2.rotation);
  p.dragPiece(1, t2.x, t2.y);
  EXPECT_FALSE(p.visit().piece[0].isPlaced) << "easy: piece 1 never fits target 2";
  EXPECT_EQ(p.piece(1).x(), t2.x);
  const auto& t1 = p.target(1);
  p.piece(1).setRotation(t1.rotation + 15);
  p.dragPiece(1, t1.x, t1.y);
  EXPECT_FALSE(p.visit().piece[0].isPlaced);
  EXPECT_TRUE(p.app().audio().soundOn(19).empty()) << "a miss makes no sound";
}

TEST(PuzzlePlay, HardRuleSwapsTheSmallTriangles) {
  PlayFixture p;
  p.open(14, "hard");
  p.callPiece(1);
  const auto& t2 = p.target(2);
  p.piece(1).setRotation(t2.rotation);
  p.dragPiece(1, t2.x, t2.y);
  ASSERT_TRUE(p.visit().piece[0].isPlaced);
  EXPECT_TRUE(t2.isHold);
  EXPECT_EQ(p.piece(1).x(), t2.x);
  EXPECT_FALSE(p.visit().ui.kwkbtn[0]->isVisible()) << "button 1, not button 2, goes";
  EXPECT_TRUE(p.visit().ui.kwkbtn[1]->isVisible());
  // Piece 2 now fits only the free target 1.
  p.callPiece(2);
  p.piece(2).setRotation(t2.rotation);
  p.dragPiece(2, t2.x, t2.y);
  EXPECT_FALSE(p.visit().piece[1].isPlaced);
  const auto& t1 = p.target(1);
  p.piece(2).setRotation(t1.rotation);
  p.dragPiece(2, t1.x, t1.y);
  EXPECT_TRUE(p.visit().piece[1].isPlaced);
}

TEST(PuzzlePlay, SolvingStoresTheRecordAndPostsTheTime) {
  PlayFixture p;
  p.app().db().GameCompletedTime[1] = 500;
  p.open(2);
  p.solveAll();
  const auto& v = p.visit();
  ASSERT_TRUE(v.GameEnd);
  EXPECT_TRUE(p.f.log.contains("Tangram Placed Sucessfully"));
  EXPECT_EQ(p.app().db().GameCompleted[1], 1);
  const int best = p.app().db().GameCompletedTime[1];
  EXPECT_GT(best, 0);
  EXPECT_LT(best, 500) << "a better time replaces the old one";
  EXPECT_EQ(p.app()._gbl.puzzleStat(2), 1);
  EXPECT_TRUE(hasEvent(p.app(), "Level Finish Time", "Pack 1 , Level 2", std::to_string(best) + " secs"));
  EXPECT_EQ(v.placedCount, 0);
  EXPECT_EQ(v.levelSeconds, 0);
  EXPECT_FALSE(v.magnet->isVisible());
  EXPECT_FALSE(p.app().engine().timers().isActive(v.clock));
  // Saved at once: the file on disk already knows the level is solved.
  std::ifstream in(p.f.documents() / "Vozavovu.json");
  const auto saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["db"]["GameCompleted"][1], 1);
  EXPECT_EQ(saved["db"]["GameCompletedTime"][1], best);
}

TEST(PuzzlePlay, SlowerTimeKeepsTheBest) {
  PlayFixture p;
  p.app().db().GameCompletedTime[1] = 1;
  p.open(2);
  p.solveAll();
  EXPECT_EQ(p.app().db().GameCompletedTime[1], 1);
}

TEST(PuzzlePlay, CompletionAnimationRunsInPositionOrder) {
  PlayFixture p;
  p.open(2);
  p.solveAll();
  // Each piece starts to pulse 1/3 s times its position after the animation began (1 s).
  std::array<int, 8> byPosition{};
  for (int k = 1; k <= 7; ++k) byPosition[static_cast<size_t>(p.target(k).position)] = k;
  EXPECT_EQ(byPosition[1], 3) << "the square first";
  EXPECT_EQ(byPosition[7], 7) << "the parallelogram last";
  p.f.wait(1000 + 1000.0 / 3 * 1.5);
  for (int pos = 1; pos <= 7; ++pos) {
    const double s = p.piece(byPosition[static_cast<size_t>(pos)]).xScale();
    if (pos == 1) EXPECT_GT(s, 1.0) << "position 1 is pulsing";
    else EXPECT_EQ(s, 1.0) << "position " << pos << " has not started";
  }
  p.f.wait(3000);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(p.piece(k).xScale(), 1.0) << "back to size";
}

TEST(PuzzlePlay, DoubleTapHidesALoosePiece) {
  PlayFixture p;
  p.open(2);
  p.callPiece(5);
  p.f.wait(300);
  const double x = p.piece(5).x(), y = p.piece(5).y();
  p.f.down(x, y);
  p.f.wait(40);
  p.f.up(x, y);
  p.f.wait(60);
  p.f.down(x, y);
  p.f.wait(40);
  p.f.up(x, y);
  p.f.frames();
  EXPECT_EQ(p.piece(5).alpha(), 0);
  EXPECT_EQ(p.visit().ring->alpha(), 0);
  p.callPiece(5);
  EXPECT_EQ(p.piece(5).alpha(), 1) << "called up again from its thumbnail";
}

TEST(PuzzlePlay, TwoQuickReleasesHideTheRing) {
  PlayFixture p;
  p.open(2);
  p.callPiece(4);
  p.f.wait(400);
  const double x = p.piece(4).x(), y = p.piece(4).y();
  p.f.tap(x, y);
  EXPECT_EQ(p.visit().ring->alpha(), 1) << "one release keeps the ring for a while";
  p.f.wait(200);
  p.f.tap(x, y);
  EXPECT_EQ(p.visit().ring->alpha(), 0);
}
