// SPDX-License-Identifier: MIT
// The advertising chain: AdMob, then the second network, then the house advertisements.
#include <gtest/gtest.h>

#include <functional>

#include "tests/promo/promo_fixture.h"

using namespace promo_test;
using Type = promo::SecondNetworkReport::Type;

namespace {

std::filesystem::path picture(PromoFixture& p, const char* name, int w, int h) {
  return writePng(p.f.tempDir() / name, w, h);
}

struct BannerRow {
  const char* name;
  std::deque<Answer> admob;
  std::deque<Type> second;
  enum class House { NotAsked, Serve, Missing, Broken } house;
  std::string adType;
  int admobBanners;
  int secondBanners;
  bool houseBanner;
};

}  // namespace

TEST(AdChain, BannerFallsThroughInOrder) {
  const BannerRow rows[] = {
      {"AdMob fills", {Answer::Success}, {}, BannerRow::House::NotAsked, "admob", 1, 0, false},
      {"AdMob fails three times, then fills",
       {Answer::Error, Answer::NoFill, Answer::Error, Answer::Success}, {}, BannerRow::House::NotAsked, "admob", 4, 0,
       false},
      {"AdMob fails four times, the second network fills",
       {Answer::Error, Answer::NoFill, Answer::Error, Answer::NoFill}, {Type::AdReceived}, BannerRow::House::NotAsked,
       "kidsnet", 4, 1, false},
      {"both networks fail: the house banner",
       {Answer::NoFill, Answer::NoFill, Answer::NoFill, Answer::NoFill}, {Type::AdNotReceived},
       BannerRow::House::Serve, "local", 4, 1, true},
      {"both fail and the house picture is missing",
       {Answer::Error, Answer::Error, Answer::Error, Answer::Error}, {Type::AdNotReceived},
       BannerRow::House::Missing, "local", 4, 1, false},
      {"both fail and the house picture is no picture",
       {Answer::Error, Answer::Error, Answer::Error, Answer::Error}, {Type::AdNotReceived},
       BannerRow::House::Broken, "local", 4, 1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PromoFixture p;
    p.f.start();
    p.go(app::scenes::kGame);
    p.admob->answers = row.admob;
    p.second->answers = row.second;
    p.ad().showBannerAd();
    p.f.wait(5000);  // four AdMob rounds of 600 ms, the second network, the house request
    switch (row.house) {
      case BannerRow::House::NotAsked: EXPECT_EQ(p.f.http->find("local_banner.png"), nullptr); break;
      case BannerRow::House::Serve: EXPECT_TRUE(p.serve("local_banner.png", picture(p, "b.png", 468, 60))); break;
      case BannerRow::House::Missing:
        EXPECT_TRUE(p.fail("local_banner.png", "HTTP 404"));
        EXPECT_TRUE(p.f.log.contains("Network error - download failed"));
        break;
      case BannerRow::House::Broken:
        EXPECT_TRUE(p.serveText("local_banner.png", "<html>not found</html>"));
        EXPECT_TRUE(p.f.log.contains("House banner not shown: not a PNG or JPEG picture"));
        break;
    }
    p.f.wait(400);
    EXPECT_EQ(p.f->orvel().AdType, row.adType);
    EXPECT_EQ(p.admob->count("showBanner"), row.admobBanners);
    EXPECT_EQ(p.second->count("banner"), row.secondBanners);
    auto* banner = p.f.find("houseBanner");
    EXPECT_EQ(banner != nullptr, row.houseBanner);
    if (banner) {
      EXPECT_DOUBLE_EQ(banner->x(), 512);
      EXPECT_DOUBLE_EQ(banner->y(), 730);
      EXPECT_DOUBLE_EQ(banner->alpha(), 1) << "faded in";
      p.f.tap(512, 730);
      EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://content.test/ads/local_url.html"});
    }
    if (row.secondBanners) {
      EXPECT_DOUBLE_EQ(p.second->bannerCentre.x, 512);
      EXPECT_DOUBLE_EQ(p.second->bannerCentre.y, 730);
      EXPECT_DOUBLE_EQ(p.second->bannerSize.x, 468);
      EXPECT_DOUBLE_EQ(p.second->bannerSize.y, 60);
    }
  }
}

TEST(AdChain, AdMobBannerSitsAtTheLeftScreenEdgeAtTheBottom) {
  PromoFixture p;
  p.f.start();
  p.admob->answers = {Answer::Success};
  p.ad().showBannerAd();
  p.f.wait(499);
  EXPECT_EQ(p.admob->count("showBanner"), 0) << "500 ms after the request";
  p.f.wait(20);
  ASSERT_EQ(p.admob->count("showBanner"), 1);
  EXPECT_EQ(p.admob->calls.back().request.unit, "unit-banner");
  EXPECT_EQ(p.admob->bannerPosition, p.f->_gbl.admobposition);
  EXPECT_DOUBLE_EQ(p.admob->bannerPosition.y, 768);
}

TEST(AdChain, EveryRequestIsChildDirectedAndNonPersonalised) {
  PromoFixture p;
  p.f.start();
  p.go(app::scenes::kGame);
  p.admob->answers = {Answer::Error, Answer::Error, Answer::Error, Answer::Error};
  p.second->answers = {Type::AdNotReceived, Type::AdNotReceived};
  p.ad().showBannerAd();
  p.f.wait(4000);
  p.f->orvel().AdType = "kidsnet";
  p.ad().showFullScreenAd();
  p.ad().loadApplovin();
  p.ad().openLink();
  p.f.wait(1000);
  ASSERT_GT(p.admob->calls.size(), 4u);
  ASSERT_GT(p.second->calls.size(), 2u);
  for (const auto& c : p.admob->calls) {
    if (c.what == "hide") continue;
    SCOPED_TRACE("AdMob " + c.what);
    EXPECT_TRUE(c.request.childDirected);
    EXPECT_TRUE(c.request.nonPersonalized);
    EXPECT_FALSE(c.request.testMode);
    EXPECT_FALSE(c.request.unit.empty());
  }
  for (const auto& c : p.second->calls) {
    if (c.what == "release") continue;
    SCOPED_TRACE("second network " + c.what);
    EXPECT_TRUE(c.request.childDirected);
    EXPECT_TRUE(c.request.nonPersonalized);
    EXPECT_EQ(c.request.unit, "0123456789abcdef01234567");
  }
}

TEST(AdChain, FullScreenShowsTheLoadedInterstitial) {
  PromoFixture p;
  p.f.start();
  p.go(app::scenes::kGame);
  p.admob->loaded = true;
  p.ad().showFullScreenAd();
  p.f.wait(240);
  EXPECT_EQ(p.admob->count("showInterstitial"), 0) << "250 ms after the request";
  p.f.wait(30);
  ASSERT_EQ(p.admob->count("showInterstitial"), 1);
  EXPECT_EQ(p.admob->calls.back().request.unit, "unit-full");
}

TEST(AdChain, FullScreenWaitsForAnInterstitialUntilABannerRequestStopsIt) {
  PromoFixture p;
  p.f.start();
  p.go(app::scenes::kGame);
  p.f->audio().play(p.f->_gbl.musicbgmarimbaa_1, {1, -1});
  p.ad().showFullScreenAd();
  EXPECT_TRUE(p.f->audio().isPaused(1)) << "the music pauses for the advertisement";
  p.f.wait(1000);
  EXPECT_EQ(p.admob->count("showInterstitial"), 0);
  p.admob->loaded = true;  // arrives while the request keeps asking every 250 ms
  p.f.wait(300);
  EXPECT_EQ(p.admob->count("showInterstitial"), 1);

  p.admob->loaded = false;
  p.ad().showFullScreenAd();
  p.f.wait(100);
  p.ad().showBannerAd();  // cancels the pending full-screen request
  p.admob->loaded = true;
  p.f.wait(1000);
  EXPECT_EQ(p.admob->count("showInterstitial"), 1);
  EXPECT_EQ(p.ad().lastRequest(), promo::Advertising::Request::Banner);
}

TEST(AdChain, FullScreenFallsThroughToTheHousePicture) {
  PromoFixture p;
  p.f.start();
  p.go(app::scenes::kGame);
  // As between two levels: the gate has closed when the advertisement is asked for.
  p.f->screenTransition().playCloseScreenTrans();
  p.f.wait(400);
  p.second->answers = {Type::AdNotReceived};
  p.ad().showFullScreenAd();
  for (int i = 0; i < 4; ++i) {  // four failed preloads while the request waits
    p.admob->answers = {Answer::NoFill};
    p.ad().loadInterastial();
    p.f.wait(150);
  }
  EXPECT_EQ(p.f->orvel().AdType, "kidsnet");
  p.f.wait(300);
  EXPECT_EQ(p.second->count("fullScreen"), 1);
  p.f.wait(400);
  EXPECT_EQ(p.f->orvel().AdType, "local");
  EXPECT_EQ(p.ad().errorCount(), 0) << "the second network's no-fill resets the AdMob count";
  ASSERT_TRUE(p.serve("local_full.png", picture(p, "f.png", 1024, 768)));
  p.f.wait(400);
  auto* full = p.f.find("houseFull");
  ASSERT_NE(full, nullptr);
  EXPECT_DOUBLE_EQ(full->x(), 512);
  EXPECT_DOUBLE_EQ(full->y(), 384);
  auto* close = p.f.find("houseFullClose");
  ASSERT_NE(close, nullptr);
  EXPECT_DOUBLE_EQ(close->x(), 1000);
  EXPECT_DOUBLE_EQ(close->y(), 24);

  auto* host = dynamic_cast<HostScene*>(p.f.engine().scenes().current());
  p.f.tap(300, 300);
  EXPECT_EQ(host->taps, 0) << "the picture swallows touches";
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://content.test/ads/local_url.html"});

  ASSERT_FALSE(p.f->screenTransition().opened());
  p.f.tapOn("houseFullClose");
  p.f.wait(600);
  EXPECT_EQ(p.f.find("houseFull"), nullptr);
  EXPECT_EQ(p.f.find("houseFullClose"), nullptr);
  EXPECT_TRUE(p.f->screenTransition().opened()) << "closing the picture opens the gate";
}

TEST(AdChain, HousePictureArrivingAfterThePuzzleWasLeftIsNotShown) {
  PromoFixture p;
  p.f.start();
  p.go(app::scenes::kGame);
  p.f->orvel().AdType = "local";
  p.ad().showFullScreenAd();
  p.f.wait(300);
  p.go(app::scenes::kReload);
  ASSERT_TRUE(p.serve("local_full.png", picture(p, "f.png", 1024, 768)));
  EXPECT_EQ(p.f.find("houseFull"), nullptr);
  EXPECT_TRUE(p.f.log.contains("House full-screen picture arrived outside the puzzle scene; not shown"));
}

TEST(AdChain, NothingIsRequestedWithoutANetwork) {
  PromoOptions o;
  o.online = false;
  PromoFixture p(o);
  p.f.start();
  p.go(app::scenes::kGame);
  p.admob->calls.clear();
  p.second->calls.clear();
  p.ad().showBannerAd();
  p.ad().showFullScreenAd();
  p.f.wait(2000);
  EXPECT_TRUE(p.admob->calls.empty());
  EXPECT_TRUE(p.second->calls.empty());
  EXPECT_FALSE(p.ad().lastRequest().has_value());
}

TEST(AdChain, HideTakesEveryAdvertisementAwayForGood) {
  PromoFixture p;
  p.f.start();
  p.go(app::scenes::kGame);
  p.f->orvel().AdType = "local";
  p.ad().showBannerAd();
  p.f.wait(600);
  ASSERT_TRUE(p.serve("local_banner.png", picture(p, "b.png", 468, 60)));
  p.f.frames(1);  // decoded off the event thread, shown at the next frame
  ASSERT_NE(p.f.find("houseBanner"), nullptr);

  p.f->orvel().AdType = "kidsnet";
  p.ad().showBannerAd();
  p.f.wait(600);
  ASSERT_EQ(p.second->count("banner"), 1);
  p.ad().hide();
  EXPECT_EQ(p.f.find("houseBanner"), nullptr);
  EXPECT_EQ(p.second->released.size(), 1u);
  EXPECT_GE(p.admob->count("hide"), 1);

  // A banner request that is still waiting is dropped, and a failure that comes in later
  // does not bring an advertisement back on the screen that hid them.
  p.f->orvel().AdType = "admob";
  p.ad().showBannerAd();
  p.f.wait(200);
  p.ad().hide();
  p.f.wait(1000);
  EXPECT_EQ(p.admob->count("showBanner"), 0);
  const int before = static_cast<int>(p.admob->calls.size());
  p.admob->report({promo::AdKind::Interstitial, "failed", true, "no fill"});
  p.f.wait(1000);
  EXPECT_EQ(static_cast<int>(p.admob->calls.size()), before);
  EXPECT_EQ(p.ad().errorCount(), 1);
}

TEST(AdChain, SecondNetworkCloseOrClickOpensThePuzzle) {
  for (Type t : {Type::AdClosed, Type::AdClicked}) {
    SCOPED_TRACE(promo::reportName(t));
    PromoFixture p;
    p.f.start();
    p.go(app::scenes::kReload);
    p.f->orvel().AdType = "kidsnet";
    p.ad().showFullScreenAd();
    p.f.wait(300);
    ASSERT_TRUE(p.second->lastListener);
    p.second->lastListener({t, promo::AdKind::Interstitial});
    p.f.frames(3);
    EXPECT_EQ(p.current(), app::scenes::kGame);
    EXPECT_EQ(p.f.engine().scenes().find(app::scenes::kReload), nullptr) << "the reload scene was discarded";
  }
}

TEST(AdChain, OpenLinkShowsTheCrossPromotionWhenTheNetworkHasNone) {
  const std::pair<Type, std::string> cases[] = {{Type::AdNotReceived, app::scenes::kCrossPromo},
                                                {Type::AdReceived, ""}};  // the network opened its own
  for (const auto& [answer, overlay] : cases) {
    SCOPED_TRACE(promo::reportName(answer));
    PromoFixture p;
    p.f.start();
    p.go(app::scenes::kMenu);
    p.second->answers = {answer};
    p.ad().openLink();
    EXPECT_EQ(p.second->count("link"), 1);
    p.f.wait(150);
    EXPECT_EQ(p.f.engine().scenes().overlayName(), overlay);
  }
}

TEST(AdChain, ScheduleInterstitialUsesItsOwnUnit) {
  PromoFixture p;
  p.f.start();
  p.admob->calls.clear();
  p.ad().showApplovin();
  EXPECT_EQ(p.admob->count("showInterstitial"), 0) << "nothing loaded, nothing shown";
  p.ad().loadApplovin();
  ASSERT_EQ(p.admob->count("load"), 1);
  EXPECT_EQ(p.admob->calls.back().request.unit, "unit-schedule");
  p.admob->loaded = true;
  p.ad().loadApplovin();
  EXPECT_EQ(p.admob->count("load"), 1) << "not loaded again while one is ready";
  p.ad().showApplovin();
  ASSERT_EQ(p.admob->count("showInterstitial"), 1);
  EXPECT_EQ(p.admob->calls.back().request.unit, "unit-schedule");
}

TEST(AdChain, StartUpStartsBothNetworksAndPreloads) {
  PromoFixture p;
  ASSERT_GE(p.admob->calls.size(), 2u);
  EXPECT_EQ(p.admob->calls[0].what, "start");
  EXPECT_EQ(p.admob->calls[0].request.unit, "unit-banner");
  EXPECT_EQ(p.admob->calls[1].what, "load");
  EXPECT_EQ(p.admob->calls[1].request.unit, "unit-full");
  EXPECT_EQ(p.second->count("start"), 1);
  p.f.engine().emitAppEvent(engine::runtime::AppEvent::Resume);
  EXPECT_EQ(p.second->count("start"), 2) << "the second network restarts on resume";
}

// The desktop has no interstitials to preload: neither the start nor a later preload call
// requests one (each would only end in a logged "no fill").
TEST(AdChain, TheDesktopNeverPreloadsFullScreenAdvertisements) {
  PromoOptions o;
  o.desktopNetworks = true;
  PromoFixture p(o);
  p.f.start();
  p.ad().loadInterastial();
  p.f.wait(10000);
  for (const std::string& line : p.f.log.lines())
    EXPECT_EQ(line.find("AdMob: interstitial"), std::string::npos) << line;
}

namespace {

/// A build with the grown-up gate, in the puzzle scene, with the house banner on screen;
/// `whileAsking` runs after the banner was requested and before it arrives.
void houseBannerWithGate(PromoFixture& p, const std::function<void()>& whileAsking = {}) {
  p.f.start();
  p.go(app::scenes::kGame);
  p.f->orvel().AdType = "local";
  p.ad().showBannerAd();
  if (whileAsking) whileAsking();
  p.f.wait(600);
  ASSERT_TRUE(p.serve("local_banner.png", picture(p, "b.png", 468, 60)));
  p.f.wait(400);
  ASSERT_NE(p.f.find("houseBanner"), nullptr);
}

PromoOptions gateOn() {
  PromoOptions o;
  o.settings = {{"grownUpGate", true}};
  return o;
}

}  // namespace

TEST(AdChain, WithTheGrownUpGateAHouseBannerOpensItsPageOnlyAfterTheGate) {
  PromoFixture p(gateOn());
  houseBannerWithGate(p);
  p.f.tap(512, 730);
  EXPECT_TRUE(p.f->grownUpGate().isShowing());
  EXPECT_TRUE(p.f.urls->requested().empty());
  p.f.passGrownUpGate();
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://content.test/ads/local_url.html"});
}

TEST(AdChain, AHouseBannerArrivingWhileTheGateAsksStaysUnderIt) {
  PromoFixture p(gateOn());
  int passed = 0;
  houseBannerWithGate(p, [&] { p.f->grownUpGate().ask([&] { ++passed; }); });
  p.f.tapCovered("houseBanner");
  EXPECT_TRUE(p.f->grownUpGate().isShowing());
  p.f.passGrownUpGate();
  EXPECT_EQ(passed, 1);
  EXPECT_FALSE(p.f.log.contains("Grown-up gate: already asking; the second question is dropped"))
      << "the banner under the gate took no tap";
  EXPECT_TRUE(p.f.urls->requested().empty());
}
