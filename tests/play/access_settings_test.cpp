// SPDX-License-Identifier: MIT
// Play settings: stored as record members of their own, off by default; patterned pieces
// swap in the patterned pictures of pieces, thumbnails and outlines, and play as before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/record.h"
#include "engine/display/image.h"
#include "play/access_settings.h"
#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

// A null node and a node that is no Image both fail the cast and give an empty string, so a
// picture test then fails on the name instead of crashing. A path without a slash comes back
// whole, because npos + 1 wraps to 0.
std::string fileOf(const engine::display::Node* n) {
  auto* img = dynamic_cast<const engine::display::Image*>(n);
  if (!img) return {};
  const std::string& path = img->path();
  return path.substr(path.find_last_of('/') + 1);
}

TEST(PlaySettings, AreOffInANewRecordAndReadLeniently) {
  const app::AppRecord fresh;
  EXPECT_EQ(play::playSettings(fresh), play::PlaySettings{});
  EXPECT_FALSE(play::playSettings(fresh).patternedPieces);
  struct Case {
    nlohmann::json value;
    bool on;
  };
  // Only a JSON true switches the setting on. The number 1 and the text "yes" are not converted:
  // they read as off, and loading such a file must not fail.
  const Case cases[] = {{true, true}, {false, false}, {1, false}, {"yes", false}, {nullptr, false}};
  for (const Case& c : cases) {
    nlohmann::json file = app::recordToJson(fresh);
    file[play::kPatternedPiecesMember] = c.value;
    EXPECT_EQ(play::playSettings(app::recordFromJson(file)).patternedPieces, c.on) << c.value.dump();
  }
}

TEST(PlaySettings, TapToPlaceStartsOffAndSpokenNamesOnAndAnythingButABooleanKeepsTheDefault) {
  const app::AppRecord fresh;
  EXPECT_FALSE(play::playSettings(fresh).tapToPlace);
  EXPECT_TRUE(play::playSettings(fresh).spokenNames);
  struct Case {
    nlohmann::json value;
    bool tap, names;
  };
  // The two settings have opposite defaults, so a value that is no boolean must give tap false and
  // names true. The text "false" is the telling row: spoken names stay on, while a real false
  // turns them off.
  const Case cases[] = {{true, true, true}, {false, false, false}, {1, false, true},
                        {"false", false, true}, {nullptr, false, true}, {nlohmann::json::array(), false, true}};
  for (const Case& c : cases) {
    nlohmann::json file = app::recordToJson(fresh);
    // Both members get the same value, so one load shows that each falls back to its own default
    // and not to a shared one.
    file[play::kTapToPlaceMember] = c.value;
    file[play::kSpokenNamesMember] = c.value;
    const play::PlaySettings s = play::playSettings(app::recordFromJson(file));
    EXPECT_EQ(s.tapToPlace, c.tap) << c.value.dump();
    EXPECT_EQ(s.spokenNames, c.names) << c.value.dump();
  }
  // Written and read back through the save file, beside the other switches.
  app::AppRecord r;
  // Each switch is set to the opposite of its default. Had the save dropped a member, the default
  // would come back and the checks below would fail.
  play::setTapToPlace(r, true);
  play::setSpokenNames(r, false);
  const nlohmann::json saved = app::recordToJson(r);
  EXPECT_EQ(saved[play::kTapToPlaceMember], true);
  EXPECT_EQ(saved[play::kSpokenNamesMember], false);
  const play::PlaySettings back = play::playSettings(app::recordFromJson(saved));
  EXPECT_TRUE(back.tapToPlace);
  EXPECT_FALSE(back.spokenNames);
  EXPECT_FALSE(back.patternedPieces);
}

TEST(PlaySettings, AreRecordMembersOfTheirOwnThatSurviveASaveAndKeepOtherMembers) {
  nlohmann::json file = app::recordToJson(app::AppRecord{});
  // A member this code does not know must come through loading, a change of setting and saving
  // unaltered.
  file["fromANewerVersion"] = {1, 2, 3};
  app::AppRecord r = app::recordFromJson(file);
  play::setPatternedPieces(r, true);
  const nlohmann::json saved = app::recordToJson(r);
  EXPECT_EQ(saved[play::kPatternedPiecesMember], true);
  EXPECT_EQ(saved["fromANewerVersion"], nlohmann::json({1, 2, 3}));
  EXPECT_TRUE(play::playSettings(app::recordFromJson(saved)).patternedPieces);
  // Switching off goes through a second save and load, so a true left over from the first setting
  // would be caught.
  play::setPatternedPieces(r, false);
  EXPECT_FALSE(play::playSettings(app::recordFromJson(app::recordToJson(r))).patternedPieces);
}

TEST(PatternedPieces, OffTheSceneShowsThePlainPictures) {
  PlayFixture p;
  p.open(1);
  EXPECT_EQ(fileOf(&p.piece(1)), "image_11.png");
  EXPECT_EQ(fileOf(p.target(2).image.get()), "shape1.png");
  // Thumbnails are indexed from 0, so index 6 belongs to piece 7.
  EXPECT_EQ(fileOf(p.visit().ui.kwkbtn[6].get()), "image_7.png");
}

TEST(PatternedPieces, OnEveryPieceThumbnailAndOutlineShowsItsPatternAndTheLevelStillSolves) {
  PlayFixture p;
  // The setting is in the record before the level opens, so the scene is built with it already on.
  play::setPatternedPieces(p.app().db(), true);
  p.open(14);
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    // For k = 3 the names are pattern_image_13.png for the piece, pattern_image_3.png for its
    // thumbnail and pattern_target3.png for the outline. The extra 1 tells a piece's picture from
    // a thumbnail's.
    const std::string n = std::to_string(k);
    EXPECT_EQ(fileOf(&p.piece(k)), "pattern_image_1" + n + ".png");
    EXPECT_EQ(fileOf(p.visit().ui.kwkbtn[static_cast<size_t>(k - 1)].get()), "pattern_image_" + n + ".png");
    EXPECT_EQ(fileOf(p.target(k).image.get()), "pattern_target" + n + ".png");
  }
  // Same sizes as the plain pictures, so dropping and snapping are unchanged.
  EXPECT_EQ(p.piece(6).width(), 199);
  EXPECT_EQ(p.target(1).image->width(), 142);
  p.solveAll();
  for (const auto& piece : p.visit().piece) EXPECT_TRUE(piece.isPlaced) << piece.myName;
}

}  // namespace
