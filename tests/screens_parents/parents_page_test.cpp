// SPDX-License-Identifier: MIT
// Parents page: layout, music switch, links with their events and sounds, home, leaving.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "play/access_settings.h"
#include "tests/screens_parents/parents_fixture.h"

using parents_test::Counts;
using testing_support::AppFixture;

namespace {

struct PageFixture {
  Counts counts;
  AppFixture f;
  screens::ParentsPage* page = nullptr;
  explicit PageFixture(int width = 1024) : f(parents_test::pageOptions(&counts, width)) {
    f.start();
    page = parents_test::openPage(f);
  }
  engine::core::Bounds bounds(const std::string& name) {
    auto* n = f.find(name);
    EXPECT_NE(n, nullptr) << name;
    return n ? n->contentBounds() : engine::core::Bounds{};
  }
};

class ParentsLayout : public ::testing::TestWithParam<int> {};

TEST_P(ParentsLayout, PicturesHaveTheirSizesAndPlacesOnEveryWidth) {
  PageFixture p(GetParam());
  ASSERT_NE(p.page, nullptr);
  const double s = p.f->_gbl.scaleX;
  const auto vis = p.f->engine().stage().visible();
  const auto bg = p.bounds("background");
  EXPECT_NEAR(bg.width(), 1024 * s, 1e-6);
  EXPECT_NEAR(bg.height(), 768, 1e-6);
  EXPECT_EQ(dynamic_cast<engine::display::Image*>(p.f.find("background"))->fit(), engine::render::Fit::Cover);

  const auto b1 = p.bounds("banner1"), b2 = p.bounds("banner2");
  EXPECT_NEAR(b1.width(), 458 * s, 1e-6);
  EXPECT_NEAR(b1.height(), 508, 1e-6);
  EXPECT_NEAR(b2.xMin - b1.xMax, 32 * s, 1e-6);  // the two are 32 x scaleX apart
  EXPECT_NEAR((b1.xMin + b2.xMax) / 2, 512, 1e-6);

  const auto rate = p.bounds("rateapp"), contest = p.bounds("contest"), music = p.bounds("musicoff");
  for (const auto& b : {rate, contest, music}) {
    EXPECT_NEAR(b.width(), 247 * s, 1e-6);
    EXPECT_NEAR(b.height(), 75, 1e-6);
    EXPECT_GT(b.yMin, b1.yMax);  // the bottom row, under the promotions
    EXPECT_LE(b.yMax, 768);
  }
  EXPECT_LT(rate.xMax, contest.xMin);
  EXPECT_LT(contest.xMax, music.xMin);

  const auto home = p.bounds("kwkhomebtn");
  EXPECT_NEAR(home.width(), 86, 1e-6);
  EXPECT_NEAR(home.height(), 77, 1e-6);
  EXPECT_LE(home.xMax, vis.xMax);
  EXPECT_GT(home.xMin, vis.xMax - 120);  // the top right corner of what is seen
  EXPECT_LT(home.yMin, 40);
  EXPECT_LT(home.yMax, b2.yMin);  // never under a promotion's finger
}

INSTANTIATE_TEST_SUITE_P(Parents, ParentsLayout, ::testing::Values(1024, 1366));

TEST(Parents, EnteringHidesAdsAndReportsTheScreen) {
  PageFixture p;
  EXPECT_GE(p.f.ad->count("hide"), 1);
  ASSERT_FALSE(p.f->analytics().scenes().empty());
  EXPECT_EQ(p.f->analytics().scenes().back(), "Parents");
}

TEST(Parents, MusicSwitchSilencesChannelOneAtOnceAndIsRememberedOnReentry) {
  PageFixture p;
  auto& audio = p.f->audio();
  EXPECT_EQ(p.f->db().volume, 1);
  EXPECT_NE(p.f.find("musicoff"), nullptr);  // music on: the button that turns it off
  EXPECT_EQ(p.f.find("musicon"), nullptr);

  p.f.tapOn("musicoff");
  EXPECT_EQ(p.f->db().volume, 0);
  EXPECT_DOUBLE_EQ(audio.volume(1), 0);
  EXPECT_EQ(p.f.find("musicoff"), nullptr);
  EXPECT_NE(p.f.find("musicon"), nullptr);
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "Music Off", "click"));

  // The setting reaches the save file with the record's save.
  p.f->engine().emitAppEvent(engine::runtime::AppEvent::Suspend);
  {
    std::ifstream in(p.f.documents() / "Vozavovu.json");
    EXPECT_EQ(nlohmann::json::parse(in)["db"]["volume"], 0);
  }

  parents_test::leavePage(p.f);
  parents_test::openPage(p.f);
  EXPECT_NE(p.f.find("musicon"), nullptr);  // music off: the button that turns it on
  EXPECT_EQ(p.f.find("musicoff"), nullptr);

  p.f.tapOn("musicon");
  EXPECT_EQ(p.f->db().volume, 1);
  EXPECT_DOUBLE_EQ(audio.volume(1), 1);
  EXPECT_NE(p.f.find("musicoff"), nullptr);
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "Music On", "click"));
}

struct LinkCase {
  const char* control;
  const char* action;
  const char* url;
};

class ParentsLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ParentsLink, TapSoundsOnChannelTwoPostsItsEventAndOpensItsPage) {
  const LinkCase c = GetParam();
  PageFixture p;
  const auto at = p.bounds(c.control).center();
  p.f.down(at.x, at.y);
  EXPECT_NE(p.f->audio().soundOn(2).path().find("sfx_blink.mp3"), std::string::npos);
  EXPECT_TRUE(p.f.urls->requested().empty());  // nothing happens before the finger lifts
  p.f.wait(50);
  p.f.up(at.x, at.y);
  p.f.frames();
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", c.action, "click"));
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{c.url});
  EXPECT_EQ(p.f->engine().scenes().currentName(), app::scenes::kMoreApp);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, ParentsLink,
    ::testing::Values(LinkCase{"contest", "Contest", "https://maker.example/contest.html"},
                      LinkCase{"rateapp", "Rate App", "https://store.example/app"},
                      LinkCase{"banner1", "Banner 1", "https://maker.example/more1_local.html"},
                      LinkCase{"banner2", "Banner 2", "https://maker.example/more2_local.html"}));

TEST(Parents, SlidingOffAControlBeforeLiftingDoesNothing) {
  PageFixture p;
  const auto at = p.bounds("contest").center();
  p.f.down(at.x, at.y);
  p.f.move(at.x, at.y - 200);
  p.f.up(at.x, at.y - 200);
  p.f.frames();
  EXPECT_TRUE(p.f.urls->requested().empty());
}

TEST(Parents, OnlyWebAddressesLeaveTheApp) {
  Counts counts;
  auto o = parents_test::pageOptions(&counts);
  o.settings["contestUrl"] = "file:///etc/passwd";
  AppFixture f(o);
  f.start();
  parents_test::openPage(f);
  f.tapOn("contest");
  EXPECT_TRUE(f.urls->requested().empty());
  EXPECT_TRUE(parents_test::logHas(f.log, "Not opened"));
}

TEST(Parents, HomeSoundsOnChannelThreeAndLeadsToTheMenuAfterThePageDelay) {
  PageFixture p;
  const auto at = p.bounds("kwkhomebtn").center();
  p.f.down(at.x, at.y);
  EXPECT_NE(p.f->audio().soundOn(3).path().find("sfx_home.mp3"), std::string::npos);
  p.f.up(at.x, at.y);
  p.f.tapOn("kwkhomebtn");  // a second press does not queue a second page change
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "To Main Menu", "click"));
  p.f.wait(200);
  EXPECT_EQ(p.f->engine().scenes().currentName(), app::scenes::kMoreApp);
  p.f.wait(700);  // the page delay, then 250 ms from the right
  EXPECT_EQ(p.f->engine().scenes().currentName(), app::scenes::kMenu);
  p.f.wait(1000);
  EXPECT_EQ(p.counts.menu, 1);
}

TEST(Parents, LeavingStopsItsSoundsAndEverythingStashed) {
  PageFixture p;
  p.f.down(p.bounds("contest").center().x, p.bounds("contest").center().y);
  ASSERT_TRUE(p.f->audio().isPlaying(2));
  p.f->engine().input().cancelAll();
  bool fired = false;
  p.f->_gbl.timerStash.set("probe", p.f->engine().timers().performWithDelay(500, [&](const auto&) { fired = true; }));
  parents_test::leavePage(p.f);
  EXPECT_FALSE(p.f->audio().isPlaying(2));
  EXPECT_FALSE(p.f->audio().isPlaying(3));
  p.f.wait(1000);
  EXPECT_FALSE(fired);
}

}  // namespace

TEST(Parents, PatternsSwitchIsStoredInTheRecordAndShownOnReentry) {
  PageFixture p;
  EXPECT_FALSE(play::playSettings(p.f->db()).patternedPieces);
  EXPECT_NE(p.f.find("patternson"), nullptr);  // off in a new record: the button that turns it on
  EXPECT_EQ(p.f.find("patternsoff"), nullptr);
  const auto at = p.bounds("patternson");
  EXPECT_NEAR(at.width(), 247, 1e-6);
  EXPECT_LT(at.yMax, p.bounds("banner1").yMin);  // above the promotions, off the children's row
  EXPECT_LT(p.bounds("printpuzzle").xMax, at.xMin);
  EXPECT_LT(at.xMax, p.bounds("kwkhomebtn").xMin);

  p.f.tapOn("patternson");
  EXPECT_TRUE(play::playSettings(p.f->db()).patternedPieces);
  EXPECT_NE(p.f.find("patternsoff"), nullptr);
  EXPECT_EQ(p.f.find("patternson"), nullptr);
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "Patterns On", "click"));
  EXPECT_TRUE(p.f.urls->opened().empty());  // a setting, not a way out: no gate, no page

  p.f->engine().emitAppEvent(engine::runtime::AppEvent::Suspend);
  {
    std::ifstream in(p.f.documents() / "Vozavovu.json");
    EXPECT_EQ(nlohmann::json::parse(in)["db"][play::kPatternedPiecesMember], true);
  }
  parents_test::leavePage(p.f);
  parents_test::openPage(p.f);
  EXPECT_NE(p.f.find("patternsoff"), nullptr);
  p.f.tapOn("patternsoff");
  EXPECT_FALSE(play::playSettings(p.f->db()).patternedPieces);
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "Patterns Off", "click"));
}

TEST(Parents, CalmSwitchIsStoredInTheRecordBesideThePatternsSwitch) {
  PageFixture p;
  EXPECT_NE(p.f.find("calmon"), nullptr);
  EXPECT_EQ(p.f.find("calmoff"), nullptr);
  const auto calm = p.bounds("calmon");
  EXPECT_LT(p.bounds("patternson").xMax, calm.xMin);
  EXPECT_LT(calm.xMax, p.bounds("kwkhomebtn").xMin);
  p.f.tapOn("calmon");
  EXPECT_TRUE(play::playSettings(p.f->db()).calmMode);
  EXPECT_FALSE(play::playSettings(p.f->db()).patternedPieces);
  EXPECT_NE(p.f.find("calmoff"), nullptr);
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "Calm On", "click"));
  p.f.tapOn("calmoff");
  EXPECT_FALSE(play::playSettings(p.f->db()).calmMode);
}

TEST(Parents, TapToPlaceAndPieceNamesSwitchesSitUnderTheOtherSettingsAndAreStored) {
  PageFixture p;
  // Off and on in a new record: the buttons that turn them the other way.
  EXPECT_NE(p.f.find("tapon"), nullptr);
  EXPECT_EQ(p.f.find("tapoff"), nullptr);
  EXPECT_NE(p.f.find("namesoff"), nullptr);
  EXPECT_EQ(p.f.find("nameson"), nullptr);
  const auto tap = p.bounds("tapon"), names = p.bounds("namesoff");
  EXPECT_LT(p.bounds("patternson").yMax, tap.yMin);
  EXPECT_LT(p.bounds("calmon").yMax, names.yMin);
  EXPECT_LT(tap.xMax, names.xMin);
  EXPECT_LE(names.yMax, p.bounds("banner1").yMin);  // above the promotions
  EXPECT_LT(p.bounds("printpuzzle").xMax, tap.xMin);
  EXPECT_LT(names.xMax, p.bounds("kwkhomebtn").xMin);

  p.f.tapOn("tapon");
  p.f.tapOn("namesoff");
  EXPECT_TRUE(play::playSettings(p.f->db()).tapToPlace);
  EXPECT_FALSE(play::playSettings(p.f->db()).spokenNames);
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "Tap To Place On", "click"));
  EXPECT_TRUE(parents_test::hasEvent(p.f.app(), "Parents", "Piece Names Off", "click"));
  EXPECT_TRUE(p.f.urls->opened().empty());
  p.f->engine().emitAppEvent(engine::runtime::AppEvent::Suspend);
  {
    std::ifstream in(p.f.documents() / "Vozavovu.json");
    const auto db = nlohmann::json::parse(in)["db"];
    EXPECT_EQ(db[play::kTapToPlaceMember], true);
    EXPECT_EQ(db[play::kSpokenNamesMember], false);
  }
  parents_test::leavePage(p.f);
  parents_test::openPage(p.f);
  EXPECT_NE(p.f.find("tapoff"), nullptr);
  EXPECT_NE(p.f.find("nameson"), nullptr);
  p.f.tapOn("tapoff");
  p.f.tapOn("nameson");
  EXPECT_FALSE(play::playSettings(p.f->db()).tapToPlace);
  EXPECT_TRUE(play::playSettings(p.f->db()).spokenNames);
}
