// SPDX-License-Identifier: MIT
// The puzzle scene's buttons, left panel and tab, thumbnails, hint, clock and pointer hand.
#include <cmath>

#include "app/app.h"
#include "play/orb_fn.h"
#include "play/puzzle_scene.h"

namespace play {

using engine::display::Node;
using engine::display::TouchPhase;

namespace {

void cancelStashed(app::App& app, const std::string& name) {
  auto& g = app._gbl;
  if (auto id = g.timerStash.get(name)) app.engine().timers().cancel(*id);
  if (auto id = g.transitionStash.get(name)) app.engine().transitions().cancel(*id);
  if (auto id = g.gtStash.get(name)) app.engine().transitions().cancel(*id);
  g.timerStash.erase(name);
  g.transitionStash.erase(name);
  g.gtStash.erase(name);
}

}  // namespace

void PuzzleScene::playSound(int entry, std::function<void()> onComplete) {
  if (m_visit && m_visit->audiolist) m_visit->audiolist->play(entry, std::move(onComplete), visitGuard());
}

void PuzzleScene::attachHandlers() {
  PuzzleVisit& v = *m_visit;
  auto& L = v.listeners;
  const auto button = [this, &L](const engine::display::NodeHandle& node, const std::string& name) {
    L.touch(node, [this, name](const engine::display::TouchEvent& e) { return buttonTouch(name, e); });
    L.tap(node, [](const engine::display::TapEvent&) { return true; });
  };
  button(v.ui.kwkhomebtn, "kwkhomebtn");
  button(v.ui.tnailbtn, "tnailbtn");
  button(v.ui.kwkmagic, "kwkmagic");
  button(v.ui.kwknext, "kwknext");
  button(v.ui.panelhit, "panelhit");
  // The thumbnail column lies above the hint picture, yet while the hint shows every touch
  // belongs to the hint: a thumbnail then closes the hint and calls no piece out.
  for (int k = 1; k <= 7; ++k) {
    const std::string name = "kwkbtn" + std::to_string(k);
    L.touch(v.ui.kwkbtn[static_cast<size_t>(k - 1)], [this, name](const engine::display::TouchEvent& e) {
      if (hintShowing()) {
        m_visit->pressed.erase(e.id);
        return hintPanelTouch(e);
      }
      return buttonTouch(name, e);
    });
    L.tap(v.ui.kwkbtn[static_cast<size_t>(k - 1)], [](const engine::display::TapEvent&) { return true; });
  }
  L.swallow(v.ui.uipanel);
  L.touch(v.ui.tnailpanel, [this](const engine::display::TouchEvent& e) { return hintPanelTouch(e); });
  L.tap(v.ui.tnailpanel, [](const engine::display::TapEvent&) { return true; });
  L.touch(v.background.Image, [this](const engine::display::TouchEvent& e) {
    if (e.phase == TouchPhase::Began) m_visit->magic->push();
    return true;
  });
  for (PieceInfo& p : v.piece) {
    L.touch(p.node, [this](const engine::display::TouchEvent& e) { return dragTouch(e); });
    L.tap(p.node, [this](const engine::display::TapEvent& e) { return doubleTap(e); });
  }
  for (const engine::display::NodeHandle& n : {engine::display::NodeHandle(v.congrat->Tiles()),
                                                engine::display::NodeHandle(v.congrat->Job())}) {
    L.touch(n, [this](const engine::display::TouchEvent&) {
      if (Node* stage = m_visit->congrat->Stage().get()) stage->setVisible(false);
      return true;
    });
  }
  L.touch(v.ring, [this](const engine::display::TouchEvent& e) { return m_orb.onOrbTouch(m_app, e); });
  // Seen before anything below it, never consumed: any touch sends a showing hint away.
  L.touch(v.hints->watcher(), [this](const engine::display::TouchEvent& e) {
    m_visit->hints->touched();
    if (m_visit->keys && e.phase == TouchPhase::Began) m_visit->keys->touched();
    return false;
  });
  m_orb.setStepSound([this] { return m_visit && m_visit->warm && m_visit->warm->stepSound(); });
  v.warmFrame = m_app.engine().addEnterFrame([this](engine::core::Millis) {
    if (m_visit && m_visit->warm) m_visit->warm->update();
  });
  if (v.tap) v.tap->attach(L);
  v.magic->eventTrigger(true);
  // Desktop builds have no back key to consume: keys keep their default handling, and
  // the arrows, Tab, Q/E, Space/Enter and Escape play (as does a game controller).
  attachKeys();
}

bool PuzzleScene::buttonTouch(const std::string& name, const engine::display::TouchEvent& e) {
  PuzzleVisit& v = *m_visit;
  if (e.phase == TouchPhase::Began) {
    v.pressed[e.id] = name;
    return true;
  }
  if (e.phase == TouchPhase::Moved) return true;
  auto it = v.pressed.find(e.id);
  const bool same = it != v.pressed.end() && it->second == name;
  if (it != v.pressed.end()) v.pressed.erase(it);
  // The tab and the thumbnails act on a lift only; the panel's buttons on a cancel too.
  const bool liftOnly = name == "panelhit" || name.rfind("kwkbtn", 0) == 0;
  if (same && (e.phase == TouchPhase::Ended || !liftOnly)) buttonAct(name);
  return true;
}

void PuzzleScene::buttonAct(const std::string& name) {
  if (name == "kwkhomebtn") return homeButton();
  if (name == "tnailbtn") return hintButton();
  if (name == "kwkmagic") return magicButton();
  if (name == "kwknext") return nextButton();
  if (name == "panelhit") {
    Node* panel = m_visit->ui.panelgroup.get();
    if (!panel) return;
    if (panel->y() == kPanelRaisedY) {
      playSound(19);
      lowerPanel();
    } else if (std::round(panel->y()) == 0) {
      playSound(19);
      raisePanel();
    }
    return;
  }
  if (name.rfind("kwkbtn", 0) == 0) thumbnail(std::stoi(name.substr(6)));
}

void PuzzleScene::magicButton() {
  auto& g = m_app._gbl;
  m_app.analytics().postEvent("Left menu", "Magic", "click");
  const bool testMode = m_app.orvel().testMode;
  const bool solved = testMode || g.puzzleStat(m_visit->level) == 1;
  if (solved && (testMode || g.congratsend)) {
    m_app.ad().hide();
    m_visit->magic->slide();
  }
  playSound(6, solved ? std::function<void()>{} : [this] { playSound(3); });
}

void PuzzleScene::hintButton() {
  PuzzleVisit& v = *m_visit;
  m_app.analytics().postEvent("Left menu", "Hint", "click");
  if (v.GameEnd)
    if (Node* stage = v.congrat->Stage().get()) stage->setVisible(false);
  if (Node* pieces = v.piecesGroup.get()) pieces->setAlpha(0);
  if (Node* hint = v.ui.tnailpanel.get()) hint->setAlpha(1);
  playSound(5);
}

bool PuzzleScene::hintShowing() const {
  const Node* hint = m_visit ? m_visit->ui.tnailpanel.get() : nullptr;
  return hint && hint->alpha() > 0;
}

bool PuzzleScene::hintPanelTouch(const engine::display::TouchEvent& e) {
  PuzzleVisit& v = *m_visit;
  if (e.phase != TouchPhase::Began) return true;
  if (v.GameEnd)
    if (Node* stage = v.congrat->Stage().get()) stage->setVisible(false);
  if (Node* pieces = v.piecesGroup.get()) pieces->setAlpha(1);
  if (Node* hint = v.ui.tnailpanel.get()) hint->setAlpha(0);
  return true;
}

void PuzzleScene::thumbnail(int k) {
  PuzzleVisit& v = *m_visit;
  if (k < 1 || k > 7) return;
  if (Node* ring = v.ring.get()) ring->setAlpha(0);
  if (Node* panel = v.ui.panelgroup.get(); panel && panel->y() != kPanelRaisedY) raisePanel();
  PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
  Node* node = p.node.get();
  if (p.isPlaced || !node) return;
  startClock();
  playSound(1);
  Node* img = p.img.get();
  if (node->alpha() == 0) {
    v.names->called(k);
    node->setAlpha(1);
    if (img) img->setAlpha(1);
    if (v.tap) v.tap->select(p);
  } else {
    node->setAlpha(0);
    if (img) img->setAlpha(0);
  }
}

void PuzzleScene::tweenLeftUi(const std::string& direction) {
  if (!m_visit) return;
  if (direction == "up") raisePanel();
  else if (direction == "down") lowerPanel();
}

void PuzzleScene::raisePanel() {
  PuzzleVisit& v = *m_visit;
  stopPointerHand();
  if (Node* up = v.ui.up.get()) up->setVisible(true);
  if (Node* show = v.ui.show.get()) show->setVisible(false);
  engine::anim::TransitionSpec spec;
  spec.time = 250;
  spec.easing = engine::anim::Easing::InCirc;
  tween(v.ui.panelgroup, {{engine::anim::Prop::Y, kPanelRaisedY}}, spec, "leftpanel", true);
}

void PuzzleScene::lowerPanel() {
  PuzzleVisit& v = *m_visit;
  if (Node* show = v.ui.show.get()) show->setVisible(true);
  if (Node* up = v.ui.up.get()) up->setVisible(false);
  engine::anim::TransitionSpec spec;
  spec.time = 650;
  spec.easing = m_visit->calm ? engine::anim::Easing::OutSine : engine::anim::Easing::OutBounce;
  tween(v.ui.panelgroup, {{engine::anim::Prop::Y, 0}}, spec, "leftpanel", true);
}

void PuzzleScene::startClock() {
  PuzzleVisit& v = *m_visit;
  auto& timers = m_app.engine().timers();
  if (timers.isActive(v.clock)) return;
  if (Node* t = v.timerText.get()) t->setAlpha(1);
  m_app.audio().stop(30);
  m_app.audio().play(v.clockStart, engine::audio::PlayOptions(30, 0, [this] {
    m_visit->shapeSounds = true;
    m_visit->names->startSoundEnded();
  }, visitGuard()));
  v.clock = timers.performWithDelay(1000, [this](const engine::anim::TimerEvent& e) {
    m_visit->levelSeconds = e.count;
    if (auto* t = m_visit->timerText.get()) t->setText(app::timeconverter(e.count));
  }, 0, visitGuard());
}

void PuzzleScene::stopClock() { m_app.engine().timers().cancel(m_visit->clock); }

void PuzzleScene::startPointerHand() {
  // Level 1 only: the hand shows where a first-time player starts (the thumbnails).
  later("handstart", 2000, [this] {
    PuzzleVisit& v = *m_visit;
    engine::anim::TransitionSpec fade;
    fade.time = 250;
    fade.onComplete = [this] {
      PuzzleVisit& w = *m_visit;
      Node* hand = w.hand.get();
      if (!hand) return;
      engine::anim::TransitionSpec swing;
      swing.time = 1000;
      swing.delay = 200;
      swing.iterations = 6;  // there, back, there, back, there, back
      swing.reflect = true;
      swing.onComplete = [this] {
        later("handhide", 500, [this] {
          if (Node* h = m_visit->hand.get()) {
            h->setAlpha(0);
            h->setY(200);
          }
        });
      };
      tween(w.hand, {{engine::anim::Prop::X, hand->x() + 30}, {engine::anim::Prop::Y, hand->y() - 8}}, swing,
            "handswing", true);
    };
    tween(v.hand, {{engine::anim::Prop::Alpha, 1}, {engine::anim::Prop::Y, 80}}, fade, "handfade", false);
  });
}

void PuzzleScene::stopPointerHand() {
  // Once the child is busy with the panel the hint has done its job: the whole sequence ends.
  for (const char* name : {"handstart", "handfade", "handswing", "handhide"}) cancelStashed(m_app, name);
  if (Node* hand = m_visit->hand.get()) hand->setAlpha(0);
}

}  // namespace play
