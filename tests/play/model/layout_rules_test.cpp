// SPDX-License-Identifier: MIT
// The rules of a playable layout, each broken on purpose in a valid fixture.
#include "play/model/layout_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/play/model/layout_fixture.h"

namespace play::model {
namespace {

LevelLayout fixture() {
  std::string error;
  auto layout = parseLayout(testing_fixture::kSittingCat, &error);
  EXPECT_TRUE(layout) << error;
  return layout.value_or(LevelLayout{});
}

struct AngleCase {
  Shape shape;
  int rotation;
  std::vector<int> expected;  // ascending
};

TEST(AcceptedRotations, FollowTheSymmetryOfEachShape) {
  const std::vector<AngleCase> cases = {
      {Shape::TriangleSmall, 135, {-225, 135}},
      {Shape::TriangleSmall, -90, {-90, 270}},
      {Shape::TriangleBig, 0, {0}},
      {Shape::TriangleMedium, 180, {-180, 180}},
      {Shape::TriangleMedium, -180, {-180, 180}},
      {Shape::TriangleBig, 75, {-285, 75}},
      {Shape::Square, 0, {-270, -180, -90, 0, 90, 180, 270}},
      {Shape::Square, 270, {-270, -180, -90, 0, 90, 180, 270}},
      {Shape::Square, 45, {-315, -225, -135, -45, 45, 135, 225, 315}},
      {Shape::Parallelogram, 90, {-270, -90, 90, 270}},
      {Shape::Parallelogram, 45, {-315, -135, 45, 225}},
      {Shape::Parallelogram, 120, {-240, -60, 120, 300}},
      {Shape::Parallelogram, 0, {-180, 0, 180}},
      {Shape::Parallelogram, -180, {-180, 0, 180}},
      // No valid list: off the ring's grid, out of range, a square between diagonals.
      {Shape::TriangleSmall, 10, {}},
      {Shape::TriangleSmall, 360, {}},
      {Shape::TriangleSmall, -360, {}},
      {Shape::Square, 30, {}},
  };
  for (const AngleCase& c : cases) {
    EXPECT_EQ(acceptedRotations(c.shape, c.rotation), c.expected) << shapeName(c.shape) << " at " << c.rotation;
  }
}

TEST(ValidateLayout, TheFixtureIsValid) {
  EXPECT_TRUE(validateLayout(fixture()).empty());
  EXPECT_FALSE(usesOffDiagonalAngles(fixture()));
}

struct BreakCase {
  const char* what;
  std::function<void(LevelLayout&)> breakIt;
  const char* says;
};

TEST(ValidateLayout, NamesEveryBrokenRule) {
  const std::vector<BreakCase> cases = {
      {"empty name", [](LevelLayout& l) { l.name.clear(); }, "empty name"},
      {"empty spoken", [](LevelLayout& l) { l.spoken.clear(); }, "empty spoken"},
      {"bad colour", [](LevelLayout& l) { l.colors.big = "#12345"; }, "the big colour \"#12345\""},
      {"wrong shape", [](LevelLayout& l) { l.targets[2].shape = Shape::TriangleSmall; }, "shape3 is a TrinagleSmall but must be a Square"},
      {"wrong position", [](LevelLayout& l) { l.targets[3].position = 3; }, "shape4 has position 3 but must have 2"},
      {"missing representation", [](LevelLayout& l) { l.targets[0].rotate = {90}; }, "shape1 accepts [90] but drawn at 90 it must accept exactly [-270, 90]"},
      {"extra angle", [](LevelLayout& l) { l.targets[4].rotate = {0, 360}; }, "shape5 accepts [0, 360]"},
      {"duplicate angle", [](LevelLayout& l) { l.targets[1].rotate = {270, -90, -90}; }, "shape2 accepts"},
      {"rotation not in list", [](LevelLayout& l) { l.targets[5].rotation = 135; l.targets[5].rotate = {45, -315}; }, "shape6 accepts [45, -315] but drawn at 135"},
      {"off-grid angle", [](LevelLayout& l) { l.targets[6].rotation = 140; }, "shape7 is drawn at 140 degrees"},
      {"square between diagonals", [](LevelLayout& l) { l.targets[2].rotation = 30; l.targets[2].x += 400; }, "shape3 is drawn at 30 degrees"},
      {"centre out of range", [](LevelLayout& l) { l.targets[6].x = 810; }, "shape7 has its centre at (810.0, 512.6)"},
      {"overlap", [](LevelLayout& l) { l.targets[5].x -= 20; }, "shape5 and shape6 overlap"},
      {"falls apart", [](LevelLayout& l) { l.targets[6].x += 5; }, "falls apart: shape7"},
      {"held by a corner", [](LevelLayout& l) { l.targets[6].y += 100.5; }, "shape7 shares only 0.0 points of edge"},
  };
  for (const BreakCase& c : cases) {
    LevelLayout layout = fixture();
    c.breakIt(layout);
    const auto problems = validateLayout(layout);
    bool found = false;
    for (const auto& p : problems) found = found || p.find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": got " << ::testing::PrintToString(problems);
  }
}

TEST(ValidateLayout, HairlineGapsStillTouchAndTinyOverlapsPass) {
  LevelLayout layout = fixture();
  layout.targets[6].x += 0.5;  // the tail moves off by half a point: still joined
  EXPECT_TRUE(validateLayout(layout).empty()) << ::testing::PrintToString(validateLayout(layout));
}

TEST(ValidateLayout, ACornerJoinIsStillOnePicture) {
  LevelLayout layout = fixture();
  layout.targets[6].y += 100.5;  // the tail hangs from the body's corner
  const auto problems = validateLayout(layout);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("at least 10"), std::string::npos);
}

TEST(ValidateLayout, OffDiagonalAnglesAreDetected) {
  LevelLayout layout = fixture();
  layout.targets[6].rotation = 120;
  layout.targets[6].rotate = {120, 300, -60, -240};
  EXPECT_TRUE(usesOffDiagonalAngles(layout));
  EXPECT_TRUE(isOffDiagonalAngle(-75));
  EXPECT_FALSE(isOffDiagonalAngle(-135));
}

}  // namespace
}  // namespace play::model
