// SPDX-License-Identifier: MIT
// Small text, date and file utilities shared by the screens.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::core {
class Log;
}

namespace app {

/// Pieces between separators, in order. No empty first piece for a leading separator, no
/// empty last piece for a trailing one; empty pieces between adjacent separators stay.
std::vector<std::string> split(const std::string& text, const std::string& separator);

/// Whole seconds as "MM:SS" (minutes modulo 60, hours dropped).
std::string timeconverter(long long seconds);

/// Local date-time as "day/month/year/hour/minute/second", numbers without leading zeros.
std::string getCurrentDay(std::time_t now);

struct TimeDiff {
  int sec = 0, min = 0, hour = 0, day = 0, month = 0, year = 0;
};
/// Calendar difference field by field, each borrowing from the next larger unit; the year
/// never borrows (it comes out negative when `later` lies before `earlier`).
TimeDiff timeDiff(std::time_t later, std::time_t earlier);

enum class DayText {
  Ok,
  NotADate,    // not six numbers joined by "/"
  OutOfRange,  // six numbers, but no real date (month 13, day 0, year -5, ...)
};
/// Turns "day/month/year/hour/minute/second" back into a point in time (local time). Every
/// field is checked against its calendar range (years 1900 to 9999) before any arithmetic,
/// so no text from a record can overflow a computation.
DayText readDay(const std::string& text, std::time_t& out);
/// readDay() == DayText::Ok.
bool parseDay(const std::string& text, std::time_t& out);

/// True when the file is a regular file we may read (checked without opening it).
bool fileExists(const std::string& name, const std::filesystem::path& directory);

/// Writes a readable, indented dump of `value` to the log (strings in double quotes).
void printTable(const nlohmann::json& value, engine::core::Log& log);

/// A notification's alert as the value the alert box encodes: plain text as a string; an
/// alert that arrived as a JSON object as its "body" text when it has one, else as that
/// object (so it is encoded once, never as a string of escaped JSON).
[[nodiscard]] nlohmann::json notificationAlert(const std::string& alert, bool isJson);

/// The wall calendar (dates only; every timing reads the engine clock instead).
class Calendar {
 public:
  virtual ~Calendar() = default;
  [[nodiscard]] virtual std::time_t now() const = 0;
};

class SystemCalendar final : public Calendar {
 public:
  [[nodiscard]] std::time_t now() const override { return std::time(nullptr); }
};

/// A calendar that says what it is told (tests, headless runs).
class FixedCalendar final : public Calendar {
 public:
  explicit FixedCalendar(std::time_t t) : m_t(t) {}
  [[nodiscard]] std::time_t now() const override { return m_t; }
  void set(std::time_t t) { m_t = t; }
  void advanceDays(int days) { m_t += static_cast<std::time_t>(days) * 86400; }

 private:
  std::time_t m_t;
};

}  // namespace app
