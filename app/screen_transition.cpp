// SPDX-License-Identifier: MIT
#include "app/screen_transition.h"

#include "app/app.h"

namespace app {

using namespace engine::display;

ScreenTransition::ScreenTransition(App& app) : m_app(app) {}

ScreenTransition::~ScreenTransition() {
  m_app.engine().timers().cancel(m_hold);
  m_app.engine().timers().cancel(m_artTimer);
}

namespace {
constexpr engine::core::Millis kArtDelayMs = 500;  // after the first screen, before any closing a child can ask for
}

Group& ScreenTransition::createScreenTrans(Group& parent) {
  auto& f = m_app.engine().display();
  const double sx = m_app.engine().scaleX();
  Group* g = m_group.get();
  if (!g) {
    g = &f.newGroup(parent);
    g->setName("screenTransition");
    m_group = g->handle<Group>();
  }
  g->clear();
  auto& bg = f.newRect(*g, 512, 384, 1024 * sx, 768, {0, 0, 0, 1});
  bg.setAlpha(0);
  bg.setHitTestable(true);
  bg.setName("gateBlocker");
  // The gate swallows every touch that reaches it (while closed it lies above all scenes).
  bg.addTouchListener([](const TouchEvent&) { return true; });
  bg.addTapListener([](const TapEvent&) { return true; });
  auto& g1 = g->add<Image>(nullptr, 512 * sx, 768);
  g1.setPosition(512, 384);
  g1.setAnchor(1, 0.5);
  g1.setFit(engine::render::Fit::Cover);
  g1.setName("gate1");
  auto& g2 = g->add<Image>(nullptr, 512 * sx, 768);
  g2.setPosition(512, 384);
  g2.setAnchor(0, 0.5);
  g2.setFit(engine::render::Fit::Cover);
  g2.setName("gate2");
  m_gate1 = g1.handle<Image>();
  m_gate2 = g2.handle<Image>();
  m_opened = true;  // built closed, but under every scene: nothing shows until a closing
  m_app.engine().timers().cancel(m_artTimer);
  m_artTimer = m_app.engine().timers().performWithDelay(kArtDelayMs, [this](const engine::anim::TimerEvent&) { loadArt(); },
                                                        1, m_lifetime.guard());
  return *g;
}

void ScreenTransition::loadArt() {
  m_app.engine().timers().cancel(m_artTimer);
  auto& f = m_app.engine().display();
  const std::string dir = m_app._gbl.imgDir + "scenetrans/";
  if (auto* g1 = m_gate1.get(); g1 && !g1->image()) g1->setImage(f.image(dir + "visualgate1.png"));
  if (auto* g2 = m_gate2.get(); g2 && !g2->image()) g2->setImage(f.image(dir + "visualgate2.png"));
}

bool ScreenTransition::holdPending() const { return m_app.engine().timers().isActive(m_hold); }

void ScreenTransition::playCloseScreenTrans(bool openPuzzle, std::function<void()> onClosed) {
  if (auto* g = m_group.get()) g->toFront();
  if (auto* layer = m_group ? m_group->parent() : nullptr) layer->toFront();
  if (!m_opened) return;
  m_opened = false;
  loadArt();
  auto& eng = m_app.engine();
  const int hold = m_app.network().isReachable() ? m_app.orvel().visualGateFree : m_app.orvel().visualGateBuy;
  m_hold = eng.timers().performWithDelay(hold, [this, openPuzzle](const engine::anim::TimerEvent&) {
    m_app.ad().hide();
    if (openPuzzle) {
      auto& sm = m_app.engine().scenes();
      sm.removeScene(scenes::kReload);
      sm.gotoScene(scenes::kGame, {engine::scene::Effect::None, 0, engine::scene::Params{{"openGate", true}, {"time", 100.0}}});
    }
  }, 1, m_lifetime.guard());
  engine::anim::TransitionSpec spec;
  spec.time = 350;
  spec.easing = engine::anim::Easing::OutSine;
  spec.guard = m_lifetime.guard();
  eng.transitions().to(m_gate1, {{engine::anim::Prop::X, 512}}, spec);
  spec.onComplete = std::move(onClosed);
  eng.transitions().to(m_gate2, {{engine::anim::Prop::X, 512}}, spec);
}

void ScreenTransition::playOpenScreenTrans() {
  auto& eng = m_app.engine();
  eng.timers().cancel(m_hold);
  if (m_opened) return;
  m_opened = true;
  const auto vis = eng.stage().visible();
  engine::anim::TransitionSpec spec;
  spec.time = 350;
  spec.delay = 100;
  spec.easing = engine::anim::Easing::OutSine;
  spec.guard = m_lifetime.guard();
  eng.transitions().to(m_gate1, {{engine::anim::Prop::X, vis.xMin}}, spec);
  spec.onComplete = [this] {
    if (m_app._gbl.bannerShow == 1) {
      m_app._gbl.bannerShow = 0;
      m_app.ad().showBannerAd();
      m_app.resumeMusic();
    }
    if (auto* g = m_group.get()) {
      g->toBack();
      if (auto* layer = g->parent()) layer->toBack();
    }
  };
  eng.transitions().to(m_gate2, {{engine::anim::Prop::X, 1024 * eng.scaleX()}}, spec);
}

}  // namespace app
