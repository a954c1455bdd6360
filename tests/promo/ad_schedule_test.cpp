// SPDX-License-Identifier: MIT
// The level selection's interstitial schedule over visits and days.
#include <gtest/gtest.h>

#include "promo/ad_schedule.h"
#include "tests/promo/promo_fixture.h"

using namespace promo_test;

namespace {

struct Schedule {
  PromoFixture p;
  promo::AdSchedule schedule{p.f.app()};
  bool onPromoPanel = false;

  explicit Schedule(PromoOptions o = {}) : p(std::move(o)) { p.f.start(); }

  /// One opening of the level selection screen: the visit is counted, the check runs, and
  /// the screen stays long enough for a triggered interstitial. Returns how many showed.
  int visit(double stayMs = 600) {
    p.f->db().gamelevelpageshow += 1;
    p.admob->loaded = true;  // an interstitial is always ready to show in these tests
    const int before = p.admob->count("showInterstitial");
    schedule.check([this] { return onPromoPanel; });
    p.f.wait(stayMs);
    return p.admob->count("showInterstitial") - before;
  }
};

}  // namespace

TEST(AdSchedule, FirstInterstitialOnTheFifthDayThenEverySecondVisit) {
  Schedule s;
  const std::string created = s.p.f->db().applastopened;
  for (int day = 0; day < 5; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    EXPECT_EQ(s.visit(), 0);
    EXPECT_EQ(s.visit(), 0);
    s.p.f.calendar->advanceDays(1);
  }
  EXPECT_EQ(s.p.f->db().applastopened, created);
  EXPECT_EQ(s.visit(), 1) << "day difference 5";
  EXPECT_TRUE(s.p.f->db().fullAdDisplayDayInitial);
  EXPECT_EQ(s.p.f->db().applastopened, s.p.f->now());
  EXPECT_EQ(s.p.f->db().gamelevelpageshow, 0);
  EXPECT_TRUE(s.p.f.log.contains("Interstitial schedule: Init"));

  const int expected[] = {0, 1, 0, 1, 0, 1};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("visit " + std::to_string(i + 1) + " after the first");
    EXPECT_EQ(s.visit(), expected[i]);
  }
  EXPECT_TRUE(s.p.f.log.contains("Interstitial schedule: Continue"));
}

TEST(AdSchedule, FortyPercentNeverHitsTheWindowAgain) {
  Schedule s;
  ASSERT_TRUE(s.p.serveText("zizivove360.json", R"({"Admob-Call": 3, "Secondary Ad": ["kidsnet", "local"],
    "IntervalAd": {"initial": 5, "intervel": 5, "iniType": "day", "intType": "min", "adpercent": 40}})"));
  s.p.f.calendar->advanceDays(5);
  EXPECT_EQ(s.visit(), 1);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("visit " + std::to_string(i + 1));
    EXPECT_EQ(s.visit(), 0);
  }
  EXPECT_EQ(s.p.f->db().gamelevelpageshow, 10);
}

TEST(AdSchedule, LeavingWithinHalfASecondCancelsTheInterstitial) {
  Schedule s;
  s.p.f.calendar->advanceDays(6);
  const std::string last = s.p.f->db().applastopened;
  EXPECT_EQ(s.visit(200), 0);
  EXPECT_TRUE(s.schedule.pending());
  EXPECT_EQ(s.p.f->db().gamelevelpageshow, 0) << "already reset by the trigger";
  s.schedule.cancel();
  s.p.f.wait(1000);
  EXPECT_EQ(s.p.admob->count("showInterstitial"), 0);
  EXPECT_FALSE(s.p.f->db().fullAdDisplayDayInitial);
  EXPECT_EQ(s.p.f->db().applastopened, last);
  EXPECT_EQ(s.visit(), 1) << "the next visit tries again";
}

TEST(AdSchedule, PromoPanelAtTheMomentSuppressesTheInterstitial) {
  Schedule s;
  s.p.f.calendar->advanceDays(5);
  s.onPromoPanel = true;
  EXPECT_EQ(s.visit(), 0);
  EXPECT_FALSE(s.p.f->db().fullAdDisplayDayInitial);
  s.onPromoPanel = false;
  EXPECT_EQ(s.visit(), 1);
}

TEST(AdSchedule, TriggerPreloadsTheScheduleInterstitial) {
  Schedule s;
  s.p.f.calendar->advanceDays(5);
  s.p.f->db().gamelevelpageshow += 1;
  s.p.admob->calls.clear();
  s.schedule.check({});
  ASSERT_EQ(s.p.admob->count("load"), 1);
  EXPECT_EQ(s.p.admob->calls.back().request.unit, "unit-schedule");
}

TEST(AdSchedule, UnusableDatesAndRulesDoNothing) {
  struct Case {
    const char* name;
    std::string applastopened;
    std::string iniType, intType;
  };
  const Case cases[] = {
      {"no separators", "yesterday", "day", "min"},
      {"not six numbers", "1/2/x/4/5/6", "day", "min"},
      {"unknown first unit", "", "week", "min"},
      {"unknown interval unit", "", "day", "fortnight"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule s;
    s.p.f.calendar->advanceDays(30);
    if (!c.applastopened.empty()) s.p.f->db().applastopened = c.applastopened;
    s.p.f->orvel().fullAdDisplayDay.iniType = c.iniType;
    s.p.f->orvel().fullAdDisplayDay.intType = c.intType;
    EXPECT_EQ(s.visit(), 0);
    EXPECT_EQ(s.p.f->db().gamelevelpageshow, 1) << "no trigger";
  }
}

TEST(AdSchedule, DatesNoCalendarHasCountAsLongAgo) {
  for (const char* last : {"1/-2147483648/2000/1/1/1", "1/1/-2147483648/0/0/0", "99999999999999999999/1/2000/1/1/1",
                           "31/2/2026/0/0/0", "1/1/2026/24/0/0", "0/0/0/0/0/0"}) {
    SCOPED_TRACE(last);
    Schedule s;
    s.p.f->db().applastopened = last;
    EXPECT_EQ(s.visit(), 1) << "the first interstitial is due";
    EXPECT_EQ(s.p.f->db().applastopened, s.p.f->now()) << "and a real date is written again";
  }
}

TEST(AdSchedule, EndsWithTheScreenThatOwnsIt) {
  PromoFixture p;
  p.f.start();
  p.f.calendar->advanceDays(5);
  p.admob->loaded = true;
  {
    promo::AdSchedule s(p.f.app());
    s.check({});
  }
  p.f.wait(1000);
  EXPECT_EQ(p.admob->count("showInterstitial"), 0);
}
