// SPDX-License-Identifier: MIT
// performWithDelay-style timers on the engine clock, with cancel, pause and resume.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/lifetime.h"

namespace engine::anim {

/// Value handle of a timer; stays valid (and harmless) after the timer ended.
struct TimerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TimerId, TimerId) = default;
};

struct TimerEvent {
  TimerId id;
  int count = 0;  // how many times this timer has fired, this firing included
};

class Timers {
 public:
  using Fn = std::function<void(const TimerEvent&)>;

  explicit Timers(const core::Clock& clock) : m_clock(clock) {}

  /// Calls `fn` after `delayMs`, `iterations` times (0 or less: forever), `delayMs` apart.
  /// With a guard, the timer ends quietly once the guard's owner is gone.
  TimerId performWithDelay(core::Millis delayMs, Fn fn, int iterations = 1, core::Guard guard = {});
  /// Returns true when the timer was pending (and now never fires again).
  bool cancel(TimerId id);
  void pause(TimerId id);
  void resume(TimerId id);
  [[nodiscard]] bool isActive(TimerId id) const;
  [[nodiscard]] bool isPaused(TimerId id) const;
  void cancelAll();

  /// Fires every due timer, earliest first; each timer at most once per call. Timers
  /// created during the call are first considered at the next call.
  void update();
  [[nodiscard]] size_t count() const { return m_timers.size(); }
  /// Clock time of the earliest running timer; infinity when none runs (paused ones wait).
  [[nodiscard]] core::Millis nextDue() const;

 private:
  struct Timer {
    TimerId id;
    core::Millis delay = 0;
    core::Millis due = 0;
    core::Millis remaining = 0;  // while paused
    int iterations = 1;
    int fired = 0;
    bool paused = false;
    bool cancelled = false;
    core::Guard guard;
    Fn fn;
  };
  Timer* find(TimerId id);
  const Timer* find(TimerId id) const;

  const core::Clock& m_clock;
  std::vector<Timer> m_timers;
  std::uint64_t m_next = 1;
};

}  // namespace engine::anim
