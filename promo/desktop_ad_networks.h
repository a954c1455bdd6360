// SPDX-License-Identifier: MIT
// The desktop has no advertising SDK: both networks answer every request with "no fill"
// after a short delay, so the module's chain falls through to the house advertisements.
#pragma once

#include <vector>

#include "engine/anim/timers.h"
#include "engine/core/lifetime.h"
#include "promo/ad_networks.h"

namespace engine::core {
class Log;
}

namespace promo {

/// AdMob on the desktop: no interstitial ever loads, every banner fails with "no fill".
class DesktopAdMob final : public AdMobService {
 public:
  /// `noFillDelayMs`: how long a request "takes" before its failure is reported.
  DesktopAdMob(engine::anim::Timers& timers, engine::core::Log& log, double noFillDelayMs);
  ~DesktopAdMob() override;
  DesktopAdMob(const DesktopAdMob&) = delete;
  DesktopAdMob& operator=(const DesktopAdMob&) = delete;

  void start(const AdRequest& request, Listener listener) override;
  void loadInterstitial(const AdRequest& request) override;
  [[nodiscard]] bool isInterstitialLoaded() const override { return false; }
  void showInterstitial(const AdRequest& request) override;
  void showBanner(const AdRequest& request, engine::core::Vec2 position) override;
  void hide() override;
  [[nodiscard]] bool onDevice() const override { return false; }

 private:
  void failLater(AdKind kind, engine::anim::TimerId* slot);

  engine::anim::Timers& m_timers;
  engine::core::Log& m_log;
  double m_delay;
  Listener m_listener;
  engine::anim::TimerId m_bannerReport;  // a hidden banner request is abandoned
  engine::anim::TimerId m_loadReport;
  engine::core::Lifetime m_lifetime;
};

/// The second network on the desktop: never has an advertisement nor a promotion link.
class DesktopSecondNetwork final : public SecondNetwork {
 public:
  DesktopSecondNetwork(engine::anim::Timers& timers, engine::core::Log& log, double noFillDelayMs);
  ~DesktopSecondNetwork() override;
  DesktopSecondNetwork(const DesktopSecondNetwork&) = delete;
  DesktopSecondNetwork& operator=(const DesktopSecondNetwork&) = delete;

  void start(const AdRequest& request) override;
  void showFullScreen(const AdRequest& request, Listener listener) override;
  BannerId showBanner(const AdRequest& request, engine::core::Vec2 centre, engine::core::Vec2 size,
                      Listener listener) override;
  void releaseBanner(BannerId banner) override;
  void openPromotionLink(const AdRequest& request, Listener listener) override;

 private:
  struct Pending {
    BannerId banner = 0;
    engine::anim::TimerId timer;
  };
  void notReceivedLater(AdKind kind, Listener listener, BannerId banner);

  engine::anim::Timers& m_timers;
  engine::core::Log& m_log;
  double m_delay;
  BannerId m_nextBanner = 1;
  std::vector<Pending> m_pending;
  engine::core::Lifetime m_lifetime;
};

}  // namespace promo
