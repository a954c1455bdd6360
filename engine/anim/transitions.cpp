// SPDX-License-Identifier: MIT
#include "engine/anim/transitions.h"

#include <algorithm>

namespace engine::anim {

double Transitions::get(const display::Node& n, Prop p) {
  switch (p) {
    case Prop::X: return n.x();
    case Prop::Y: return n.y();
    case Prop::Rotation: return n.rotation();
    case Prop::XScale: return n.xScale();
    case Prop::YScale: return n.yScale();
    case Prop::Alpha: return n.alpha();
    case Prop::MaskX: return n.maskX();
    case Prop::MaskY: return n.maskY();
    case Prop::MaskRotation: return n.maskRotation();
    case Prop::MaskScaleX: return n.maskScaleX();
    case Prop::MaskScaleY: return n.maskScaleY();
  }
  return 0;
}

void Transitions::set(display::Node& n, Prop p, double v) {
  switch (p) {
    case Prop::X: n.setX(v); break;
    case Prop::Y: n.setY(v); break;
    case Prop::Rotation: n.setRotation(v); break;
    case Prop::XScale: n.setXScale(v); break;
    case Prop::YScale: n.setYScale(v); break;
    case Prop::Alpha: n.setAlpha(v); break;
    case Prop::MaskX: n.setMaskX(v); break;
    case Prop::MaskY: n.setMaskY(v); break;
    case Prop::MaskRotation: n.setMaskRotation(v); break;
    case Prop::MaskScaleX: n.setMaskScaleX(v); break;
    case Prop::MaskScaleY: n.setMaskScaleY(v); break;
  }
}

TransitionId Transitions::add(const display::NodeHandle& target, Props props, TransitionSpec spec, bool fromMode) {
  Item it;
  it.id = TransitionId{m_next++};
  it.target = target;
  it.goal = std::move(props);
  it.fromMode = fromMode;
  it.created = m_clock.now();
  it.spec = std::move(spec);
  it.spec.time = std::max(0.0, it.spec.time);
  m_items.push_back(std::move(it));
  return m_items.back().id;
}

TransitionId Transitions::to(const display::NodeHandle& target, Props props, TransitionSpec spec) {
  return add(target, std::move(props), std::move(spec), false);
}

TransitionId Transitions::from(const display::NodeHandle& target, Props props, TransitionSpec spec) {
  return add(target, std::move(props), std::move(spec), true);
}

Transitions::Item* Transitions::find(TransitionId id) {
  for (auto& i : m_items)
    if (i.id == id && !i.done) return &i;
  return nullptr;
}

bool Transitions::cancel(TransitionId id) {
  Item* i = find(id);
  if (!i) return false;
  i->done = true;
  return true;
}

int Transitions::cancelTag(const std::string& tag) {
  int n = 0;
  for (auto& i : m_items)
    if (!i.done && !tag.empty() && i.spec.tag == tag) {
      i.done = true;
      ++n;
    }
  return n;
}

int Transitions::cancelTarget(const display::Node& target) {
  int n = 0;
  for (auto& i : m_items)
    if (!i.done && i.target.get() == &target) {
      i.done = true;
      ++n;
    }
  return n;
}

void Transitions::cancelAll() {
  for (auto& i : m_items) i.done = true;
}

void Transitions::pause(TransitionId id) {
  Item* i = find(id);
  if (!i || i->paused) return;
  i->paused = true;
  i->pausedAt = m_clock.now();
}

void Transitions::resume(TransitionId id) {
  Item* i = find(id);
  if (!i || !i->paused) return;
  i->paused = false;
  i->created += m_clock.now() - i->pausedAt;  // shift the timeline by the pause
}

void Transitions::pauseTag(const std::string& tag) {
  for (auto& i : m_items)
    if (!i.done && i.spec.tag == tag) pause(i.id);
}
void Transitions::resumeTag(const std::string& tag) {
  for (auto& i : m_items)
    if (!i.done && i.spec.tag == tag) resume(i.id);
}
void Transitions::pauseTarget(const display::Node& target) {
  for (auto& i : m_items)
    if (!i.done && i.target.get() == &target) pause(i.id);
}
void Transitions::resumeTarget(const display::Node& target) {
  for (auto& i : m_items)
    if (!i.done && i.target.get() == &target) resume(i.id);
}
void Transitions::pauseAll() {
  for (auto& i : m_items) pause(i.id);
}
void Transitions::resumeAll() {
  for (auto& i : m_items) resume(i.id);
}

bool Transitions::isActive(TransitionId id) const {
  for (const auto& i : m_items)
    if (i.id == id && !i.done) return true;
  return false;
}

void Transitions::update() {
  const core::Millis now = m_clock.now();
  std::vector<std::pair<core::Guard, std::function<void()>>> callbacks;
  const size_t n = m_items.size();  // tweens added by callbacks wait for the next frame
  for (size_t k = 0; k < n; ++k) {
    Item& it = m_items[k];
    if (it.done || it.paused) continue;
    display::Node* node = it.target.get();
    if (!node || it.spec.guard.expired()) {
      it.done = true;  // dead target or owner: end quietly
      continue;
    }
    const core::Millis t = now - it.created - it.spec.delay;
    if (t < 0) continue;
    if (!it.started) {
      it.started = true;
      it.startValues.clear();
      it.endValues.clear();
      for (const auto& [p, v] : it.goal) {
        const double current = get(*node, p);
        it.startValues.push_back(it.fromMode ? v : current);
        it.endValues.push_back(it.fromMode ? current : v);
      }
      if (it.spec.onStart) callbacks.emplace_back(it.spec.guard, it.spec.onStart);
    }
    const double dur = it.spec.time;
    // Iterations elapsed so far; a zero duration finishes at once.
    const int iter = dur > 0 ? static_cast<int>(t / dur) : std::max(1, it.spec.iterations);
    const bool forever = it.spec.iterations <= 0;
    const bool finished = !forever && iter >= it.spec.iterations;
    const int shown = finished ? it.spec.iterations - 1 : iter;
    double progress = finished ? 1.0 : (dur > 0 ? (t - iter * dur) / dur : 1.0);
    const bool backwards = it.spec.reflect && (shown % 2 == 1);
    double e = ease(it.spec.easing, progress);
    if (backwards) e = 1 - e;
    for (size_t j = 0; j < it.goal.size(); ++j) {
      set(*node, it.goal[j].first, it.startValues[j] + (it.endValues[j] - it.startValues[j]) * e);
    }
    while (it.iteration < std::min(iter, finished ? it.spec.iterations - 1 : iter)) {
      ++it.iteration;
      if (it.spec.onRepeat) callbacks.emplace_back(it.spec.guard, it.spec.onRepeat);
    }
    if (finished) {
      it.done = true;
      if (it.spec.onComplete) callbacks.emplace_back(it.spec.guard, it.spec.onComplete);
    }
  }
  std::erase_if(m_items, [](const Item& i) { return i.done; });
  for (auto& [guard, cb] : callbacks)
    if (!guard.expired()) cb();  // an earlier callback may have ended the owner
}

bool Transitions::running() const {
  for (const Item& it : m_items)
    if (!it.paused && !it.done) return true;
  return false;
}

}  // namespace engine::anim
