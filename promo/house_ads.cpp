// SPDX-License-Identifier: MIT
// House banner and full-screen picture: download, checks, display, close.
#include "promo/house_ads.h"

#include "app/app.h"
#include "engine/core/url.h"
#include "promo/promo_image.h"

namespace promo {

using namespace engine::display;

namespace {

constexpr const char* kBannerFile = "banner.png";
constexpr const char* kFullFile = "inter.png";

engine::net::RequestOptions pictureLimits() {
  engine::net::RequestOptions o;
  o.maxBytes = kMaxPromoImageBytes;
  return o;
}

}  // namespace

HouseAds::HouseAds(app::App& app)
    : m_app(app),
      m_bannerPicture(app.engine().posts(), app.engine().display(), app.engine().config().headless),
      m_fullPicture(app.engine().posts(), app.engine().display(), app.engine().config().headless) {}

HouseAds::~HouseAds() {
  m_app.http().cancel(m_bannerDownload);
  m_app.http().cancel(m_fullDownload);
}

void HouseAds::createLayer() {
  if (m_layer) return;
  auto& f = m_app.engine().display();
  auto& layer = f.newGroup(m_app.engine().stage().root());
  layer.setName("houseAdLayer");
  m_layer = layer.handle<Group>();
  auto& close = f.newImage(layer, m_app._gbl.imgDir + "background/x_button.png", 1000, 24, 135, 120);
  close.setName("houseFullClose");
  close.setFit(engine::render::Fit::Contain);
  close.setVisible(false);  // an invisible node gets no taps: it works only while shown
  close.addTapListener([this](const TapEvent&) {
    closeTapped();
    return true;
  });
  close.addTouchListener([](const TouchEvent&) { return true; });
  m_close = close.handle<Image>();
}

void HouseAds::bringToFront() {
  if (auto* l = m_layer.get()) l->toFront();
}

void HouseAds::requestBanner() {
  fetch(m_bannerDownload, m_app.orvel().settings.localBannerUrl, kBannerFile, "House banner", &HouseAds::bannerArrived);
}

void HouseAds::requestFullScreen() {
  fetch(m_fullDownload, m_app.orvel().settings.localFullUrl, kFullFile, "House full-screen picture",
        &HouseAds::fullArrived);
}

void HouseAds::fetch(engine::net::RequestId& slot, const std::string& url, const char* file, const char* what,
                     void (HouseAds::*arrived)(const engine::net::HttpResult&)) {
  m_app.http().cancel(slot);
  slot = 0;
  if (!engine::core::isWebUrl(url)) {
    m_app.log().line(std::string(what) + ": no web address set; nothing shown");
    return;
  }
  const auto guard = m_lifetime.guard();
  slot = m_app.http().download(url, m_app.temp(file), [this, guard, arrived](const engine::net::HttpResult& r) {
    if (!guard.expired()) (this->*arrived)(r);
  }, pictureLimits());
}

void HouseAds::makePicture(const engine::net::HttpResult& r, const char* what, PromoImageLoader& loader,
                           std::function<void(Image&)> place) {
  if (!r.ok) {
    m_app.log().line(r.error == "too large" ? std::string(what) + " not shown: larger than 10 MB"
                                            : std::string("Network error - download failed"));
    return;
  }
  loader.load(r.file, [this, what, place = std::move(place)](engine::render::ImageRef picture, const std::string& why) {
    if (!picture) {
      m_app.log().line(std::string(what) + " not shown: " + why);
      return;
    }
    createLayer();
    auto& img = static_cast<Image&>(m_layer->insertAt(0, std::make_unique<Image>(picture)));
    img.setFit(engine::render::Fit::Contain);
    const std::string page = m_app.orvel().settings.localPageUrl;
    img.addTapListener([this, page](const TapEvent&) {
      m_app.grownUpGate().ask([&a = m_app, page] { a.openUrl(page); });
      return true;
    });
    engine::anim::TransitionSpec fade;
    fade.time = kFadeMs;
    fade.guard = m_lifetime.guard();
    m_app.engine().transitions().from(img.handle(), {{engine::anim::Prop::Alpha, 0}}, fade);
    place(img);
  });
}

void HouseAds::bannerArrived(const engine::net::HttpResult& r) {
  m_bannerDownload = 0;
  if (m_banner) m_banner->removeSelf();
  makePicture(r, "House banner", m_bannerPicture, [this](Image& img) {
    // Behind the layer's other contents: a full-screen picture, when shown, stays on top.
    img.setName("houseBanner");
    img.setPosition(512, 730);
    m_banner = img.handle<Image>();
    bringToFront();
  });
}

void HouseAds::fullArrived(const engine::net::HttpResult& r) {
  m_fullDownload = 0;
  if (r.ok && m_app.engine().scenes().currentName() != app::scenes::kGame) {
    m_app.log().line("House full-screen picture arrived outside the puzzle scene; not shown");
    return;
  }
  if (m_full) m_full->removeSelf();
  makePicture(r, "House full-screen picture", m_fullPicture, [this](Image& img) {
    if (m_app.engine().scenes().currentName() != app::scenes::kGame) {
      m_app.log().line("House full-screen picture decoded after the puzzle scene was left; not shown");
      img.removeSelf();
      return;
    }
    if (m_banner) m_banner->removeSelf();
    img.setName("houseFull");
    img.setPosition(512, 384);
    img.toFront();
    // The picture swallows every touch: the puzzle underneath waits until it is closed.
    img.addTouchListener([](const TouchEvent&) { return true; });
    m_full = img.handle<Image>();
    if (auto* c = m_close.get()) {
      c->setVisible(true);
      c->toFront();
    }
    bringToFront();
  });
}

void HouseAds::closeTapped() {
  if (auto* c = m_close.get(); !c || !c->isVisible()) return;
  removeFullScreen();
  m_app.screenTransition().playOpenScreenTrans();
}

void HouseAds::removeBanner() {
  m_app.http().cancel(m_bannerDownload);
  m_bannerDownload = 0;
  if (m_banner) m_banner->removeSelf();
}

void HouseAds::removeFullScreen() {
  m_app.http().cancel(m_fullDownload);
  m_fullDownload = 0;
  if (m_full) m_full->removeSelf();
  if (auto* c = m_close.get()) c->setVisible(false);
}

}  // namespace promo
