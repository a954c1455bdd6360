// SPDX-License-Identifier: MIT
// The "alive" entry of a level: how it is read, what the validator refuses, and the motion
// (turning about a vertex, hopping, swaying) that always ends exactly at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "play/model/alive_motion.h"
#include "play/model/layout_rules.h"
#include "tests/play/alive_fixture.h"

using namespace play::model;
using play_testing::catWithAlive;
using play_testing::kCatAlive;

namespace {

// A failed parse is recorded with the loader's message and an empty layout is returned, because a
// fatal ASSERT cannot be used in a function that returns a value.
LevelLayout cat(const std::string& alive = kCatAlive) {
  std::string error;
  auto layout = parseLayout(catWithAlive(alive), &error);
  EXPECT_TRUE(layout) << error;
  return layout.value_or(LevelLayout{});
}

// One move of the fixture's entry replaced by `move` (JSON text).
std::string withMove(const std::string& move) { return R"({"sound": "meow", "moves": [)" + move + "]}"; }

}  // namespace

TEST(AliveEntry, IsReadWithTheLayout) {
  const LevelLayout l = cat();
  ASSERT_TRUE(l.alive);
  EXPECT_EQ(l.alive->sound, "meow");
  ASSERT_EQ(l.alive->moves.size(), 3u);
  const AliveMove& tail = l.alive->moves[0];
  EXPECT_EQ(tail.kind, AliveKind::Turn);
  EXPECT_EQ(tail.targets, std::vector<int>{7});
  // A pivot is a pair of target number and vertex number. Both count from 1, so [7, 3] is the
  // third vertex of shape 7, at index 2 of its polygon.
  EXPECT_EQ(tail.pivotTarget, 7);
  EXPECT_EQ(tail.pivotVertex, 3);
  EXPECT_EQ(tail.swings, 3);
  EXPECT_EQ(l.alive->moves[2].kind, AliveKind::Sway);
  // The duration is the latest end among the moves, not their sum: they end at 0 + 1800, 300 + 900
  // and 900 + 1000 ms, so the sway decides with 1900.
  EXPECT_DOUBLE_EQ(aliveDuration(*l.alive), 1900);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(validateLayout(l).empty()) << validateLayout(l).front();
  std::string error;
  const auto still = parseLayout(play::model::testing_fixture::kSittingCat, &error);
  ASSERT_TRUE(still);
  EXPECT_FALSE(still->alive) << "the entry is optional";
}

TEST(AliveEntry, MalformedEntriesAreRefusedByTheLoader) {
  // These entries have a wrong form: a list in place of an object, a missing sound, moves, kind,
  // pivot, height or time, an unknown kind, targets given as text, and a fractional swing count.
  // An entry that has the right form but poor values loads, and is left to the validator.
  const char* cases[] = {
      R"([1, 2])",
      R"({"moves": []})",
      R"({"sound": "meow"})",
      R"({"sound": "meow", "moves": [{"targets": [7], "angle": 10, "time": 900}]})",
      R"({"sound": "meow", "moves": [{"targets": [7], "kind": "spin", "angle": 10, "time": 900}]})",
      R"({"sound": "meow", "moves": [{"targets": [7], "kind": "turn", "angle": 10, "time": 900}]})",
      R"({"sound": "meow", "moves": [{"targets": [7], "kind": "hop", "time": 900}]})",
      R"({"sound": "meow", "moves": [{"targets": "7", "kind": "hop", "height": 9, "time": 900}]})",
      R"({"sound": "meow", "moves": [{"targets": [7], "kind": "hop", "height": 9}]})",
      R"({"sound": "meow", "moves": [{"targets": [7], "kind": "hop", "height": 9, "time": 900, "swings": 1.5}]})",
  };
  for (const char* alive : cases) {
    std::string error;
    EXPECT_FALSE(parseLayout(catWithAlive(alive), &error)) << alive;
    // The message has to name the entry, so that whoever edits a level file can find the faulty
    // part.
    EXPECT_NE(error.find("alive"), std::string::npos) << error;
  }
}

TEST(AliveEntry, ValidatorRefusesWhatWouldLookWrong) {
  // Each entry here must load without error, since cat() reports a parse failure, and then be
  // refused by validateAlive. The time limit applies to the end of a move and not to its length
  // alone: a start of 1000 and a time of 1800 end at 2800, past 2500 ms.
  const struct {
    const char* what;
    std::string alive;
    const char* says;
  } cases[] = {
      {"an unknown call", R"({"sound": "roar", "moves": [{"targets": [7], "kind": "sway", "angle": 5, "time": 900}]})",
       "unknown sound"},
      {"no moves", R"({"sound": "meow", "moves": []})", "no moves"},
      {"a wide turn", withMove(R"({"targets": [7], "kind": "turn", "pivot": [7, 3], "angle": 40, "time": 900})"),
       "turns by"},
      {"a wide sway", withMove(R"({"targets": [1, 2, 3], "kind": "sway", "angle": 20, "time": 900})"), "sways by"},
      {"a hop of nothing", withMove(R"({"targets": [7], "kind": "hop", "height": 0, "time": 900})"), "hops"},
      {"a high hop", withMove(R"({"targets": [7], "kind": "hop", "height": 45, "time": 900})"), "hops"},
      {"too many swings", withMove(R"({"targets": [7], "kind": "sway", "angle": 5, "swings": 5, "time": 900})"),
       "swings"},
      {"too long", withMove(R"({"targets": [7], "kind": "sway", "angle": 5, "start": 1000, "time": 1800})"),
       "2500 ms"},
      {"too short", withMove(R"({"targets": [7], "kind": "sway", "angle": 5, "time": 100})"), "2500 ms"},
      {"a target that is not there", withMove(R"({"targets": [8], "kind": "sway", "angle": 5, "time": 900})"),
       "outside 1..7"},
      {"a target twice", withMove(R"({"targets": [7, 7], "kind": "sway", "angle": 5, "time": 900})"), "twice"},
      {"a vertex a piece has not", withMove(R"({"targets": [7], "kind": "turn", "pivot": [7, 5], "angle": 9, "time": 900})"),
       "vertex 5"},
      {"a pivot on a resting piece",
       withMove(R"({"targets": [7], "kind": "turn", "pivot": [6, 2], "angle": 9, "time": 900})"), "does not move"},
      {"a tail turning about its free end",
       withMove(R"({"targets": [7], "kind": "turn", "pivot": [7, 1], "angle": 9, "time": 900})"), "touches no"},
  };
  for (const auto& c : cases) {
    const auto problems = validateAlive(cat(c.alive));
    ASSERT_FALSE(problems.empty()) << c.what;
    // Only the first problem is compared, so the order in which the validator reports matters when
    // an entry breaks several rules.
    EXPECT_NE(problems.front().find(c.says), std::string::npos) << c.what << ": " << problems.front();
  }
  // Off the screen: the whole cat hopping from a picture moved to the top edge.
  LevelLayout high = cat(withMove(R"({"targets": [1, 2, 3, 4, 5, 6, 7], "kind": "hop", "height": 30, "time": 900})"));
  // Smaller y is higher on the screen. All targets move up by the same 170, so the pieces still
  // touch as before and only the room above them changes.
  for (Target& t : high.targets) t.y -= 170;
  const auto problems = validateAlive(high);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("off the screen"), std::string::npos) << problems.front();
}

TEST(AliveMotion, EveryPieceEndsExactlyAtItsTarget) {
  for (const std::string& alive :
       {std::string(kCatAlive), withMove(R"({"targets": [1, 2, 3, 4, 5, 6, 7], "kind": "hop", "height": 20, "swings": 2, "time": 1300})")}) {
    const LevelLayout l = cat(alive);
    const double end = aliveDuration(*l.alive);
    for (int k = 1; k <= 7; ++k) {
      const Target& t = l.targets[static_cast<size_t>(k - 1)];
      const Pose rest{t.x, t.y, static_cast<double>(t.rotation)};
      // Poses are compared exactly, without a tolerance, before the start, at both ends and long
      // after. A tiny remainder from the swing's arithmetic at the end time would fail here.
      for (double at : {-10.0, 0.0, end, end + 0.5, end + 1000}) EXPECT_EQ(alivePose(l, *l.alive, k, at), rest) << k << " at " << at;
    }
  }
}

TEST(AliveMotion, ATurnSwingsAboutItsHingeAndStaysSmall) {
  const LevelLayout l = cat();
  const Target& tail = l.targets[6];
  // Index 2 is vertex 3 of the entry's pivot. The point is taken from the resting pose and must
  // not drift during the move.
  const Vec2 hinge = piecePolygon(tail.shape, tail.rotation, tail.x, tail.y)[2];
  double widest = 0;
  // The samples run from 10 to 1790 ms, inside the tail's own move of 0 to 1800. The sway overlaps
  // it from 900 ms but names only pieces 1 to 3, so it adds nothing to piece 7.
  for (double t = 10; t < 1800; t += 10) {
    const Pose p = alivePose(l, *l.alive, 7, t);
    // Rotation alone would carry the hinge along, so the pose's x and y have to shift with the
    // angle. Rebuilding the polygon from all three shows whether they cancel out at the hinge.
    const Vec2 moved = piecePolygon(tail.shape, p.rotation, p.x, p.y)[2];
    EXPECT_NEAR(moved.x, hinge.x, 1e-9) << t;
    EXPECT_NEAR(moved.y, hinge.y, 1e-9) << t;
    widest = std::max(widest, std::abs(p.rotation - tail.rotation));
  }
  // The tolerance of 0.1 allows for samples 10 ms apart that miss the exact peak of a swing.
  EXPECT_NEAR(widest, 14, 0.1) << "swings reach the entry's angle and no further";
  // At 700 ms two moves are under way, yet piece 5 is named in none of them and keeps its target's
  // pose.
  EXPECT_EQ(alivePose(l, *l.alive, 5, 700), (Pose{l.targets[4].x, l.targets[4].y, 0})) << "unnamed pieces rest";
}

TEST(AliveMotion, AHopGoesStraightUpAndLands) {
  const LevelLayout l = cat(withMove(R"({"targets": [1, 2, 3, 4, 5, 6, 7], "kind": "hop", "height": 20, "swings": 2, "time": 1000})"));
  const Target& t = l.targets[3];
  // Two hops share 1000 ms, so each takes 500 and the first is at its top after 250. Up means a
  // smaller y, hence t.y - 20.
  const Pose top = alivePose(l, *l.alive, 4, 250);
  EXPECT_DOUBLE_EQ(top.x, t.x);
  EXPECT_DOUBLE_EQ(top.y, t.y - 20);
  EXPECT_DOUBLE_EQ(top.rotation, t.rotation);
  // Between hops the height is still computed from the curve, so it is compared with a tolerance,
  // unlike the pose at the end of the entry.
  EXPECT_NEAR(alivePose(l, *l.alive, 4, 500).y, t.y, 1e-9) << "lands between the two hops";
}

TEST(AliveMotion, ASwayRocksTheHeadAboutItsLowestPoint) {
  const LevelLayout l = cat();
  // Piece 3 is named by the sway alone. Piece 1 would not do, because its own turn runs from 300
  // to 1200 ms and would be mixed in at the sampled time.
  const Target& square = l.targets[2];
  const Vec2 low = piecePolygon(square.shape, square.rotation, square.x, square.y)[2];  // its bottom corner
  // The sway starts at 900 and makes one swing in 1000 ms, so its first quarter ends at 900 + 250
  // = 1150, where the full 5 degrees are reached.
  const Pose p = alivePose(l, *l.alive, 3, 1150);  // a quarter into the sway: widest
  EXPECT_NEAR(p.rotation - square.rotation, 5, 1e-6);
  const Vec2 moved = piecePolygon(square.shape, p.rotation, p.x, p.y)[2];
  EXPECT_NEAR(moved.x, low.x, 1e-9);
  EXPECT_NEAR(moved.y, low.y, 1e-9);
}

TEST(AliveEntry, EveryShippedEntryIsValidAndEndsAtRest) {
  int entries = 0;
  for (int pack = 1; pack <= 3; ++pack) {
    for (int n = 1; n <= 12; ++n) {
      std::string error;
      const auto l = loadLayout(std::filesystem::path(APP_ASSETS_DIR) / layoutRelPath(pack, n), &error);
      // All 36 layouts must load. One that cannot be read stops the test here, before it is
      // dereferenced.
      ASSERT_TRUE(l) << error;
      // The entry is optional, so a level without one is skipped and not counted.
      if (!l->alive) continue;
      ++entries;
      const auto problems = validateAlive(*l);
      EXPECT_TRUE(problems.empty()) << "pack " << pack << " level " << n << ": " << problems.front();
      const double end = aliveDuration(*l->alive);
      for (int k = 1; k <= 7; ++k) {
        const Target& t = l->targets[static_cast<size_t>(k - 1)];
        EXPECT_EQ(alivePose(*l, *l->alive, k, end), (Pose{t.x, t.y, static_cast<double>(t.rotation)}))
            << "pack " << pack << " level " << n << " shape" << k;
      }
    }
  }
  // The count goes into the test report only. No number is expected, since levels may come without
  // an entry.
  RecordProperty("levels_with_alive", entries);
}
