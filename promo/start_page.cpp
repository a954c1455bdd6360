// SPDX-License-Identifier: MIT
// The start page scene and its layout.
#include "promo/start_page.h"

#include <nlohmann/json.hpp>

#include "app/app.h"

namespace promo {

using engine::scene::Phase;

StartPageUi createStartPageUi(app::App& app, engine::display::Group& parent) {
  auto& f = app.engine().display();
  const double sx = app._gbl.scaleX;
  const std::string& img = app._gbl.imgDir;
  StartPageUi ui;
  auto& bg = f.newImage(parent, img + "background/p1_quolvynewsbg.png", 512, 384, 1024 * sx, 768);
  bg.setFit(engine::render::Fit::Cover);
  bg.setName("background");
  ui.background = bg.handle<engine::display::Image>();

  const auto ctx = engine::ui::uiContextOf(app.engine());
  engine::ui::ImageButtonOptions promo;
  promo.id = "localadbtnButton";
  promo.defaultFile = img + "background/p1_localadbtn.png";
  promo.width = 601 * sx;
  promo.height = 442;
  promo.x = 512;
  promo.y = 384;
  auto& promoBtn = engine::ui::newImageButton(parent, ctx, promo);
  promoBtn.setName("localadbtn");
  promoBtn.defaultImage().setFit(engine::render::Fit::Contain);
  promoBtn.overImage().setFit(engine::render::Fit::Contain);
  ui.localadbtn = promoBtn.handle<engine::ui::ImageButton>();

  engine::ui::ImageButtonOptions close;
  close.id = "closebtnButton";
  close.defaultFile = img + "background/x_button.png";
  close.width = 135;
  close.height = 120;
  close.x = 940;
  close.y = 690;
  auto& closeBtn = engine::ui::newImageButton(parent, ctx, close);
  closeBtn.setName("closebtn");
  ui.closebtn = closeBtn.handle<engine::ui::ImageButton>();
  return ui;
}

StartPage::StartPage(app::App& app) : m_app(app), m_ads(app) {}

void StartPage::create(const engine::scene::Params&) {
  m_tap = m_app.audio().loadSound(m_app.resource(m_app._gbl.audioDir + "sfx_shorttap_high.mp3"));
  auto& ads = m_ads.download_ad(view());
  m_ui = std::make_unique<StartPageUi>(createStartPageUi(m_app, view()));
  ads.toFront();  // the house advertisement lies over the layout
}

void StartPage::show(Phase phase, const engine::scene::Params&) {
  if (phase == Phase::Will) {
    // On the next frame, so that the scene change itself is not held up by the music.
    const auto id = m_app.engine().timers().performWithDelay(1, [this](const engine::anim::TimerEvent&) {
      m_app.playPackMusic(1);
    }, 1, guard());
    m_app._gbl.timerStash.set("startMusic", id);
    return;
  }
  setHandlers(true);
  manager().removeHidden();
}

void StartPage::setHandlers(bool on) {
  if (!m_ui) return;
  for (auto* b : {m_ui->localadbtn.get(), m_ui->closebtn.get()}) {
    if (!b) continue;
    b->setOnPress(on ? engine::ui::ButtonFn([this](const engine::ui::ButtonEvent& e) { onPress(e); }) : nullptr);
    b->setOnRelease(on ? engine::ui::ButtonFn([this](const engine::ui::ButtonEvent& e) { onRelease(e); }) : nullptr);
  }
}

void StartPage::onPress(const engine::ui::ButtonEvent& e) {
  if (e.id != "closebtnButton") return;
  m_app.audio().stop(2);
  m_app.audio().play(m_tap, {2});
}

void StartPage::onRelease(const engine::ui::ButtonEvent& e) {
  if (e.id == "localadbtnButton") {
    m_app.grownUpGate().ask([&a = m_app] { a.openUrl(a.orvel().settings.startPromoPageUrl); });
  } else if (e.id == "closebtnButton") {
    m_app.gotoSceneAfterPageDelay(app::scenes::kMenu);
  }
}

void StartPage::hide(Phase phase) {
  if (phase != Phase::Will) return;
  setHandlers(false);
  m_ads.cancelDownload();
  m_app.audio().stop(2);
  m_app.audio().release(m_tap);
  m_app._gbl.cancelAllTimers();
  m_app._gbl.cancelAllTransitions();
  m_app._gbl.cancelAllTweens();
}

void StartPage::destroy() {
  m_ads.cancelDownload();
  m_ui.reset();
}

void StartPage::dumpFields(nlohmann::json& out) const { out["houseAd"] = m_ads.isShown(); }

}  // namespace promo
