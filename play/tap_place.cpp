// SPDX-License-Identifier: MIT
#include "play/tap_place.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app.h"
#include "magic/listener_set.h"
#include "play/orb_fn.h"
#include "play/puzzle_state.h"

namespace play {

using engine::display::Node;
using engine::display::TouchPhase;

TapOutcome tapOutcome(const SnapPiece& atTap, std::span<const SnapTarget> targets, SnapRule rule) {
  if (const auto fits = findSnapTarget(atTap, targets, rule)) return {TapVerdict::Fits, *fits};
  if (const auto turned = findSnapSpot(atTap, targets, rule)) return {TapVerdict::Turn, *turned};
  return {};
}

TapPlace::TapPlace(app::App& app, PuzzleVisit& visit, TapActions actions)
    : m_app(app), m_visit(visit), m_actions(std::move(actions)), m_buttons(app) {}

TapPlace::~TapPlace() {
  if (m_frame) m_app.engine().removeEnterFrame(m_frame);
  for (auto id : m_flight) m_app.engine().transitions().cancel(id);
}

void TapPlace::attach(magic::ListenerSet& L) {
  for (const int step : {-TurnButtons::kStep, TurnButtons::kStep}) {
    L.touch(m_buttons.button(step), [this, step](const engine::display::TouchEvent& e) { return buttonTouch(step, e); });
    L.tap(m_buttons.button(step), [](const engine::display::TapEvent&) { return true; });
  }
  // The silhouette takes no touches of its own: taps on it reach the background below.
  L.tap(m_visit.background.Image, [this](const engine::display::TapEvent& e) {
    PieceInfo* p = selected();
    if (!p) return false;
    spot(*p, e.x, e.y, false);
    return true;
  });
  if (m_frame) m_app.engine().removeEnterFrame(m_frame);
  m_frame = m_app.engine().addEnterFrame([this](engine::core::Millis) { update(); });
}

PieceInfo* TapPlace::pieceOf(const Node* node) const {
  if (!node) return nullptr;
  for (PieceInfo& p : m_visit.piece)
    if (p.node.get() == node) return &p;
  return nullptr;
}

PieceInfo* TapPlace::selected() const {
  if (m_visit.GameEnd || m_flying) return nullptr;
  // While the hint picture shows, the pieces are hidden: nothing to turn or send home.
  if (const Node* pieces = m_visit.piecesGroup.get(); pieces && pieces->alpha() <= 0) return nullptr;
  const Node* ring = m_visit.ring.get();
  if (!ring || ring->alpha() <= 0) return nullptr;
  PieceInfo* p = pieceOf(m_app._gbl.ActiveImage.object.get());
  if (!p || p->isPlaced) return nullptr;
  const Node* node = p->node.get();
  return node && node->alpha() > 0 ? p : nullptr;
}

void TapPlace::select(PieceInfo& p) {
  if (!m_visit.GameEnd && !p.isPlaced) m_actions.select(p);
}

bool TapPlace::pressed(const PieceInfo& p) {
  if (m_flying && m_flying == engine::display::NodeHandle(p.node)) return false;
  m_pressedSelected = selected() == &p;
  return true;
}

bool TapPlace::tap(const engine::display::TapEvent& e) {
  PieceInfo* hit = pieceOf(e.target.get());
  if (!hit) return false;  // a sticker
  if (m_flying && m_flying == engine::display::NodeHandle(hit->node)) return true;
  PieceInfo* p = selected();
  if (!p) return false;
  // A placed piece covers part of the silhouette (its whole box takes touches): a tap on it
  // is a tap on the spot beneath.
  if (hit->isPlaced) {
    spot(*p, e.x, e.y, false);
    return true;
  }
  // A tap on the selected piece where it lies over its own place sends it home; a tap that
  // selected it just now only selects it.
  if (hit == p && e.numTaps == 1 && m_pressedSelected) return spot(*p, e.x, e.y, true);
  return false;
}

bool TapPlace::spot(PieceInfo& p, double x, double y, bool onPiece) {
  const Node* node = p.node.get();
  if (!node) return false;
  const auto targets = m_visit.levelModule->snapTargets();
  const TapOutcome out = tapOutcome({p.Type, p.Shape, x, y, node->rotation()}, targets, m_visit.rule);
  if (out.verdict == TapVerdict::Fits) {
    fly(p, out.target);
    return true;
  }
  // No penalty, nothing counted: a soft sound, and the piece stays selected. At its place
  // but at the wrong angle, the turn buttons bob.
  if (!onPiece) m_actions.sound(kWrongSpotSound);
  if (out.verdict == TapVerdict::Turn) m_buttons.nudge(m_visit.calm);
  return false;
}

void TapPlace::fly(PieceInfo& p, int target) {
  auto& targets = m_visit.levelModule->targets();
  if (target < 0 || target >= static_cast<int>(targets.size())) return;
  TargetInfo& t = targets[static_cast<size_t>(target)];
  Node* node = p.node.get();
  m_flying = p.node;
  if (Node* ring = m_visit.ring.get()) ring->setAlpha(0);
  m_buttons.hide();
  node->toFront();
  if (Node* img = p.img.get()) img->toFront();
  // A short, even flight: about a third of a second across the picture, never a jump.
  const double distance = std::hypot(t.x - node->x(), t.y - node->y());
  engine::anim::TransitionSpec spec;
  spec.time = std::clamp(200 + distance * 0.5, 250.0, 600.0);
  spec.easing = engine::anim::Easing::InOutQuad;
  spec.guard = m_lifetime.guard();
  const engine::anim::Props to{{engine::anim::Prop::X, t.x}, {engine::anim::Prop::Y, t.y}};
  auto& transitions = m_app.engine().transitions();
  std::erase_if(m_flight, [&](engine::anim::TransitionId id) { return !transitions.isActive(id); });
  if (p.img) m_flight.push_back(transitions.to(p.img, to, spec));
  spec.onComplete = [this, &p, &t, target] {
    m_flying = {};
    // Another finger may have dropped a piece there meanwhile: then this one stays loose.
    if (p.isPlaced || m_visit.GameEnd || m_visit.spotTaken(static_cast<size_t>(target))) {
      select(p);
      return;
    }
    m_actions.place(p, t);
  };
  m_flight.push_back(transitions.to(p.node, to, std::move(spec)));
}

void TapPlace::turn(int step) {
  PieceInfo* p = selected();
  if (!p) return;
  Node* node = p->node.get();
  node->setRotation(turnedAngle(node->rotation(), step));
  if (Node* img = p->img.get()) img->setRotation(node->rotation());
  m_buttons.press(step);
  const bool ownTick = m_visit.warm && m_visit.warm->stepSound();
  if (!ownTick) m_actions.sound(kTickSound);
}

bool TapPlace::buttonTouch(int step, const engine::display::TouchEvent& e) {
  if (e.phase == TouchPhase::Began) {
    m_buttonPress[e.id] = step;
    return true;
  }
  if (e.phase == TouchPhase::Moved) return true;
  auto it = m_buttonPress.find(e.id);
  const bool same = it != m_buttonPress.end() && it->second == step;
  if (it != m_buttonPress.end()) m_buttonPress.erase(it);
  if (same && e.phase == TouchPhase::Ended) turn(step);
  return true;
}

void TapPlace::update() {
  PieceInfo* p = selected();
  const Node* ring = m_visit.ring.get();
  if (!p || !ring) {
    m_buttons.hide();
    return;
  }
  // The selection keeps the ring up: a fade the drag or the ring asked for is dropped.
  OrbFn::cancelFade(m_app);
  // The buttons stay off the middle of every spot the piece could be tapped onto.
  std::array<engine::core::Vec2, 7> spots{};
  size_t n = 0;
  const auto& targets = m_visit.levelModule->targets();
  for (size_t i = 0; i < targets.size() && n < spots.size(); ++i) {
    const TargetInfo& t = targets[i];
    const bool mine = m_visit.rule == SnapRule::Easy ? static_cast<int>(i) == p->Type - 1 : t.Shape == p->Shape;
    if (mine && !m_visit.spotTaken(i)) spots[n++] = {t.x, t.y};
  }
  m_buttons.showBeside(*ring, m_visit.ui.leftEdge, m_visit.ui.rightEdge, std::span(spots.data(), n));
}

}  // namespace play
