// SPDX-License-Identifier: MIT
// Our thin platform layer over the two advertising networks: what the advertising module
// asks of them and what they report back. Every request is child-directed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace promo {

/// One ad request as the network layer receives it. This is a children's app: requests are
/// always tagged child-directed and non-personalised, and no advertising id exists in the
/// layer at all, so none can be sent.
struct AdRequest {
  std::string unit;            // AdMob ad unit, or the second network's app id
  bool childDirected = true;   // COPPA / "tag for child-directed treatment"
  bool nonPersonalized = true; // contextual ads only
  bool testMode = false;
};

/// A request with the app's fixed privacy flags.
[[nodiscard]] inline AdRequest childRequest(std::string unit) {
  AdRequest r;
  r.unit = std::move(unit);
  return r;
}

enum class AdKind { Banner, Interstitial };
[[nodiscard]] const char* adKindName(AdKind kind);

/// A report of the AdMob service ("every report of the advertising service").
struct AdMobReport {
  AdKind kind = AdKind::Banner;
  std::string phase;     // "loaded", "shown", "closed", "clicked", "failed"
  bool isError = false;
  std::string response;  // the network's own words, for the log ("no fill", ...)
};

/// The AdMob service with provider "admob".
class AdMobService {
 public:
  using Listener = std::function<void(const AdMobReport&)>;
  virtual ~AdMobService() = default;
  /// Starts the service with a (banner) unit; every later report goes to `listener`.
  virtual void start(const AdRequest& request, Listener listener) = 0;
  /// Loads an interstitial; the outcome comes as a report.
  virtual void loadInterstitial(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool isInterstitialLoaded() const = 0;
  /// Shows the loaded interstitial (does nothing when none is loaded).
  virtual void showInterstitial(const AdRequest& request) = 0;
  /// Shows a banner with its top-left corner at `position` (canvas points).
  virtual void showBanner(const AdRequest& request, engine::core::Vec2 position) = 0;
  /// Hides whatever AdMob shows.
  virtual void hide() = 0;
  /// False for the desktop stand-in: there full-screen advertisements are not preloaded.
  [[nodiscard]] virtual bool onDevice() const { return true; }
};

/// What the second network reports ("adNotReceived", "adClosed", "adClicked"; "adReceived"
/// when something was shown).
struct SecondNetworkReport {
  enum class Type { AdReceived, AdNotReceived, AdClosed, AdClicked };
  Type type = Type::AdNotReceived;
  AdKind kind = AdKind::Banner;
};
[[nodiscard]] const char* reportName(SecondNetworkReport::Type type);

/// The second advertising network's client.
class SecondNetwork {
 public:
  using Listener = std::function<void(const SecondNetworkReport&)>;
  using BannerId = unsigned;  // 0 = none
  virtual ~SecondNetwork() = default;
  /// Starts (or restarts) the client with the app id in `request.unit`.
  virtual void start(const AdRequest& request) = 0;
  /// Makes a full-screen advertisement and shows it.
  virtual void showFullScreen(const AdRequest& request, Listener listener) = 0;
  /// Makes a banner of `size` centred at `centre` (canvas points).
  virtual BannerId showBanner(const AdRequest& request, engine::core::Vec2 centre, engine::core::Vec2 size,
                              Listener listener) = 0;
  virtual void releaseBanner(BannerId banner) = 0;
  /// Opens the network's promotion link; "adNotReceived" when it has none.
  virtual void openPromotionLink(const AdRequest& request, Listener listener) = 0;
};

}  // namespace promo
