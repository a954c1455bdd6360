// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/utils.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

using namespace app;

namespace {
// Calendar tests use local time; pin the zone so they mean the same everywhere.
struct UtcZone {
  // The 1 replaces a zone that is already set, and tzset makes the C library take the new value up
  // at once.
  UtcZone() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};
// Builds a time from ordinary numbers: struct tm counts years from 1900 and months from 0, so
// March 2026 becomes 126 and 2. The static zone is set on the first call only; a test that changes
// the zone has to put UTC back itself.
std::time_t at(int y, int mo, int d, int h, int mi, int s) {
  static UtcZone zone;
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return timegm(&t);
}
}  // namespace

TEST(Utils, Split) {
  using V = std::vector<std::string>;
  // A leading separator adds no empty part and a trailing one neither, but two in a row leave an
  // empty part between them.
  EXPECT_EQ(split("/a//b/", "/"), (V{"a", "", "b"}));
  EXPECT_EQ(split("5/3/2026/9/7/45", "/"), (V{"5", "3", "2026", "9", "7", "45"}));
  EXPECT_EQ(split("plain", "/"), (V{"plain"}));
  EXPECT_EQ(split("", "/"), (V{}));
}

TEST(Utils, TimeConverter) {
  EXPECT_EQ(timeconverter(0), "00:00");
  EXPECT_EQ(timeconverter(59), "00:59");
  EXPECT_EQ(timeconverter(83), "01:23");
  EXPECT_EQ(timeconverter(3600), "00:00") << "hours are dropped";
  // 3725 seconds are 62 minutes and 5 seconds; without the full hour, 2 minutes and 5 seconds
  // remain.
  EXPECT_EQ(timeconverter(3600 + 125), "02:05");
}

TEST(Utils, CurrentDayHasNoLeadingZeros) {
  // The order is day, month, year, hour, minute, second. The argument is evaluated before the
  // call, so at() has pinned the zone by the time the local time is read.
  EXPECT_EQ(getCurrentDay(at(2026, 3, 5, 9, 7, 45)), "5/3/2026/9/7/45");
  EXPECT_EQ(split(getCurrentDay(at(2026, 12, 31, 23, 59, 59)), "/").size(), 6u);
  std::time_t back = 0;
  ASSERT_TRUE(parseDay("5/3/2026/9/7/45", back));
  EXPECT_EQ(back, at(2026, 3, 5, 9, 7, 45));
  // All six fields are required; a date without a time is refused.
  EXPECT_FALSE(parseDay("5/3/2026", back));
  EXPECT_FALSE(parseDay("a/3/2026/9/7/45", back));
}

TEST(Utils, ReadDayChecksEveryFieldBeforeAnyArithmetic) {
  // A number that is too large for its field, or even for an int, is OutOfRange; a wrong number of
  // fields, a letter or a plus sign is NotADate. Second 60 is allowed as a leap second, and 29
  // February passes in 2028 but not in 2027. The extreme month and year would overflow an int if 1
  // or 1900 were subtracted before the check.
  const std::pair<const char*, DayText> cases[] = {
      {"29/2/2028/23/59/60", DayText::Ok},
      {"1/-2147483648/2000/1/1/1", DayText::OutOfRange},
      {"1/1/2147483647/1/1/1", DayText::OutOfRange},
      {"1/1/99999999999999999999/1/1/1", DayText::OutOfRange},
      {"29/2/2027/0/0/0", DayText::OutOfRange},
      {"1/13/2026/0/0/0", DayText::OutOfRange},
      {"1/1/2026/0/60/0", DayText::OutOfRange},
      {"1/1/1899/0/0/0", DayText::OutOfRange},
      {"1/1/2026/0/0/+5", DayText::NotADate},
      {"1/1/2026/0/0", DayText::NotADate},
      {"1/1/2026/0/0/x", DayText::NotADate},
  };
  for (const auto& [text, expected] : cases) {
    std::time_t t = 0;
    EXPECT_EQ(readDay(text, t), expected) << text;
  }
}

TEST(Utils, TimeDiffBorrowsFieldByField) {
  struct Case {
    std::time_t later, earlier;
    TimeDiff expected;
  };
  // The expected values are seconds, minutes, hours, days, months, years. In the first case 10 -
  // 50 borrows a minute and gives 20, and the borrowing runs on until every other field is 0. In
  // the last case the first time is one second before the other, so the borrowing reaches the year
  // and leaves -1.
  const Case cases[] = {
      {at(2025, 3, 1, 0, 0, 10), at(2025, 2, 28, 23, 59, 50), {20, 0, 0, 0, 0, 0}},
      {at(2026, 1, 10, 12, 0, 0), at(2026, 1, 5, 12, 0, 0), {0, 0, 0, 5, 0, 0}},
      {at(2026, 3, 2, 0, 0, 0), at(2026, 1, 31, 0, 0, 0), {0, 0, 0, 2, 1, 0}},  // one month and two days
      {at(2026, 1, 1, 0, 0, 0), at(2026, 1, 1, 0, 0, 1), {59, 59, 23, 30, 11, -1}},
  };
  for (const auto& c : cases) {
    const TimeDiff d = timeDiff(c.later, c.earlier);
    EXPECT_EQ(d.sec, c.expected.sec);
    EXPECT_EQ(d.min, c.expected.min);
    EXPECT_EQ(d.hour, c.expected.hour);
    EXPECT_EQ(d.day, c.expected.day);
    EXPECT_EQ(d.month, c.expected.month);
    EXPECT_EQ(d.year, c.expected.year);
  }
}

// The hour correction only shows in a zone with daylight saving time: across each change
// the difference is the real time that passed (47 h in spring, 49 h in autumn).
TEST(Utils, TimeDiffCorrectsTheHourAcrossDaylightSavingChanges) {
  struct Zone {
    Zone() {
      setenv("TZ", "Europe/Berlin", 1);
      tzset();
    }
    // Later tests rely on UTC, and at() will not set it a second time, so the zone is restored
    // here even when an assertion leaves the test early.
    ~Zone() {
      setenv("TZ", "UTC", 1);
      tzset();
    }
  } berlin;
  const auto local = [](int mo, int d, int h) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    // -1 lets mktime work out from the zone whether daylight saving time applies. Zero would claim
    // winter time and shift the summer dates by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
  };
  struct Case {
    const char* what;
    std::time_t later, earlier;
    int day, hour;
  };
  const Case cases[] = {
      {"spring: noon to noon across the change is 47 hours", local(3, 30, 12), local(3, 28, 12), 1, 23},
      {"autumn: noon to noon across the change is 49 hours", local(10, 26, 12), local(10, 24, 12), 2, 1},
      {"both in summer time: no correction", local(7, 3, 12), local(7, 1, 12), 2, 0},
      {"both in winter time: no correction", local(1, 3, 12), local(1, 1, 12), 2, 0},
  };
  for (const Case& c : cases) {
    // Guards against a system without data for this zone, where every case would be 48 hours. For
    // spring the sum is 1 * 24 + 23 = 47 hours.
    ASSERT_EQ(c.later - c.earlier, ((c.day * 24) + c.hour) * 3600) << c.what << ": the fixture itself";
    const TimeDiff d = timeDiff(c.later, c.earlier);
    EXPECT_EQ(d.day, c.day) << c.what;
    EXPECT_EQ(d.hour, c.hour) << c.what;
    EXPECT_EQ(d.min, 0) << c.what;
    EXPECT_EQ(d.month, 0) << c.what;
  }
}

TEST(Utils, PrintTableNeverThrowsOnBadText) {
  engine::core::Log log;
  log.setStdout(false);
  log.setCapture(true);
  // The last byte begins a two-byte UTF-8 character that never ends. The JSON library throws by
  // default when it has to write such text out.
  nlohmann::json j = {{"alert", std::string("caf\xc3", 4)}, {"list", {1, "two"}}};
  // The same problem in a key: 0xff never occurs in UTF-8.
  j[std::string("k\xff")] = true;
  EXPECT_NO_THROW(printTable(j, log));
  EXPECT_GE(log.lines().size(), 5u);
}
