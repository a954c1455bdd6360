// SPDX-License-Identifier: MIT
// The promo test fixture: composition with fake networks and stand-in screens.
#include "tests/promo/promo_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/render/png.h"
#include "promo/promo.h"

namespace promo_test {

void HostScene::create(const engine::scene::Params&) {
  auto& r = view().add<engine::display::Rect>(1024, 768);
  r.setPosition(512, 384);
  r.setName(m_page + "Surface");
  r.addTapListener([this](const engine::display::TapEvent&) {
    ++taps;
    return true;
  });
}

nlohmann::json promoSettings() {
  return {
      {"quolvyAdUrl", "https://content.test/ads/zizivove360.json"},
      {"localBannerUrl", "https://content.test/ads/local_banner.png"},
      {"localFullUrl", "https://content.test/ads/local_full.png"},
      {"localPageUrl", "https://content.test/ads/local_url.html"},
      {"startPromoPageUrl", "https://content.test/ads/tangram_local.html"},
      {"startHouseImageUrl", "https://content.test/ads/tangram_redirect.png"},
      {"startHousePageUrl", "https://content.test/ads/tangram_redirect.html"},
      {"banner1Url", "https://store.test/app1"},
      {"banner2Url", "https://store.test/app2"},
      {"banner3Url", "https://store.test/maker"},
      {"banner4Url", "https://store.test/maker"},
      {"admobID", "unit-banner"},
      {"admobFullAdID", "unit-full"},
      {"admobScheduleAdID", "unit-schedule"},
      {"secondNetworkName", "kidsnet"},
      {"secondNetworkID", {{"Android", "0123456789abcdef01234567"}}},
      {"adNoFillDelayMs", 1500},
      {"pushID", "ABCDE-12345"},
      {"pushApiUrl", "https://push.test"},
  };
}

testing_support::AppFixtureOptions PromoFixture::options(PromoFixture* self, const PromoOptions& o) {
  testing_support::AppFixtureOptions fo;
  fo.networkReachable = o.online;
  fo.realHttp = o.realHttp;
  fo.now = o.now;
  fo.documents = o.documents;
  fo.width = o.width;
  fo.settings = promoSettings();
  fo.settings.merge_patch(o.settings);
  const bool desktop = o.desktopNetworks;
  fo.compose = [self, desktop](app::App& a) {
    promo::AdNetworks nets;
    if (!desktop) {
      auto admob = std::make_unique<FakeAdMob>(a.engine().timers());
      auto second = std::make_unique<FakeSecondNetwork>(a.engine().timers());
      self->admob = admob.get();
      self->second = second.get();
      nets.admob = std::move(admob);
      nets.second = std::move(second);
    }
    promo::install(a, std::move(nets));
    auto& sm = a.engine().scenes();
    const std::pair<const char*, const char*> hosts[] = {{app::scenes::kMenu, "menu"},
                                                         {app::scenes::kGameOptions, "gameoptions"},
                                                         {app::scenes::kGame, "game"},
                                                         {app::scenes::kReload, "reload"}};
    for (const auto& [name, page] : hosts) {
      sm.registerScene(name, [self, page = std::string(page), name = std::string(name)] {
        self->opened.push_back(name);
        return std::make_unique<HostScene>(page, &self->overlayEnds);
      });
    }
  };
  return fo;
}

PromoFixture::PromoFixture(PromoOptions o) : f(options(this, o)) {}

void PromoFixture::go(const std::string& scene) {
  f.engine().scenes().gotoScene(scene);
  f.frames(2);
}

bool PromoFixture::serveText(const std::string& part, const std::string& body) {
  const auto* s = f.http->find(part);
  if (!s || s->answered || s->cancelled) return false;
  const bool ok = f.http->respondOk(s->id, body);
  f.frames(2);
  return ok;
}

bool PromoFixture::serve(const std::string& part, const std::filesystem::path& file) {
  return serveText(part, readBytes(file));
}

bool PromoFixture::fail(const std::string& part, const std::string& error) {
  const auto* s = f.http->find(part);
  if (!s || s->answered || s->cancelled) return false;
  const bool ok = f.http->respondError(s->id, error);
  f.frames(2);
  return ok;
}

std::filesystem::path writePng(const std::filesystem::path& file, int w, int h) {
  engine::core::ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 200);
  engine::render::savePng(img, file.string());
  return file;
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace promo_test
