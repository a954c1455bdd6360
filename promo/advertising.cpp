// SPDX-License-Identifier: MIT
// The advertising chain: AdMob, the second network, the house advertisements.
#include "promo/advertising.h"

#include "app/app.h"
#include "engine/core/url.h"

namespace promo {

Advertising::Advertising(app::App& app, std::unique_ptr<AdMobService> admob, std::unique_ptr<SecondNetwork> second)
    : m_app(app),
      m_admob(std::move(admob)),
      m_second(std::move(second)),
      m_house(app),
      m_config(defaultAdConfig(app.orvel().settings.secondNetworkName)) {}

Advertising::~Advertising() {
  m_app.engine().timers().cancel(m_fullTimer);
  m_app.engine().timers().cancel(m_bannerTimer);
  m_app.http().cancel(m_configDownload);
}

std::string& Advertising::adType() { return m_app.orvel().AdType; }

bool Advertising::isSecondNetwork(const std::string& type) const {
  return type == m_app.orvel().settings.secondNetworkName;
}

AdRequest Advertising::secondNetworkRequest() const {
  const auto& ids = m_app.orvel().settings.secondNetworkID;
  auto it = ids.find("Android");
  return childRequest(it == ids.end() ? std::string() : it->second);
}

// Start-up ---------------------------------------------------------------------------------

void Advertising::init() {
  const auto guard = m_lifetime.guard();
  m_admob->start(childRequest(m_app.orvel().settings.admobID), [this, guard](const AdMobReport& r) {
    if (!guard.expired()) onAdMob(r);
  });
  initSecondNetwork();
  m_house.createLayer();
  const std::string& url = m_app.orvel().settings.quolvyAdUrl;
  if (!engine::core::isWebUrl(url)) {
    m_app.log().line("Advertising configuration: no web address set; using the defaults");
    return;
  }
  engine::net::RequestOptions limits;
  limits.maxBytes = kMaxAdConfigBytes;
  m_configDownload = m_app.http().download(url, m_app.temp(kConfigFile), [this, guard](const engine::net::HttpResult& r) {
    if (!guard.expired()) configArrived(r);
  }, limits);
}

void Advertising::configArrived(const engine::net::HttpResult& r) {
  m_configDownload = 0;
  if (!r.ok) {
    if (r.error == "too large") {
      m_app.log().line("Advertising configuration not used (larger than 1 MB); keeping the current one");
    } else {
      m_app.log().line("Network error - download failed");
    }
    return;
  }
  std::string why;
  auto config = loadAdConfig(r.file, &why);
  if (!config) {
    m_app.log().line("Advertising configuration not used (" + why + "); keeping the current one");
    return;
  }
  m_config = std::move(*config);
  if (m_config.intervalAd) m_app.orvel().fullAdDisplayDay = *m_config.intervalAd;
  m_app.log().line("Advertising configuration loaded");
}

void Advertising::initSecondNetwork() {
  AdRequest r = secondNetworkRequest();
  if (r.unit.empty()) {
    m_app.log().line("Second network: no app id set; not started");
    return;
  }
  m_second->start(r);
}

// Preloading is for devices: on the desktop nothing could be loaded, and every start and
// puzzle would only log a failed request.
void Advertising::loadInterastial() {
  if (!m_admob->onDevice()) return;
  m_admob->loadInterstitial(childRequest(m_app.orvel().settings.admobFullAdID));
}

// Full-screen ----------------------------------------------------------------------------------

void Advertising::showFullScreenAd() {
  if (!m_app.network().isReachable()) return;
  m_app.audio().pause(1);
  m_last = Request::FullScreen;
  auto& timers = m_app.engine().timers();
  timers.cancel(m_fullTimer);
  m_fullTimer = timers.performWithDelay(kFullScreenDelayMs, [this](const engine::anim::TimerEvent&) { fullScreenNow(); },
                                        1, m_lifetime.guard());
}

void Advertising::fullScreenNow() {
  const std::string type = adType();
  if (isSecondNetwork(type)) {
    const auto guard = m_lifetime.guard();
    m_second->showFullScreen(secondNetworkRequest(), [this, guard](const SecondNetworkReport& r) {
      if (!guard.expired()) onSecondNetwork(r);
    });
  } else if (type == kAdmob) {
    if (m_admob->isInterstitialLoaded()) {
      m_admob->showInterstitial(childRequest(m_app.orvel().settings.admobFullAdID));
    } else {
      // Nothing loaded yet: ask again in a moment, until one is or a banner request stops it.
      adType() = kAdmob;
      showFullScreenAd();
    }
  } else if (type == kLocal) {
    m_house.requestFullScreen();
  } else {
    m_app.log().line("Advertising source '" + type + "' is unknown; no full-screen advertisement");
  }
}

// Banner ---------------------------------------------------------------------------------------

void Advertising::showBannerAd() {
  if (!m_app.network().isReachable()) return;
  m_last = Request::Banner;
  auto& timers = m_app.engine().timers();
  timers.cancel(m_fullTimer);
  timers.cancel(m_bannerTimer);
  const std::string type = adType();
  if (isSecondNetwork(type)) {
    initSecondNetwork();
  } else if (type == kAdmob) {
    m_admob->hide();
  } else if (type != kLocal) {
    m_app.log().line("Advertising source '" + type + "' is unknown; no banner");
    return;
  }
  m_bannerTimer = timers.performWithDelay(kBannerDelayMs, [this, type](const engine::anim::TimerEvent&) {
    if (isSecondNetwork(type)) {
      if (m_secondBanner) m_second->releaseBanner(m_secondBanner);
      const auto guard = m_lifetime.guard();
      m_secondBanner = m_second->showBanner(secondNetworkRequest(), {512, 730}, {468, 60},
                                            [this, guard](const SecondNetworkReport& r) {
                                              if (!guard.expired()) onSecondNetwork(r);
                                            });
    } else if (type == kAdmob) {
      m_admob->showBanner(childRequest(m_app.orvel().settings.admobID), m_app._gbl.admobposition);
    } else {
      m_house.requestBanner();
    }
  }, 1, m_lifetime.guard());
}

void Advertising::hide() {
  m_app.engine().timers().cancel(m_bannerTimer);
  if (m_secondBanner) {
    m_second->releaseBanner(m_secondBanner);
    m_secondBanner = 0;
  }
  m_house.removeBanner();
  m_house.removeFullScreen();
  m_admob->hide();
  // A screen that hides the advertisements wants none: a failure reported later must not
  // bring the hidden request back on that screen.
  m_last.reset();
}

// Schedule interstitial ---------------------------------------------------------------------

void Advertising::loadApplovin() {
  if (!m_admob->isInterstitialLoaded()) m_admob->loadInterstitial(childRequest(m_app.orvel().settings.admobScheduleAdID));
}

void Advertising::showApplovin() {
  if (m_admob->isInterstitialLoaded()) m_admob->showInterstitial(childRequest(m_app.orvel().settings.admobScheduleAdID));
}

void Advertising::openLink() {
  const auto guard = m_lifetime.guard();
  m_second->openPromotionLink(secondNetworkRequest(), [this, guard](const SecondNetworkReport& r) {
    if (guard.expired()) return;
    m_app.log().line(std::string("Second network promotion link: ") + reportName(r.type));
    if (r.type == SecondNetworkReport::Type::AdNotReceived)
      m_app.engine().scenes().showOverlay(app::scenes::kCrossPromo, {false, engine::scene::Effect::None, 0, {}});
  });
}

// Network reports ------------------------------------------------------------------------------

void Advertising::repeatLastRequest() {
  if (m_last == Request::FullScreen) showFullScreenAd();
  else if (m_last == Request::Banner) showBannerAd();
}

void Advertising::onAdMob(const AdMobReport& report) {
  m_app.log().line(std::string("AdMob: ") + adKindName(report.kind) + " " + report.phase +
                   (report.isError ? " (error: " + report.response + ")" : std::string()));
  if (!report.isError) return;
  ++m_errors;
  if (!m_config.admobCall) {
    // A configuration without "Admob-Call" never gives AdMob up; retrying at once after
    // every error would only hammer it, so the current source simply stays.
    return;
  }
  if (m_errors > *m_config.admobCall) {
    if (m_config.secondaryAd.empty()) {
      m_app.log().line("AdMob keeps failing and no other source is configured");
      return;
    }
    adType() = m_config.secondaryAd.front();
  }
  repeatLastRequest();
}

void Advertising::onSecondNetwork(const SecondNetworkReport& report) {
  m_app.log().line(std::string("Second network: ") + adKindName(report.kind) + " " + reportName(report.type));
  switch (report.type) {
    case SecondNetworkReport::Type::AdNotReceived:
      m_errors = 0;
      if (m_config.secondaryAd.size() < 2) {
        m_app.log().line("The second network has nothing and no further source is configured");
        return;
      }
      adType() = m_config.secondaryAd[1];
      repeatLastRequest();
      break;
    case SecondNetworkReport::Type::AdClosed:
    case SecondNetworkReport::Type::AdClicked: {
      auto& sm = m_app.engine().scenes();
      sm.removeScene(app::scenes::kReload);
      sm.gotoScene(app::scenes::kGame,
                   {engine::scene::Effect::None, 0, engine::scene::Params{{"openGate", true}, {"time", 100.0}}});
      break;
    }
    case SecondNetworkReport::Type::AdReceived: break;
  }
}

}  // namespace promo
