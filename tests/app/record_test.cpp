// SPDX-License-Identifier: MIT
// The app record: defaults, JSON round trip, upgrades of older layouts, lenient reading.
#include <gtest/gtest.h>

#include "app/database.h"
#include "app/record.h"

using app::AppRecord;
using app::Database;
using nlohmann::json;

namespace {
const std::string kNow = "23/12/2025/10/0/0";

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
    EXPECT_EQ(*r.slot(kind, 12), (app::Slot{std::string(kind) + "12", true, "Resource"}));
    EXPECT_EQ(*r.slot(kind, 13), (app::Slot{std::string(kind) + "13", false, "Document"}));
  }
  EXPECT_FALSE(recordToJson(r).contains("GameType")) << "an absent rule is simply missing";
}

TEST(Record, RoundTripKeepsEveryField) {
  Database db(kNow, 360);
  AppRecord r = db.init();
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
  r.extra["futureField"] = {1, 2};
  const AppRecord back = load(recordToJson(r));
  EXPECT_EQ(back, r);
}

TEST(Record, UpgradesOlderLayouts) {
  Database db(kNow, 360);
  json base = recordToJson(db.init());
  struct Case {
    const char* what;
    std::function<void(json&)> make;
    std::function<void(const AppRecord&)> check;
  };
  const Case cases[] = {
      {"no launch counter: counters and a fresh 16-slot layout",
       [](json& j) {
         j.erase("appLaunched");
         j["levelRate"] = 2;
         j["custom"]["bg"][13][1] = true;
       },
       [](const AppRecord& r) {
         EXPECT_EQ(r.appLaunched, 0);
         EXPECT_EQ(r.levelRate, 6);
         EXPECT_FALSE(r.slot("bg", 14)->filled);
       }},
      {"8 slots per kind",
       [](json& j) {
         for (const char* k : app::kSlotKinds) j["custom"][k] = json(std::vector<json>(8, json::array({"x", true, "Document"})));
       },
       [](const AppRecord& r) {
         for (const char* k : app::kSlotKinds) {
           EXPECT_TRUE(r.slot(k, 12)->filled);
           EXPECT_EQ(r.slot(k, 12)->origin, "Resource");
           EXPECT_FALSE(r.slot(k, 13)->filled);
         }
       }},
      {"one pack only",
       [](json& j) {
         j["GameCompleted"] = json(std::vector<int>(12, 1));
         j.erase("GameCompletedTime");
       },
       [](const AppRecord& r) {
         EXPECT_EQ(r.solvedCount(), 12);
         EXPECT_EQ(r.GameCompleted[12], 0);
         EXPECT_EQ(r.GameCompletedTime, std::vector<int>(36, 0));
       }},
      {"old version", [](json& j) { j["version"] = 330; }, [](const AppRecord& r) { EXPECT_EQ(r.version, 360); }},
      {"newer version kept", [](json& j) { j["version"] = 400; }, [](const AppRecord& r) { EXPECT_EQ(r.version, 400); }},
      {"no schedule fields",
       [](json& j) {
         j.erase("applastopened");
         j["fullAdDisplayDay"] = {{"initial", true}};
         j.erase("gamelevelpageshow");
       },
       [](const AppRecord& r) {
         EXPECT_EQ(r.applastopened, kNow);
         EXPECT_FALSE(r.fullAdDisplayDayInitial);
         EXPECT_EQ(r.gamelevelpageshow, 0);
       }},
      {"no volume, gallery or flags",
       [](json& j) {
         for (const char* k : {"volume", "gallery", "ssalert", "galleryhint", "appCrosspromo"}) j.erase(k);
       },
       [](const AppRecord& r) {
         EXPECT_EQ(r.volume, 1);
         EXPECT_TRUE(r.gallery.empty());
         EXPECT_FALSE(r.appCrosspromo);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json j = base;
    c.make(j);
    c.check(load(j));
  }
}

TEST(Record, BadFieldsKeepTheirDefaultsAndTheRestIsKept) {
  json j = recordToJson(Database(kNow, 360).init());
  j["currentGame"] = 99;
  j["currentGameView"] = "lots";
  j["GameType"] = "impossible";
  j["volume"] = 7;
  j["GameCompleted"] = json(std::vector<int>(5000, 1));
  j["GameCompletedTime"][0] = -5;
  j["GameCompletedTime"][1] = 42;
  j["gallery"] = json::array({json::array({"Tangram_3.png", 2}), json::array({"../../secret.txt", 0}),
                              json::array({"Tangram_3.png", 1}), json::array({"Tangram_4.png", 99}), 17});
  j["custom"]["par"] = "nope";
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
  EXPECT_GE(problems.size(), 8u);
}

TEST(Record, NumbersBeyondAnyIntegerKeepTheirDefaults) {
  json j = recordToJson(Database(kNow, 360).init());
  j["version"] = 3.4e42;
  j["appLaunched"] = -1e300;
  j["levelRate"] = 18446744073709551615ull;
  j["currentGame"] = 2.5;
  std::vector<std::string> problems;
  const AppRecord r = app::recordFromJson(j, &problems);
  EXPECT_EQ(r.version, 360);
  EXPECT_EQ(r.appLaunched, 0);
  EXPECT_EQ(r.levelRate, 6);
  EXPECT_EQ(r.currentGame, 1);
  EXPECT_EQ(problems.size(), 4u);
}

TEST(Record, NonObjectsGiveTheDefaultRecord) {
  for (const json& j : {json(nullptr), json(3), json("text"), json::array({1, 2})}) {
    const AppRecord r = app::recordFromJson(j);
    EXPECT_EQ(r.currentGame, 1);
    EXPECT_EQ(r.custom.size(), 4u);
  }
}

TEST(Record, GalleryFileNames) {
  for (const char* ok : {"Tangram_1.png", "Tangram_1766448000.png"}) EXPECT_TRUE(app::isGalleryFileName(ok)) << ok;
  for (const char* bad : {"Tangram_.png", "tangram_1.png", "Tangram_1.jpg", "../Tangram_1.png", "Tangram_1.png/x",
                          "Tangram_1a.png", ""})
    EXPECT_FALSE(app::isGalleryFileName(bad)) << bad;
}
