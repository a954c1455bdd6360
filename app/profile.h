// SPDX-License-Identifier: MIT
// The product profile: what makes this build the app it is. Constants and texts live in
// code; per-build settings (store links, server addresses, account ids) come from a file.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::core {
class Log;
}

namespace app {

/// Defaults of the level selection's interstitial schedule (replaceable remotely).
struct AdSchedule {
  double initial = 5;
  double intervel = 5;  // stored, not used by the schedule
  std::string iniType = "day";
  std::string intType = "min";
  std::optional<double> adpercent = 50;
};

/// Per-build values supplied with the resources (settings.json), never literals in code.
struct Settings {
  std::string banner1Url, banner2Url, banner3Url, banner4Url;
  std::string storeURL;
  std::string quolvyAdUrl;   // remote advertising configuration
  std::string outlineUrl;    // remote outline list
  std::string GAID;          // analytics tracking id; empty: analytics sends nothing
  std::string analyticsEndpoint;
  std::string admobID, admobFullAdID, admobScheduleAdID;
  std::map<std::string, std::string> secondNetworkID;  // "Android" -> app id
  std::string secondNetworkName = "second";  // the second network's identifier in AdType
  double adNoFillDelayMs = 1500;             // desktop networks answer "no fill" after this
  std::string pushID;                        // push service application code
  std::string pushApiUrl;                    // requests go to <this>/json/1.3/...
  std::string localBannerUrl, localFullUrl, localPageUrl;          // house advertisements
  std::string startPromoPageUrl, startHouseImageUrl, startHousePageUrl;  // start page
  std::string contestUrl, contestMail, feedbackMail;
  std::string moreapp1ImageUrl, moreapp2ImageUrl;
  std::string more1LocalUrl, more2LocalUrl, more1RedirectUrl, more2RedirectUrl;
  std::string networkProbeHost;  // "host:port" probed for reachability; empty: offline
  /// A grown-up answers a challenge before any way out of the app (browser, store, mail,
  /// parents' page). Off only for kiosks and unattended runs.
  bool grownUpGate = true;
};

/// Reads settings; missing keys keep their defaults, wrong types are logged and skipped.
/// Returns nullopt only when the file exists but is not a JSON object.
std::optional<Settings> loadSettings(const std::filesystem::path& file, engine::core::Log& log);

struct Profile {
  // Identity -------------------------------------------------------------------------
  std::string name = "Orvel";
  int version = 360;
  std::string AppVersion = "3.6.0";
  std::string AppName = "Orvel";
  std::string AppID;
  bool testMode = false;
  // Timings (ms) ---------------------------------------------------------------------
  int pagedelay = 300;
  int visualGateFree = 5000;
  int visualGateBuy = 1000;
  /// Gentle hints: idle time without a touch before each stage (wiggle, glow, ghost hand).
  struct HintTimes {
    int wiggle = 20000;
    int glow = 40000;
    int hand = 60000;
  } hintTimes;
  // Texts and look -----------------------------------------------------------------------
  std::string font = "font/LuckiestGuy";
  engine::core::Color fontcolor{0, 0, 0, 1};
  bool gameTimeview = false;
  /// The Magic toolbar buttons (1..8, left to right) that open the toy piano when
  /// released in this order within 1.5 s: undo, brush size, brush colour (a falling scale).
  std::array<int, 3> pianoSequence{3, 2, 1};
  std::string levelTitle1 = "DOGS";
  std::string levelTitle2 = "CATS";
  std::string levelTitle3 = "FARM ANIMALS";
  std::string galleryTitle = "GALLERY";
  std::string crosspromoTitle = "YOU MIGHT LIKE";
  // Prompts --------------------------------------------------------------------------
  std::vector<int> rateapplevel{5};
  std::vector<int> showAdOnlevel{2};
  // Advertising (AdType and fullAdDisplayDay change at run time) --------------------------
  std::string close_ad_scene = "assets.shared.pages.menu";
  std::string AdType = "admob";
  AdSchedule fullAdDisplayDay;
  // Per-build settings -------------------------------------------------------------------
  Settings settings;

  [[nodiscard]] const std::string& levelTitle(int pack) const {
    return pack == 2 ? levelTitle2 : pack == 3 ? levelTitle3 : levelTitle1;
  }
};

}  // namespace app
