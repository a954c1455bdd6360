// SPDX-License-Identifier: MIT
#include "engine/anim/timers.h"

#include <algorithm>
#include <limits>

namespace engine::anim {

TimerId Timers::performWithDelay(core::Millis delayMs, Fn fn, int iterations, core::Guard guard) {
  Timer t;
  t.id = TimerId{m_next++};
  t.delay = std::max(0.0, delayMs);
  t.due = m_clock.now() + t.delay;
  t.iterations = iterations;
  t.guard = std::move(guard);
  t.fn = std::move(fn);
  m_timers.push_back(std::move(t));
  return m_timers.back().id;
}

Timers::Timer* Timers::find(TimerId id) {
  for (auto& t : m_timers)
    if (t.id == id && !t.cancelled) return &t;
  return nullptr;
}

const Timers::Timer* Timers::find(TimerId id) const {
  for (const auto& t : m_timers)
    if (t.id == id && !t.cancelled) return &t;
  return nullptr;
}

bool Timers::cancel(TimerId id) {
  Timer* t = find(id);
  if (!t) return false;
  t->cancelled = true;
  t->fn = nullptr;  // drop captures now
  return true;
}

void Timers::pause(TimerId id) {
  Timer* t = find(id);
  if (!t || t->paused) return;
  t->paused = true;
  t->remaining = std::max(0.0, t->due - m_clock.now());
}

void Timers::resume(TimerId id) {
  Timer* t = find(id);
  if (!t || !t->paused) return;
  t->paused = false;
  t->due = m_clock.now() + t->remaining;
}

bool Timers::isActive(TimerId id) const { return find(id) != nullptr; }
bool Timers::isPaused(TimerId id) const {
  const Timer* t = find(id);
  return t && t->paused;
}

void Timers::cancelAll() {
  for (auto& t : m_timers) {
    t.cancelled = true;
    t.fn = nullptr;
  }
}

core::Millis Timers::nextDue() const {
  core::Millis best = std::numeric_limits<core::Millis>::infinity();
  for (const auto& t : m_timers)
    if (!t.cancelled && !t.paused) best = std::min(best, t.due);
  return best;
}

void Timers::update() {
  const core::Millis now = m_clock.now();
  // Collect due ids first: callbacks may add or cancel timers.
  std::vector<std::pair<core::Millis, TimerId>> due;
  for (const auto& t : m_timers)
    if (!t.cancelled && !t.paused && t.due <= now) due.emplace_back(t.due, t.id);
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, id] : due) {
    Timer* t = find(id);
    if (!t || t->paused) continue;
    if (t->guard.expired()) {
      t->cancelled = true;
      t->fn = nullptr;
      continue;
    }
    ++t->fired;
    const TimerEvent ev{t->id, t->fired};
    const bool last = t->iterations > 0 && t->fired >= t->iterations;
    Fn fn = last ? std::move(t->fn) : t->fn;  // the vector may grow inside fn
    if (last) t->cancelled = true;
    else t->due += std::max(t->delay, 1.0);
    if (fn) fn(ev);
  }
  std::erase_if(m_timers, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine::anim
