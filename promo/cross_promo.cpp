// SPDX-License-Identifier: MIT
// The cross-promotion overlay and its layout.
#include "promo/cross_promo.h"

#include "app/app.h"
#include "app/overlay_host.h"

namespace promo {

using engine::scene::Phase;
using namespace engine::display;

CrossPromoUi createCrossPromoUi(app::App& app, Group& parent, const engine::scene::Params&) {
  auto& f = app.engine().display();
  const double sx = app._gbl.scaleX;
  const std::string& img = app._gbl.imgDir;
  CrossPromoUi ui;
  auto& g = f.newGroup(parent);
  g.setName("crosspromo");
  g.setPosition(512, 384);
  ui.group = g.handle<Group>();
  auto& bg = f.newImage(g, img + "crosspromo/crosspromobg.png", 0, 0, 1024 * sx, 768);
  bg.setFit(engine::render::Fit::Cover);
  bg.setName("background");
  // The page covers the whole screen: no touch or tap reaches the buttons of the scene
  // underneath, not even when the page was opened without a modal blocker.
  bg.addTouchListener([](const TouchEvent&) { return true; });
  bg.addTapListener([](const TapEvent&) { return true; });
  ui.background = bg.handle<Image>();
  // The backdrop paints its two "all our apps" panels (446 x 208) at 233 points either side
  // of the centre whatever the screen width: the banners stand in the same columns and the
  // invisible areas cover exactly those panels, so nothing beside a picture opens a page.
  const double colX[2] = {-233, 233};
  for (int i = 0; i < 2; ++i) {
    auto& banner = f.newImage(g, img + "crosspromo/promobanner" + std::to_string(i + 1) + ".png", colX[i], -94,
                              446 * sx, 379);
    banner.setFit(engine::render::Fit::Contain);
    banner.setName("banner" + std::to_string(i + 1));
    ui.banners[static_cast<size_t>(i)] = banner.handle();
  }
  for (int i = 0; i < 2; ++i) {
    auto& area = f.newRect(g, colX[i], 228, 446, 208, {1, 1, 1, 1});
    area.setAlpha(0);
    area.setHitTestable(true);  // invisible, yet it takes taps
    area.setName("banner" + std::to_string(i + 3));
    ui.banners[static_cast<size_t>(i + 2)] = area.handle();
  }
  engine::ui::ImageButtonOptions home;
  home.id = "homebtn";
  home.defaultFile = "assets/shared/magic/other/bgcancel.png";
  home.width = 81;
  home.height = 72;
  home.x = app.engine().stage().visible().xMax - 512 - 56;
  home.y = -384 + 50;
  auto& homeBtn = engine::ui::newImageButton(g, engine::ui::uiContextOf(app.engine()), home);
  homeBtn.setName("homebtn");
  ui.homebtn = homeBtn.handle<engine::ui::ImageButton>();
  return ui;
}

void CrossPromo::create(const engine::scene::Params& params) {
  m_app.ad().hide();
  m_app._gbl.bannerShow = 0;
  m_home = m_app.audio().loadSound(m_app.resource(m_app._gbl.audioDir + "sfx_home.mp3"));
  m_ui = std::make_unique<CrossPromoUi>(createCrossPromoUi(m_app, view(), params));
}

void CrossPromo::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did || !m_ui) return;
  if (auto* home = m_ui->homebtn.get()) {
    home->setOnPress([this](const engine::ui::ButtonEvent&) {
      m_app.audio().stop(3);
      m_app.audio().play(m_home, {3});
    });
    home->setOnRelease([this](const engine::ui::ButtonEvent&) {
      auto& timers = m_app.engine().timers();
      timers.cancel(m_close);
      m_close = timers.performWithDelay(m_app.orvel().pagedelay, [this](const engine::anim::TimerEvent&) {
        manager().hideOverlay(engine::scene::Effect::SlideDown, 500);
      }, 1, guard());
    });
  }
  for (int i = 0; i < 4; ++i) {
    if (auto* b = m_ui->banners[static_cast<size_t>(i)].get()) {
      m_tapIds[static_cast<size_t>(i)] = b->addTapListener([this, id = i + 1](const TapEvent&) {
        bannerTapped(id);
        return true;
      });
    }
  }
}

const std::string& CrossPromo::link(int id) const {
  const auto& s = m_app.orvel().settings;
  return id == 1 ? s.banner1Url : id == 2 ? s.banner2Url : id == 3 ? s.banner3Url : s.banner4Url;
}

void CrossPromo::bannerTapped(int id) {
  m_app.grownUpGate().ask([this, id, g = guard()] {
    if (g.expired()) return;
    m_app.analytics().postEvent("Slide 4", "Banner " + std::to_string(id), "click");
    m_app.openUrl(link(id));
  });
}

void CrossPromo::hide(Phase phase) {
  if (phase == Phase::Will) {
    m_app.engine().timers().cancel(m_close);
    if (m_ui) {
      if (auto* home = m_ui->homebtn.get()) {
        home->setOnPress(nullptr);
        home->setOnRelease(nullptr);
      }
      for (size_t i = 0; i < 4; ++i)
        if (auto* b = m_ui->banners[i].get()) b->removeListener(m_tapIds[i]);
    }
    m_app.audio().stop(3);
    m_app.audio().release(m_home);
    return;
  }
  auto* host = dynamic_cast<app::OverlayHost*>(parent());
  if (host && (host->pagename() == "gameoptions" || host->pagename() == "game")) host->overlayEnd("crosspromo", false);
}

void CrossPromo::destroy() { m_ui.reset(); }

}  // namespace promo
