// SPDX-License-Identifier: MIT
// Property tweens of display nodes (transition.to / transition.from). Durations in ms.
// Targets are held by handle: a removed target ends its tweens quietly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/clock.h"
#include "engine/core/lifetime.h"
#include "engine/display/node.h"

namespace engine::anim {

enum class Prop { X, Y, Rotation, XScale, YScale, Alpha, MaskX, MaskY, MaskRotation, MaskScaleX, MaskScaleY };

using Props = std::vector<std::pair<Prop, double>>;

struct TransitionSpec {
  core::Millis time = 500;
  core::Millis delay = 0;
  Easing easing = Easing::Linear;
  int iterations = 1;     // 0 or less: forever
  bool reflect = false;   // every second iteration runs backwards
  std::string tag;        // for cancel/pause/resume by tag
  std::function<void()> onStart;     // when the delay has passed
  std::function<void()> onComplete;  // after the last iteration (never when cancelled)
  std::function<void()> onRepeat;    // after each iteration but the last
  core::Guard guard;      // callbacks' owner; an expired guard ends the tween quietly
};

struct TransitionId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TransitionId, TransitionId) = default;
};

class Transitions {
 public:
  explicit Transitions(const core::Clock& clock) : m_clock(clock) {}

  /// Tweens the target's properties from their values when the tween starts to `props`.
  TransitionId to(const display::NodeHandle& target, Props props, TransitionSpec spec);
  /// Tweens from `props` to the values the target has when the tween starts.
  TransitionId from(const display::NodeHandle& target, Props props, TransitionSpec spec);

  bool cancel(TransitionId id);
  int cancelTag(const std::string& tag);
  int cancelTarget(const display::Node& target);
  void cancelAll();
  void pause(TransitionId id);
  void resume(TransitionId id);
  void pauseTag(const std::string& tag);
  void resumeTag(const std::string& tag);
  void pauseTarget(const display::Node& target);
  void resumeTarget(const display::Node& target);
  void pauseAll();
  void resumeAll();
  [[nodiscard]] bool isActive(TransitionId id) const;

  /// Steps every running tween to the current time. Tweens created during the call start
  /// at the next call; completion callbacks run after all tweens were stepped.
  void update();
  [[nodiscard]] size_t count() const { return m_items.size(); }
  /// Any transition that moves on with the clock (paused ones do not)?
  [[nodiscard]] bool running() const;

  static double get(const display::Node& n, Prop p);
  static void set(display::Node& n, Prop p, double v);

 private:
  struct Item {
    TransitionId id;
    display::NodeHandle target;
    Props goal;
    std::vector<double> startValues, endValues;
    bool fromMode = false;
    bool started = false;
    bool paused = false;
    bool done = false;
    core::Millis created = 0;
    core::Millis pausedAt = 0;
    int iteration = 0;
    TransitionSpec spec;
  };
  TransitionId add(const display::NodeHandle& target, Props props, TransitionSpec spec, bool fromMode);
  Item* find(TransitionId id);

  const core::Clock& m_clock;
  std::vector<Item> m_items;
  std::uint64_t m_next = 1;
};

}  // namespace engine::anim
