// SPDX-License-Identifier: MIT
// The app record: defaults, JSON round trip, upgrades of older layouts, lenient reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/database.h"
#include "app/record.h"

using app::AppRecord;
using app::Database;
using nlohmann::json;

namespace {
// Follows the app record between its two forms, the AppRecord struct and the JSON that is saved.
// Database builds the default record with init() and brings older JSON up to date in place with
// update(); recordToJson and recordFromJson convert between the forms, the latter replacing bad
// values with defaults. The upgrade has to run before the reading, because the reader's defaults
// would otherwise cover up what an old layout lacks. The fixed time lets tests compare date fields
// exactly, and the 360 given to Database ends up as the record's version.
const std::string kNow = "23/12/2025/10/0/0";

// The JSON is taken by value because update() edits it in place; the caller's copy stays as it
// was.
AppRecord load(json j) {
  Database db(kNow, 360);
  db.update(j, kNow);
  return app::recordFromJson(j);
}
}  // namespace

TEST(Record, DefaultsAreThoseOfAFreshInstall) {
  Database db(kNow, 360);
  const AppRecord r = db.init();
  EXPECT_EQ(r.volume, 1);
  EXPECT_EQ(r.GameCompleted, std::vector<int>(36, 0));
  EXPECT_EQ(r.currentGame, 1);
  EXPECT_FALSE(r.GameType);
  EXPECT_EQ(r.levelRate, 6);
  EXPECT_EQ(r.version, 360);
  EXPECT_EQ(r.applastopened, kNow);
  for (const char* kind : app::kSlotKinds) {
    ASSERT_EQ(r.custom.at(kind).size(), 16u) << kind;
    // slot() counts from 1. Slots 12 and 13 are the border between the filled slots that come with
    // the app and the empty ones kept in the documents folder.
    EXPECT_EQ(*r.slot(kind, 12), (app::Slot{std::string(kind) + "12", true, "Resource"}));
    EXPECT_EQ(*r.slot(kind, 13), (app::Slot{std::string(kind) + "13", false, "Document"}));
  }
  EXPECT_FALSE(recordToJson(r).contains("GameType")) << "an absent rule is simply missing";
}

TEST(Record, RoundTripKeepsEveryField) {
  Database db(kNow, 360);
  AppRecord r = db.init();
  // The values set here differ from the defaults, so a field dropped on the way out or back would
  // show up in the comparison at the end.
  r.volume = 0;
  r.GameCompleted[4] = 1;
  r.GameCompletedTime[4] = 83;
  r.currentGame = 17;
  r.currentGameView = 3;
  r.GameType = "hard";
  r.appLaunched = 9;
  r.appRated = true;
  r.appCrosspromo = true;
  r.gallery = {{"Tangram_1.png", 0}, {"Tangram_7.png", 12}};
  r.ssalert = r.galleryhint = true;
  r.fullAdDisplayDayInitial = true;
  r.gamelevelpageshow = 2;
  r.slot("bg", 14)->filled = true;
  // A member that this version does not know must survive the trip as well, so saving does not
  // strip it from the file.
  r.extra["futureField"] = {1, 2};
  // load() runs the upgrade too, so this also shows that the upgrade leaves a current record
  // alone.
  const AppRecord back = load(recordToJson(r));
  EXPECT_EQ(back, r);
}

TEST(Record, VolumeIsWrittenAsAnIntegerAndReadInEitherForm) {
  Database db(kNow, 360);
  AppRecord r = db.init();
  for (double v : {0.0, 1.0}) {
    r.volume = v;
    const json j = recordToJson(r);
    ASSERT_TRUE(j["volume"].is_number_integer()) << j["volume"].dump();
    EXPECT_EQ(j["volume"].get<int>(), static_cast<int>(v));
    // Looks at the text itself: a volume kept as a floating-point number would be written as 1.0.
    EXPECT_EQ(j.dump().find("\"volume\":" + std::to_string(static_cast<int>(v)) + ".0"), std::string::npos);
  }
  for (const char* text : {"0", "0.0", "1", "1.0"}) {
    json j = recordToJson(db.init());
    // Parsing the text keeps the difference between 1 and 1.0, which become an integer and a
    // floating-point JSON number.
    j["volume"] = json::parse(text);
    EXPECT_EQ(load(j).volume, text[0] == '0' ? 0 : 1) << text;
  }
}

// Each case starts from values that differ from what its upgrade step writes and checks the
// upgraded JSON itself, so that a missing step cannot hide behind the reader's defaults.
TEST(Record, UpgradesOlderLayouts) {
  Database db(kNow, 360);
  const json base = recordToJson(db.init());
  // The slot layout of a new record, kept for the cases where the upgrade has to replace the old
  // slots completely.
  const json freshSlots = base["custom"];
  // One older layout: make turns a current record into it, and check looks at the JSON after the
  // upgrade.
  struct Case {
    const char* what;
    std::function<void(json&)> make;
    std::function<void(const json&)> check;
    bool writes = true;  // the upgrade changes something
  };
  const Case cases[] = {
      {"no launch counter: counters and a fresh 16-slot layout",
       [](json& j) {
         j.erase("appLaunched");
         j["appRated"] = true;
         j["levelRate"] = 2;
         // Index 13 is slot 14 and element 1 its filled flag. Marking it filled makes the layout
         // differ from the fresh one, so the comparison below shows a real replacement.
         j["custom"]["bg"][13][1] = true;
       },
       [&](const json& u) {
         EXPECT_EQ(u["appLaunched"], 0);
         EXPECT_EQ(u["appRated"], false);
         EXPECT_EQ(u["levelRate"], 6);
         EXPECT_EQ(u["custom"], freshSlots);
       }},
      {"8 slots per kind: the fresh 16-slot layout replaces them",
       [](json& j) {
         for (const char* k : app::kSlotKinds)
           j["custom"][k] = json(std::vector<json>(8, json::array({"x", false, "Document"})));
       },
       [&](const json& u) { EXPECT_EQ(u["custom"], freshSlots); }},
      {"one pack only: levels 13-36 appear unsolved, the first twelve are kept",
       [](json& j) {
         // Twelve solved games and no times must become twelve ones followed by 24 zeros, and 36
         // times of zero.
         j["GameCompleted"] = json(std::vector<int>(12, 1));
         j.erase("GameCompletedTime");
       },
       [](const json& u) {
         std::vector<int> solved(36, 0);
         std::fill(solved.begin(), solved.begin() + 12, 1);
         EXPECT_EQ(u["GameCompleted"], json(solved));
         EXPECT_EQ(u["GameCompletedTime"], json(std::vector<int>(36, 0)));
       }},
      {"old version", [](json& j) { j["version"] = 330; }, [](const json& u) { EXPECT_EQ(u["version"], 360); }},
      {"newer version kept", [](json& j) { j["version"] = 400; },
       [](const json& u) { EXPECT_EQ(u["version"], 400); }, false},
      {"no schedule fields",
       [](json& j) {
         j.erase("applastopened");
         // The field stays present, but as true, so the false checked below has to be written by
         // the upgrade.
         j["fullAdDisplayDay"] = {{"initial", true}};
         j.erase("gamelevelpageshow");
       },
       [](const json& u) {
         EXPECT_EQ(u["applastopened"], kNow);
         EXPECT_EQ(u["fullAdDisplayDay"], (json{{"initial", false}}));
         EXPECT_EQ(u["gamelevelpageshow"], 0);
       }},
      {"no volume, gallery or flags",
       [](json& j) {
         for (const char* k : {"volume", "gallery", "ssalert", "galleryhint", "appCrosspromo"}) j.erase(k);
       },
       [](const json& u) {
         EXPECT_EQ(u["volume"], 1);
         EXPECT_EQ(u["gallery"], json::array());
         EXPECT_EQ(u["ssalert"], false);
         EXPECT_EQ(u["galleryhint"], false);
         EXPECT_EQ(u["appCrosspromo"], false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from its own copy, so what one case removes is not missing in the next.
    json j = base;
    c.make(j);
    // What a case leaves must differ from what the upgrade writes, or the case proves nothing.
    const json before = j;
    // A true result does not mean that something changed: the case with the newer version expects
    // true as well. Whether anything was written is checked separately, by comparing with the
    // copy.
    ASSERT_TRUE(db.update(j, kNow));
    if (c.writes) {
      EXPECT_NE(j, before) << "the upgrade wrote nothing";
    }
    c.check(j);
    // The upgraded JSON must also be readable as a record; its values were already checked in the
    // JSON itself.
    EXPECT_NO_FATAL_FAILURE((void)app::recordFromJson(j));
  }
}

// Records that already hold every field are left exactly as they are.
TEST(Record, AnUpToDateRecordIsNotTouchedByTheUpgrade) {
  Database db(kNow, 360);
  AppRecord r = db.init();
  // Index 20 lies beyond the first twelve games, in the part that the one-pack upgrade fills with
  // zeros. It must stay solved here.
  r.GameCompleted[20] = 1;
  r.ssalert = true;
  r.gallery = {{"Tangram_4.png", 3}};
  json j = recordToJson(r);
  const json before = j;
  db.update(j, kNow);
  EXPECT_EQ(j, before);
}

TEST(Record, BadFieldsKeepTheirDefaultsAndTheRestIsKept) {
  json j = recordToJson(Database(kNow, 360).init());
  // There are 36 games, so 99 is out of range and the default 1 is used.
  j["currentGame"] = 99;
  j["currentGameView"] = "lots";
  j["GameType"] = "impossible";
  j["volume"] = 7;
  j["GameCompleted"] = json(std::vector<int>(5000, 1));
  // Times are judged one by one: the negative entry becomes 0 while its neighbour 42 is kept.
  j["GameCompletedTime"][0] = -5;
  j["GameCompletedTime"][1] = 42;
  // Of these five entries one remains. The path is refused, the repeated name counts once, 99 is
  // refused although its file name is fine, and 17 is not a pair.
  j["gallery"] = json::array({json::array({"Tangram_3.png", 2}), json::array({"../../secret.txt", 0}),
                              json::array({"Tangram_3.png", 1}), json::array({"Tangram_4.png", 99}), 17});
  j["custom"]["par"] = "nope";
  // A good slot among broken ones: index 13 is slot 14, and its filled flag has to come through.
  j["custom"]["bg"][13] = json::array({"bg14", true, "Document"});
  j["custom"]["bg"][2] = json::array({1, 2});
  j["appRated"] = true;
  std::vector<std::string> problems;
  const AppRecord r = app::recordFromJson(j, &problems);
  EXPECT_EQ(r.currentGame, 1);
  EXPECT_EQ(r.currentGameView, 1);
  EXPECT_FALSE(r.GameType);
  EXPECT_EQ(r.volume, 1);
  EXPECT_EQ(r.solvedCount(), 36) << "the first 36 entries are read, the rest ignored";
  EXPECT_EQ(r.GameCompletedTime[0], 0);
  EXPECT_EQ(r.GameCompletedTime[1], 42);
  ASSERT_EQ(r.gallery.size(), 1u) << "unsafe, duplicate and malformed photo entries are left out";
  EXPECT_EQ(r.gallery[0].file, "Tangram_3.png");
  EXPECT_EQ(r.custom.at("par").size(), 16u);
  EXPECT_TRUE(r.slot("bg", 14)->filled);
  EXPECT_TRUE(r.slot("bg", 3)->filled) << "a malformed slot keeps its default";
  EXPECT_TRUE(r.appRated);
  // A lower bound, so the exact number of messages is left open; the point is that bad fields are
  // reported and not dropped silently.
  EXPECT_GE(problems.size(), 8u);
}

TEST(Record, NumbersBeyondAnyIntegerKeepTheirDefaults) {
  json j = recordToJson(Database(kNow, 360).init());
  j["version"] = 3.4e42;
  j["appLaunched"] = -1e300;
  // The largest unsigned 64-bit number. It is a valid JSON integer, but converted to a signed type
  // it would turn into -1, so the range must be checked first.
  j["levelRate"] = 18446744073709551615ull;
  // This one lies within 1 to 36 but is not whole. Cutting it to 2 would pick a game nobody chose,
  // so the default applies.
  j["currentGame"] = 2.5;
  std::vector<std::string> problems;
  const AppRecord r = app::recordFromJson(j, &problems);
  EXPECT_EQ(r.version, 360);
  EXPECT_EQ(r.appLaunched, 0);
  EXPECT_EQ(r.levelRate, 6);
  EXPECT_EQ(r.currentGame, 1);
  // Exactly one message for each of the four bad fields.
  EXPECT_EQ(problems.size(), 4u);
}

TEST(Record, NonObjectsGiveTheDefaultRecord) {
  for (const json& j : {json(nullptr), json(3), json("text"), json::array({1, 2})}) {
    const AppRecord r = app::recordFromJson(j);
    EXPECT_EQ(r.currentGame, 1);
    // Even the fallback record carries all four slot kinds, so looking up a slot in it works as in
    // any other.
    EXPECT_EQ(r.custom.size(), 4u);
  }
}

TEST(Record, GalleryFileNames) {
  for (const char* ok : {"Tangram_1.png", "Tangram_1766448000.png"}) EXPECT_TRUE(app::isGalleryFileName(ok)) << ok;
  // The whole name has to match, so there is something wrong in each of these: no digits, lower
  // case, another extension, a path before or after, a letter behind the digits, or nothing at
  // all.
  for (const char* bad : {"Tangram_.png", "tangram_1.png", "Tangram_1.jpg", "../Tangram_1.png", "Tangram_1.png/x",
                          "Tangram_1a.png", ""})
    EXPECT_FALSE(app::isGalleryFileName(bad)) << bad;
  // Names are capped at 64 characters: "Tangram_" + 52 digits + ".png" is the longest.
  const std::string longest = "Tangram_" + std::string(52, '7') + ".png";
  ASSERT_EQ(longest.size(), 64u);
  EXPECT_TRUE(app::isGalleryFileName(longest));
  // One digit more makes 65 characters, the first length that is refused.
  EXPECT_FALSE(app::isGalleryFileName("Tangram_" + std::string(53, '7') + ".png"));
  EXPECT_FALSE(app::isGalleryFileName("Tangram_" + std::string(4000, '1') + ".png"));
}
