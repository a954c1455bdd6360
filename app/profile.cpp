// SPDX-License-Identifier: MIT
#include "app/profile.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/json_file.h"

namespace app {

namespace {

void take(const nlohmann::json& j, const char* key, std::string& out, engine::core::Log& log) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else log.line(std::string("Settings: '") + key + "' is not a text; keeping the default");
}

void take(const nlohmann::json& j, const char* key, double& out, engine::core::Log& log) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_number()) out = it->get<double>();
  else log.line(std::string("Settings: '") + key + "' is not a number; keeping the default");
}

void take(const nlohmann::json& j, const char* key, bool& out, engine::core::Log& log) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_boolean()) out = it->get<bool>();
  else log.line(std::string("Settings: '") + key + "' is not true or false; keeping the default");
}

/// The maker's other apps, in the order every promotion shows them: the first two give the
/// store links of the level selection's and the cross-promotion page's two banners and the
/// pages that the parents' page's two built-in promotions open.
void takePromotedApps(const nlohmann::json& j, Settings& s, engine::core::Log& log) {
  auto it = j.find("promotedApps");
  if (it == j.end()) return;
  if (!it->is_array()) {
    log.line("Settings: 'promotedApps' is not a list; keeping the default");
    return;
  }
  std::string* const store[2] = {&s.banner1Url, &s.banner2Url};
  std::string* const page[2] = {&s.more1LocalUrl, &s.more2LocalUrl};
  for (size_t i = 0; i < 2 && i < it->size(); ++i) {
    const nlohmann::json& a = (*it)[i];
    if (!a.is_object()) {
      log.line("Settings: an entry of 'promotedApps' is not an object; skipped");
      continue;
    }
    take(a, "storeUrl", *store[i], log);
    take(a, "pageUrl", *page[i], log);
  }
}

}  // namespace

std::optional<Settings> loadSettings(const std::filesystem::path& file, engine::core::Log& log) {
  std::string err;
  auto j = engine::store::loadJsonFile(file, &err, 1024 * 1024);
  Settings s;
  if (!j) {
    if (err == "missing") {
      log.line("Settings: " + file.string() + " not found; online services are off");
      return s;
    }
    log.line("Settings: " + file.string() + " cannot be read: " + err);
    return std::nullopt;
  }
  if (!j->is_object()) {
    log.line("Settings: " + file.string() + " is not a JSON object");
    return std::nullopt;
  }
  const auto& o = *j;
  struct Text {
    const char* key;
    std::string Settings::*field;
  };
  static const Text kTexts[] = {
      {"banner1Url", &Settings::banner1Url},
      {"banner2Url", &Settings::banner2Url},
      {"banner3Url", &Settings::banner3Url},
      {"banner4Url", &Settings::banner4Url},
      {"storeURL", &Settings::storeURL},
      {"quolvyAdUrl", &Settings::quolvyAdUrl},
      {"outlineUrl", &Settings::outlineUrl},
      {"GAID", &Settings::GAID},
      {"analyticsEndpoint", &Settings::analyticsEndpoint},
      {"admobID", &Settings::admobID},
      {"admobFullAdID", &Settings::admobFullAdID},
      {"admobScheduleAdID", &Settings::admobScheduleAdID},
      {"secondNetworkName", &Settings::secondNetworkName},
      {"pushID", &Settings::pushID},
      {"pushApiUrl", &Settings::pushApiUrl},
      {"localBannerUrl", &Settings::localBannerUrl},
      {"localFullUrl", &Settings::localFullUrl},
      {"localPageUrl", &Settings::localPageUrl},
      {"startPromoPageUrl", &Settings::startPromoPageUrl},
      {"startHouseImageUrl", &Settings::startHouseImageUrl},
      {"startHousePageUrl", &Settings::startHousePageUrl},
      {"contestUrl", &Settings::contestUrl},
      {"contestMail", &Settings::contestMail},
      {"feedbackMail", &Settings::feedbackMail},
      {"moreapp1ImageUrl", &Settings::moreapp1ImageUrl},
      {"moreapp2ImageUrl", &Settings::moreapp2ImageUrl},
      {"more1LocalUrl", &Settings::more1LocalUrl},
      {"more2LocalUrl", &Settings::more2LocalUrl},
      {"more1RedirectUrl", &Settings::more1RedirectUrl},
      {"more2RedirectUrl", &Settings::more2RedirectUrl},
      {"networkProbeHost", &Settings::networkProbeHost},
  };
  for (const auto& t : kTexts) take(o, t.key, s.*(t.field), log);
  takePromotedApps(o, s, log);
  take(o, "adNoFillDelayMs", s.adNoFillDelayMs, log);
  take(o, "grownUpGate", s.grownUpGate, log);
  if (auto it = o.find("secondNetworkID"); it != o.end()) {
    if (it->is_object()) {
      for (const auto& [k, v] : it->items())
        if (v.is_string()) s.secondNetworkID[k] = v.get<std::string>();
    } else {
      log.line("Settings: 'secondNetworkID' is not an object; keeping the default");
    }
  }
  return s;
}

}  // namespace app
