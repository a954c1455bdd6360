// SPDX-License-Identifier: MIT
#include "play/key_play.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace play {

using engine::input::KeyEvent;
using engine::input::PadEvent;

KeyPlay::KeyPlay(engine::runtime::Engine& engine, KeyPlayHost& host, engine::display::Group& layer, size_t index,
                 const engine::core::Bounds& screen)
    : m_engine(engine), m_host(host), m_ring(layer, index, screen) {
  auto& in = engine.buttons();
  m_keyListener = in.addKeyListener([this](const KeyEvent& e) { return onKey(e); });
  m_padListener = in.addPadListener([this](const PadEvent& e) { return onPad(e); });
}

KeyPlay::~KeyPlay() {
  m_engine.buttons().remove(m_keyListener);
  m_engine.buttons().remove(m_padListener);
  if (m_frame) m_engine.removeEnterFrame(m_frame);
  m_engine.timers().cancel(m_settle);
}

bool KeyPlay::onKey(const KeyEvent& e) {
  const KeyAction a = actionOfKey(e.key, e.shift);
  if (a == KeyAction::None) return false;
  // A held key is repeated here, on the engine clock; the desktop's own repeats are not.
  if (e.repeat) return m_host.keyReady();
  return action(a, e.down, "key:" + e.key);
}

bool KeyPlay::onPad(const PadEvent& e) {
  const std::string prefix = "pad" + std::to_string(e.pad) + ":";
  switch (e.kind) {
    case PadEvent::Kind::Added: return false;
    case PadEvent::Kind::Removed:
      // Its buttons came up before; a pushed stick does not report, so its holds end here.
      std::erase_if(m_holds, [&](const auto& h) { return h.first.rfind(prefix, 0) == 0; });
      m_sticks.erase(e.pad);
      return false;
    case PadEvent::Kind::ButtonDown:
    case PadEvent::Kind::ButtonUp: {
      const KeyAction a = actionOfPadButton(e.button);
      if (a == KeyAction::None) return false;
      return action(a, e.kind == PadEvent::Kind::ButtonDown, prefix + engine::input::padButtonName(e.button));
    }
    case PadEvent::Kind::Axis: {
      const bool horizontal = e.axis == engine::input::PadAxis::LeftX;
      if (!horizontal && e.axis != engine::input::PadAxis::LeftY) return false;
      bool used = false;
      for (const auto& c : m_sticks[e.pad].update(horizontal, e.value))
        used = action(c.direction, c.down, prefix + (horizontal ? "stickx" : "sticky")) || used;
      return used;
    }
  }
  return false;
}

bool KeyPlay::action(KeyAction a, bool down, const std::string& source) {
  if (!down) {
    m_holds.erase(source);
    return true;
  }
  if (!m_host.keyReady()) return false;
  m_host.keyActivity();
  // Whatever the key, a showing hint picture goes first (as any touch sends it away).
  if (m_host.keyCloseHint()) return true;
  if (a == KeyAction::Back) {
    back();
    return true;
  }
  if (!m_shown) {
    // The first key after a touch only shows where keys act.
    m_shown = true;
    refresh();
    return true;
  }
  if (a == KeyAction::Next || a == KeyAction::Previous) {
    if (!m_carry) startHold(a, source);  // held, it goes on choosing
  } else if (isDirection(a)) {
    startHold(a, source);  // carries the piece, or chooses again and again
  } else if (isTurn(a)) {
    const auto targets = m_host.keyTargets();
    const auto cur = current(targets);
    if (m_carry || (cur && cur->piece)) startHold(a, source);
  } else if (a == KeyAction::Act) {
    act();
  }
  refresh();
  return true;
}

void KeyPlay::touched() {
  releaseHolds();
  if (m_carry) {
    const int k = m_carry;
    m_carry = 0;
    m_host.keyDrop(k);
  }
  m_shown = false;
  m_ring.hide();
}

void KeyPlay::back() {
  releaseHolds();
  if (m_carry) {
    // Undone: the piece lies again where and as it was when it was picked up.
    const int k = m_carry;
    m_carry = 0;
    m_host.keyPutBack(k, m_liftAt, m_liftRotation);
    refresh();
  } else if (m_shown) {
    m_shown = false;
    m_ring.hide();
  }
  // Otherwise nothing: a stray key never takes a child out of the picture.
}

void KeyPlay::act() {
  releaseHolds();
  if (m_carry) {
    const int k = m_carry;
    m_carry = 0;
    m_host.keyDrop(k);
    const auto targets = m_host.keyTargets();
    const std::string piece = "kwkplay" + std::to_string(k);
    if (std::any_of(targets.begin(), targets.end(), [&](const KeyTarget& t) { return t.name == piece; })) return;
    // It snapped: on to the next thumbnail still waiting, after this one.
    // Thumbnails come in their column's order.
    auto next = std::find_if(targets.begin(), targets.end(), [k](const KeyTarget& t) { return t.thumb > k; });
    if (next == targets.end())
      next = std::find_if(targets.begin(), targets.end(), [](const KeyTarget& t) { return t.thumb > 0; });
    m_focus = next != targets.end() ? next->name : std::string();
    return;
  }
  const auto targets = m_host.keyTargets();
  const auto cur = current(targets);
  if (!cur) return;
  int lift = cur->piece;
  if (cur->thumb) {
    m_host.keyPress(cur->name);
    // A thumbnail that called its piece out hands it over at once, ready to carry.
    const std::string piece = "kwkplay" + std::to_string(cur->thumb);
    const auto now = m_host.keyTargets();
    if (std::any_of(now.begin(), now.end(), [&](const KeyTarget& t) { return t.name == piece; })) lift = cur->thumb;
  } else if (!cur->piece) {
    m_host.keyPress(cur->name);
    settleLater();
  }
  if (lift) {
    const auto place = m_host.keyPiecePlace(lift);
    if (!place) return;
    m_liftAt = place->first;
    m_liftRotation = place->second;
    m_host.keyLift(lift);
    m_carry = lift;
    m_focus = "kwkplay" + std::to_string(lift);
  }
}

void KeyPlay::choose(KeyAction a) {
  const auto targets = m_host.keyTargets();
  if (targets.empty()) return;
  const auto it = std::find_if(targets.begin(), targets.end(), [&](const KeyTarget& t) { return t.name == m_focus; });
  if (it == targets.end()) return;  // refresh() picks the first
  const size_t i = static_cast<size_t>(it - targets.begin()), n = targets.size();
  std::optional<size_t> j;
  if (a == KeyAction::Next || a == KeyAction::Previous) {
    j = (a == KeyAction::Next ? i + 1 : i + n - 1) % n;
  } else {
    std::vector<engine::core::Vec2> centres;
    centres.reserve(n);
    for (const KeyTarget& t : targets)
      centres.push_back({(t.bounds.xMin + t.bounds.xMax) / 2, (t.bounds.yMin + t.bounds.yMax) / 2});
    j = nearestAhead(centres, i, a);
  }
  if (!j || *j == i) return;
  m_focus = targets[*j].name;
  m_host.keyFocusMoved();
}

void KeyPlay::startHold(KeyAction a, const std::string& source) {
  if (m_holds.contains(source)) return;
  const engine::core::Millis now = m_engine.clock().now();
  Hold h{a, now, 0};
  stepHold(h, now);  // the press itself moves or turns at once
  m_holds.emplace(source, h);
  if (!m_frame) {
    m_frame = m_engine.addEnterFrame([this, guard = m_lifetime.guard()](engine::core::Millis t) {
      if (!guard.expired()) frame(t);
    });
  }
}

void KeyPlay::stepHold(Hold& h, engine::core::Millis now) {
  const double held = now - h.start;
  if (!m_carry && (isDirection(h.action) || h.action == KeyAction::Next || h.action == KeyAction::Previous)) {
    // Choosing repeats at the turning pace: once at the press, again after 0.4 s, then
    // every 0.2 s.
    for (int n = holdTurns(held) - static_cast<int>(h.done); n > 0; --n, h.done += 1) choose(h.action);
    return;
  }
  if (isDirection(h.action)) {
    const double by = holdDistance(held) - h.done;
    h.done += by;
    if (by > 0) m_host.keyCarry(m_carry, directionOf(h.action) * by);
    return;
  }
  const int k = m_carry ? m_carry : [&] {
    const auto targets = m_host.keyTargets();
    const auto cur = current(targets);
    return cur ? cur->piece : 0;
  }();
  if (!k) return;
  for (int n = holdTurns(held) - static_cast<int>(h.done); n > 0; --n, h.done += 1)
    m_host.keyTurn(k, h.action == KeyAction::TurnRight ? 15 : -15, m_carry != 0);
}

void KeyPlay::frame(engine::core::Millis now) {
  if (m_holds.empty() || !m_host.keyReady()) {
    m_holds.clear();
    m_engine.removeEnterFrame(m_frame);
    m_frame = 0;
    return;
  }
  for (auto& [source, h] : m_holds) stepHold(h, now);
  refresh();
}

void KeyPlay::releaseHolds() { m_holds.clear(); }

std::optional<KeyTarget> KeyPlay::current(const std::vector<KeyTarget>& targets) const {
  for (const KeyTarget& t : targets)
    if (t.name == m_focus) return t;
  return std::nullopt;
}

void KeyPlay::refresh() {
  if (!m_shown) {
    m_ring.hide();
    return;
  }
  const auto targets = m_host.keyTargets();
  auto cur = current(targets);
  if (!cur) {
    const auto thumb = std::find_if(targets.begin(), targets.end(), [](const KeyTarget& t) { return t.thumb > 0; });
    if (thumb != targets.end()) cur = *thumb;
    else if (!targets.empty()) cur = targets.front();
  }
  if (!cur) {
    m_ring.hide();
    return;
  }
  m_focus = cur->name;
  m_ring.showAround(cur->bounds, m_carry != 0);
}

void KeyPlay::settleLater() {
  m_engine.timers().cancel(m_settle);
  m_settle = m_engine.timers().performWithDelay(kSettleMs, [this](const engine::anim::TimerEvent&) { refresh(); }, 1,
                                                m_lifetime.guard());
}

}  // namespace play
