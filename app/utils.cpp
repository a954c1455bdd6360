// SPDX-License-Identifier: MIT
#include "app/utils.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace app {

std::vector<std::string> split(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  if (sep.empty()) return {text};
  size_t start = 0;
  if (text.compare(0, sep.size(), sep) == 0) start = sep.size();
  while (start <= text.size()) {
    const size_t at = text.find(sep, start);
    if (at == std::string::npos) {
      if (start < text.size()) out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  return out;
}

std::string timeconverter(long long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
  return buf;
}

std::string getCurrentDay(std::time_t now) {
  std::tm t{};
  localtime_r(&now, &t);
  return std::to_string(t.tm_mday) + "/" + std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_year + 1900) +
         "/" + std::to_string(t.tm_hour) + "/" + std::to_string(t.tm_min) + "/" + std::to_string(t.tm_sec);
}

static int daysInMonth(int month0, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month0 == 1 && leap ? 29 : kDays[month0];
}

TimeDiff timeDiff(std::time_t later, std::time_t earlier) {
  std::tm a{}, b{};
  localtime_r(&later, &a);
  localtime_r(&earlier, &b);
  int hourA = a.tm_hour;
  if (a.tm_isdst > 0) hourA -= 1;
  if (b.tm_isdst > 0) hourA += 1;
  TimeDiff d;
  int borrow = 0;
  auto field = [&](int va, int vb, int wrap) {
    int v = va - vb - borrow;
    borrow = 0;
    if (v < 0 && wrap > 0) {
      v += wrap;
      borrow = 1;
    }
    return v;
  };
  d.sec = field(a.tm_sec, b.tm_sec, 60);
  d.min = field(a.tm_min, b.tm_min, 60);
  d.hour = field(hourA, b.tm_hour, 24);
  d.day = field(a.tm_mday, b.tm_mday, daysInMonth(b.tm_mon, b.tm_year + 1900));
  d.month = field(a.tm_mon, b.tm_mon, 12);
  d.year = field(a.tm_year, b.tm_year, 0);
  return d;
}

DayText readDay(const std::string& text, std::time_t& out) {
  const auto parts = split(text, "/");
  if (parts.size() != 6) return DayText::NotADate;
  long long v[6];
  bool inRange = true;
  for (int i = 0; i < 6; ++i) {
    auto [p, ec] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), v[i]);
    if (p != parts[i].data() + parts[i].size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
      return DayText::NotADate;
    if (ec == std::errc::result_out_of_range) inRange = false;
  }
  if (!inRange) return DayText::OutOfRange;
  // day, month, year, hour, minute, second (a leap second is a real time of day).
  if (v[1] < 1 || v[1] > 12 || v[2] < 1900 || v[2] > 9999 || v[0] < 1 ||
      v[0] > daysInMonth(static_cast<int>(v[1] - 1), static_cast<int>(v[2])) || v[3] < 0 || v[3] > 23 || v[4] < 0 ||
      v[4] > 59 || v[5] < 0 || v[5] > 60)
    return DayText::OutOfRange;
  std::tm t{};
  t.tm_mday = static_cast<int>(v[0]);
  t.tm_mon = static_cast<int>(v[1] - 1);
  t.tm_year = static_cast<int>(v[2] - 1900);
  t.tm_hour = static_cast<int>(v[3]);
  t.tm_min = static_cast<int>(v[4]);
  t.tm_sec = static_cast<int>(v[5]);
  t.tm_isdst = -1;
  out = std::mktime(&t);
  return out == static_cast<std::time_t>(-1) ? DayText::OutOfRange : DayText::Ok;
}

bool parseDay(const std::string& text, std::time_t& out) { return readDay(text, out) == DayText::Ok; }

bool fileExists(const std::string& name, const std::filesystem::path& directory) {
  // Never opened: a FIFO in a file's place would block the open. Regular and readable only.
  const std::filesystem::path file = directory / name;
  return engine::store::fileExists(file) && ::access(file.c_str(), R_OK) == 0;
}

static void dumpValue(const nlohmann::json& v, const std::string& indent, const std::string& prefix,
                      engine::core::Log& log) {
  if (v.is_object() || v.is_array()) {
    log.line(indent + prefix + (v.is_object() ? "{" : "["));
    if (v.is_object()) {
      for (const auto& [k, x] : v.items())
        dumpValue(x, indent + "  ", "[" + nlohmann::json(k).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "] => ", log);
    } else {
      for (size_t i = 0; i < v.size(); ++i) dumpValue(v[i], indent + "  ", "[" + std::to_string(i + 1) + "] => ", log);
    }
    log.line(indent + (v.is_object() ? "}" : "]"));
  } else {
    // Texts from outside (notifications) may not be valid UTF-8: replace, never throw.
    log.line(indent + prefix + v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

void printTable(const nlohmann::json& value, engine::core::Log& log) { dumpValue(value, "", "", log); }

nlohmann::json notificationAlert(const std::string& alert, bool isJson) {
  if (!isJson) return alert;
  nlohmann::json value = nlohmann::json::parse(alert, nullptr, false);
  if (value.is_discarded()) return alert;
  // The usual push form {"title": ..., "body": ...}: its body is the text to show.
  if (value.is_object() && value.contains("body") && value["body"].is_string()) return value["body"];
  return value;
}

}  // namespace app
