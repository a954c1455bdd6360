// SPDX-License-Identifier: MIT
// A finished picture that comes alive in the puzzle scene: when it moves, that it ends
// exactly at rest, and that the celebration and the Magic layer keep their gaps after it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

// The vertex of shape7 that touches another piece: the hinge a tail wags about.
int hingeOfShape7(const play::model::LevelLayout& l) {
  using namespace play::model;
  const Target& t = l.targets[6];
  const Polygon tail = piecePolygon(t.shape, t.rotation, t.x, t.y);
  for (size_t v = 0; v < tail.size(); ++v) {
    for (int k = 1; k <= 6; ++k) {
      const Target& o = l.targets[static_cast<size_t>(k - 1)];
      const Polygon other = piecePolygon(o.shape, o.rotation, o.x, o.y);
      for (size_t e = 0; e < other.size(); ++e)
        if (pointSegmentDistance(tail[v], other[e], other[(e + 1) % other.size()]) < 1) return static_cast<int>(v) + 1;
    }
  }
  return 0;
}

// Gives the level on screen an "alive" entry: the tail wags, then the whole animal hops.
void comeAlive(PlayFixture& p) {
  auto& v = const_cast<play::PuzzleVisit&>(p.visit());  // tests may reach the visit's insides
  auto& layout = *v.levelModule->layout();
  const int hinge = hingeOfShape7(layout);
  ASSERT_GT(hinge, 0);
  const auto j = nlohmann::json::parse(R"({"sound": "woof", "moves": [
      {"targets": [7], "kind": "turn", "pivot": [7, )" + std::to_string(hinge) + R"(], "angle": 12, "swings": 2, "time": 1500},
      {"targets": [1, 2, 3, 4, 5, 6, 7], "kind": "hop", "height": 12, "start": 1500, "time": 500}]})");
  std::string error;
  ASSERT_TRUE(play::model::parseAlive(j, layout.alive.emplace(), &error)) << error;
  const auto problems = play::model::validateAlive(layout);
  ASSERT_TRUE(problems.empty()) << problems.front();
  v.alive = std::make_unique<play::AliveShow>(p.app(), layout, *layout.alive);
}

bool callPlaying(app::App& a) {
  for (int ch = 1; ch <= 32; ++ch)
    if (a.audio().soundOn(ch).path().find("alive/woof.mp3") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(AliveShow, ThePictureMovesThenCelebratesWithTheSameGaps) {
  PlayFixture p;
  p.open(2);
  comeAlive(p);
  p.solveAll();
  const auto& v = p.visit();
  std::array<double, 7> rest{};
  for (int k = 1; k <= 7; ++k) rest[static_cast<size_t>(k - 1)] = p.piece(k).rotation();
  auto* stage = v.congrat->Stage().get();
  p.f.wait(4400);
  EXPECT_FALSE(v.alive->running());
  p.f.wait(200);  // 4.6 s: the completion pulse is over, the picture moves
  EXPECT_TRUE(v.alive->running());
  EXPECT_TRUE(callPlaying(p.app())) << "a little animal call";
  EXPECT_FALSE(stage->isVisible()) << "the celebration waits for the picture";
  p.f.wait(150);
  EXPECT_NE(p.piece(7).rotation(), rest[6]) << "the tail wags";
  EXPECT_EQ(p.piece(1).rotation(), rest[0]) << "the rest of the body keeps still while it does";
  p.f.wait(1500);  // 6.25 s: the hop
  EXPECT_LT(p.piece(4).y(), p.target(4).y);
  p.f.wait(200);  // 6.45 s
  EXPECT_FALSE(stage->isVisible());
  p.f.wait(100);  // 6.55 s: over; the celebration plays as it would have after the pulse
  EXPECT_FALSE(v.alive->running());
  EXPECT_TRUE(stage->isVisible());
  for (int k = 1; k <= 7; ++k) {
    const auto& t = v.levelModule->targets()[static_cast<size_t>(k - 1)];
    // Piece k lies on target k under "easy".
    EXPECT_EQ(p.piece(k).x(), t.x) << k;
    EXPECT_EQ(p.piece(k).y(), t.y) << k;
    EXPECT_EQ(p.piece(k).rotation(), rest[static_cast<size_t>(k - 1)]) << k;
  }
  EXPECT_FALSE(p.app()._gbl.congratsend);
  p.f.wait(1150);  // 7.7 s: 1.1 s into the celebration
  EXPECT_TRUE(p.app()._gbl.congratsend);
  EXPECT_EQ(v.magic->offset(), 150);
  p.f.wait(900);  // 8.6 s: 2 s after the celebration the Magic layer comes up
  EXPECT_LT(v.magic->offset(), 150);
}

TEST(AliveShow, LeavingWhileItMovesStopsItAtRest) {
  PlayFixture p;
  p.open(2);
  comeAlive(p);
  p.solveAll();
  p.f.wait(3900);
  p.openLeftPanel();  // 1 s: the folded panel comes back for its home button
  ASSERT_TRUE(p.visit().alive->running());
  p.f.tapOn("kwkhomebtn");
  p.f.wait(1500);
  EXPECT_EQ(p.opened.back(), app::scenes::kGameOptions);
  EXPECT_FALSE(callPlaying(p.app())) << "the call is released with the scene";
}

TEST(AliveShow, WithoutAnEntryTheTimingIsTheUsualOne) {
  PlayFixture p;
  p.open(2);
  EXPECT_EQ(p.visit().alive, nullptr) << "the fixture keeps the picture still";
  p.solveAll();
  p.f.wait(4600);
  EXPECT_TRUE(p.visit().congrat->Stage()->isVisible()) << "without an entry the timing is the usual one";
}

TEST(AliveShow, AShippedDogWagsWithItsOwnEntry) {
  PlayFixture p(play_testing::PlayOptions{.pictureComesAlive = true});
  p.open(2);
  ASSERT_NE(p.visit().alive, nullptr) << "the standing dog's file has an entry";
  p.solveAll();
  p.f.wait(4800);
  ASSERT_TRUE(p.visit().alive->running());
  EXPECT_TRUE(callPlaying(p.app()));
  EXPECT_FALSE(p.visit().congrat->Stage()->isVisible());
  p.f.wait(2200);  // the motion is over by 2 s
  EXPECT_FALSE(p.visit().alive->running());
  EXPECT_TRUE(p.visit().congrat->Stage()->isVisible());
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(p.piece(k).x(), p.target(k).x) << "shape" << k;
    EXPECT_EQ(p.piece(k).y(), p.target(k).y) << "shape" << k;
  }
}
