// SPDX-License-Identifier: MIT
// The puzzle scene's side of key and controller play: what can be chosen, and the finger's
// own acts (lift, carry, drop, turn, tap) for a piece or button chosen by key.
#include <cmath>

#include "app/app.h"
#include "app/desktop_alerts.h"
#include "app/grown_up_gate.h"
#include "play/orb_fn.h"
#include "play/puzzle_scene.h"
#include "social/rate_popup.h"

namespace play {

using engine::display::Node;

namespace {

constexpr int kKeyStepChannel = 26;  // free in play: no other sound of the scene uses it

bool onScreen(const Node* n, const engine::core::Bounds& b) {
  if (!n) return false;
  for (const Node* p = n; p; p = p->parent())
    if (!p->isVisible() || p->alpha() <= 0) return false;
  const double cy = (b.yMin + b.yMax) / 2;
  return b.xMax > b.xMin && cy > 0 && cy < 768;
}

}  // namespace

void PuzzleScene::attachKeys() {
  PuzzleVisit& v = *m_visit;
  v.keyStep = m_app.audio().loadSound(m_app.resource(m_app._gbl.audioDir + "focus_step.mp3"));
  // Over the whole game, the celebration included, but under the rating popup and alerts.
  const Node* congrat = v.congrat->Stage().get();
  const int index = congrat ? view().indexOf(*congrat) : -1;
  m_visit->keys = std::make_unique<KeyPlay>(
      m_app.engine(), *this, view(), index >= 0 ? static_cast<size_t>(index) + 1 : view().numChildren(),
      engine::core::Bounds{v.ui.leftEdge, 0, v.ui.rightEdge, 768});
}

bool PuzzleScene::keyReady() const {
  if (!m_visit || m_visit->leaving || m_visit->levelChange) return false;
  auto& e = m_app.engine();
  if (e.scenes().currentName() != app::scenes::kGame || !e.scenes().overlayName().empty() || e.input().blocked())
    return false;
  // Whatever lies over the game takes its own answers: the gate, an alert, the rating popup.
  if (m_app.grownUpGate().isShowing()) return false;
  if (auto* alerts = dynamic_cast<app::DesktopAlerts*>(&m_app.alerts()); alerts && alerts->overlay().isShowing())
    return false;
  const social::RatePopup* popup = m_visit->social ? m_visit->social->popup() : nullptr;
  return !(popup && popup->isShowing());
}

std::vector<KeyTarget> PuzzleScene::keyTargets() const {
  std::vector<KeyTarget> out;
  const PuzzleVisit& v = *m_visit;
  const auto add = [&out](const Node* n, std::string name, int piece, int thumb) {
    if (!n) return;
    const auto b = n->contentBounds();
    if (onScreen(n, b)) out.push_back({std::move(name), piece, thumb, b});
  };
  // Tab order: the thumbnail column, the loose pieces, the left panel top to bottom.
  for (int k = 1; k <= 7; ++k)
    if (!v.piece[static_cast<size_t>(k - 1)].isPlaced)
      add(v.ui.kwkbtn[static_cast<size_t>(k - 1)].get(), "kwkbtn" + std::to_string(k), 0, k);
  for (const PieceInfo& p : v.piece)
    if (!p.isPlaced) add(p.node.get(), p.myName, p.Type, 0);
  add(v.ui.kwkhomebtn.get(), "kwkhomebtn", 0, 0);
  add(v.ui.tnailbtn.get(), "tnailbtn", 0, 0);
  add(v.ui.kwkmagic.get(), "kwkmagic", 0, 0);
  add(v.ui.kwknext.get(), "kwknext", 0, 0);
  add(v.ui.panelhit.get(), "panelhit", 0, 0);
  return out;
}

bool PuzzleScene::keyCloseHint() {
  if (!hintShowing()) return false;
  engine::display::TouchEvent e;
  e.phase = engine::display::TouchPhase::Began;
  hintPanelTouch(e);
  return true;
}

void PuzzleScene::keyPress(const std::string& name) { buttonAct(name); }

void PuzzleScene::keyLift(int k) {
  // As a finger coming down on the piece (dragTouch, Began), without the touch focus.
  PuzzleVisit& v = *m_visit;
  PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
  Node* obj = p.node.get();
  if (!obj || p.isPlaced) return;
  auto& g = m_app._gbl;
  g.isDrag = true;
  OrbFn::cancelFade(m_app);
  obj->toFront();
  if (Node* img = p.img.get()) img->toFront();
  v.magic->push();
  g.ActiveImage = {p.node, p.img};
  showRing(*obj, false);
}

void PuzzleScene::keyCarry(int k, engine::core::Vec2 by) {
  PuzzleVisit& v = *m_visit;
  PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
  Node* obj = p.node.get();
  if (!obj || p.isPlaced) return;
  // The centre stays on the screen, the widened edges included.
  Node* parent = obj->parent();
  engine::core::Vec2 c{obj->x(), obj->y()};
  if (parent) c = parent->localToContent(c);
  c.x = std::clamp(c.x + by.x, v.ui.leftEdge, v.ui.rightEdge);
  c.y = std::clamp(c.y + by.y, 0.0, 768.0);
  if (parent) c = parent->contentToLocal(c);
  obj->setPosition(c.x, c.y);
  if (Node* img = p.img.get()) img->setPosition(obj->x(), obj->y());
  if (m_app._gbl.ActiveImage.object.get() == obj)
    if (Node* ring = v.ring.get()) ring->setPosition(obj->x(), obj->y());
}

void PuzzleScene::keyDrop(int k) {
  // As the finger lifting (dragTouch, Ended): the ring fades later, the snap test runs.
  PuzzleVisit& v = *m_visit;
  PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
  m_app._gbl.isDrag = !v.drags.empty();
  OrbFn::fadeLater(m_app);
  snapTest(p);
}

void PuzzleScene::keyPutBack(int k, engine::core::Vec2 at, double rotation) {
  PuzzleVisit& v = *m_visit;
  PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
  Node* obj = p.node.get();
  m_app._gbl.isDrag = !v.drags.empty();
  if (Node* ring = v.ring.get()) ring->setAlpha(0);
  if (!obj || p.isPlaced) return;
  if (Node* parent = obj->parent()) at = parent->contentToLocal(at);
  obj->setPosition(at.x, at.y);
  obj->setRotation(rotation);
  if (Node* img = p.img.get()) {
    img->setPosition(at.x, at.y);
    img->setRotation(rotation);
  }
}

void PuzzleScene::keyTurn(int k, int step, bool carried) {
  PuzzleVisit& v = *m_visit;
  PieceInfo& p = v.piece[static_cast<size_t>(k - 1)];
  Node* obj = p.node.get();
  if (!obj || p.isPlaced) return;
  // A loose piece turned where it lies becomes the ring's piece, as a touch on it would make it.
  if (m_app._gbl.ActiveImage.object.get() != obj) m_app._gbl.ActiveImage = {p.node, p.img};
  if (!carried || (v.ring.get() && v.ring.get()->alpha() == 0)) showRing(*obj, false);
  m_orb.turnActive(m_app, step);
  if (!carried) OrbFn::fadeLater(m_app);
}

std::optional<std::pair<engine::core::Vec2, double>> PuzzleScene::keyPiecePlace(int k) const {
  const Node* obj = m_visit->piece[static_cast<size_t>(k - 1)].node.get();
  if (!obj) return std::nullopt;
  engine::core::Vec2 c{obj->x(), obj->y()};
  if (const Node* parent = obj->parent()) c = parent->localToContent(c);
  return std::make_pair(c, obj->rotation());
}

void PuzzleScene::keyActivity() { m_visit->hints->touched(); }

void PuzzleScene::keyFocusMoved() {
  m_app.audio().stop(kKeyStepChannel);
  m_app.audio().play(m_visit->keyStep, engine::audio::PlayOptions(kKeyStepChannel));
}

}  // namespace play
