// SPDX-License-Identifier: MIT
// The start page's house advertisement.
#include "promo/custom_ads.h"

#include "app/app.h"
#include "engine/core/url.h"
#include "promo/promo_image.h"

namespace promo {

using namespace engine::display;

CustomAds::CustomAds(app::App& app)
    : m_app(app), m_picture(app.engine().posts(), app.engine().display(), app.engine().config().headless) {}

// A download still running calls back through the guard, which has expired by then. (The
// owner cancels it before: the scene may outlive the app's services at shut-down.)
CustomAds::~CustomAds() = default;

Group& CustomAds::download_ad(Group& parent) {
  cancelDownload();
  auto& g = m_app.engine().display().newGroup(parent);
  g.setName("customAds");
  m_group = g.handle<Group>();
  const std::string& url = m_app.orvel().settings.startHouseImageUrl;
  if (!engine::core::isWebUrl(url)) {
    m_app.log().line("Start-page house advertisement: no web address set");
    return g;
  }
  engine::net::RequestOptions limits;
  limits.maxBytes = kMaxPromoImageBytes;
  const auto guard = m_lifetime.guard();
  m_download = m_app.http().download(url, m_app.temp(kImageFile), [this, guard](const engine::net::HttpResult& r) {
    if (!guard.expired()) arrived(r);
  }, limits);
  return g;
}

void CustomAds::cancelDownload() {
  m_app.http().cancel(m_download);
  m_download = 0;
  m_picture.cancel();
  if (m_group) m_group->removeSelf();
}

bool CustomAds::isShown() const { return m_group && m_group->numChildren() > 0; }

void CustomAds::arrived(const engine::net::HttpResult& r) {
  m_download = 0;
  if (!r.ok) {
    m_app.log().line(r.error == "too large" ? "Start-page house advertisement not shown: larger than 10 MB"
                                            : "Network error - download failed");
    return;
  }
  if (!m_group || m_app.engine().scenes().currentName() != app::scenes::kAd) return;
  m_picture.load(r.file, [this](engine::render::ImageRef picture, const std::string& why) {
    if (!picture) m_app.log().line("Start-page house advertisement not shown: " + why);
    else show(picture);
  });
}

void CustomAds::show(const engine::render::ImageRef& picture) {
  Group* g = m_group.get();
  if (!g || m_app.engine().scenes().currentName() != app::scenes::kAd) return;
  auto& f = m_app.engine().display();
  const double sx = m_app._gbl.scaleX;
  // An invisible cover: while the advertisement is up, the start page's buttons rest.
  auto& blocker = f.newRect(*g, 512, 384, 1024 * sx, 768, {0, 0, 0, 1});
  blocker.setName("customAdBlocker");
  blocker.setAlpha(0);
  blocker.setHitTestable(true);
  blocker.addTouchListener([](const TouchEvent&) { return true; });
  blocker.addTapListener([](const TapEvent&) { return true; });

  auto& img = g->add<Image>(picture, picture->pointWidth() * sx, picture->pointHeight());
  img.setFit(engine::render::Fit::Contain);
  img.setPosition(512, 384);
  img.setName("customAdImage");
  img.setAlpha(0);
  img.addTapListener([this](const TapEvent&) {
    m_app.grownUpGate().ask([&a = m_app] {
      a.analytics().postEvent("VOZI1", "Banner Tap", "click");
      a.openUrl(a.orvel().settings.startHousePageUrl);
    });
    return true;
  });
  engine::anim::TransitionSpec fade;
  fade.time = 10;
  fade.delay = 100;
  fade.guard = m_lifetime.guard();
  m_app._gbl.transitionStash.set("customAdFade",
                                 m_app.engine().transitions().to(img.handle(), {{engine::anim::Prop::Alpha, 1}}, fade));

  auto& close = f.newImage(*g, m_app._gbl.imgDir + "background/x_button.png", 940, 690, 135, 120);
  close.setFit(engine::render::Fit::Contain);
  close.setName("customAdClose");
  close.addTapListener([this](const TapEvent&) {
    closeTapped();
    return true;
  });
}

void CustomAds::closeTapped() {
  m_app.analytics().postEvent("VOZI1", "Close Button", "click");
  if (m_group) m_group->removeSelf();
  const std::string& target = m_app.orvel().close_ad_scene;
  auto& sm = m_app.engine().scenes();
  if (sm.currentName() != target) sm.gotoScene(target, {engine::scene::Effect::FromRight, 250, {}});
}

}  // namespace promo
