// SPDX-License-Identifier: MIT
// The rotation ring: sliding a finger around it turns the active piece or sticker (or, in
// texture mode, its mask) in 15-degree steps with a tick. The decision state lives for the
// whole run: a gesture that ends between two decisions leaves its count to the next one.
#pragma once

#include <functional>
#include <optional>

#include "engine/display/events.h"

namespace app {
class App;
}

namespace play {

/// The counting part of the ring, free of display and sound.
class OrbDecider {
 public:
  static constexpr int kStep = 15;      // degrees per decision
  static constexpr int kDecideAt = 10;  // moves per decision
  static constexpr int kReferenceAt = 3;

  struct Decision {
    int step = 0;  // +15 clockwise, -15, or 0 (a repeated step before any step: tick only)
  };
  /// One finger move at finger angle `angle` (whole degrees, clockwise on screen). Returns a
  /// decision at every 10th move unless the finger did not turn at all.
  std::optional<Decision> move(int angle);

  [[nodiscard]] int moveCount() const { return m_moves; }
  [[nodiscard]] std::optional<int> referenceAngle() const { return m_reference; }
  [[nodiscard]] int lastStep() const { return m_lastStep; }

 private:
  int m_moves = 0;
  std::optional<int> m_reference;
  int m_lastStep = 0;
};

/// Finger angle around a centre: atan2 with y down, in degrees, rounded up (-179..180).
int fingerAngle(double cx, double cy, double x, double y);
/// Adds `step` to an angle and sets exactly 360 or -360 back to 0.
double turnedAngle(double rotation, int step);

class OrbFn {
 public:
  /// The ring image's touch handler. Never consumes and never takes the focus, so a touch
  /// that starts over the active piece drags that piece instead.
  bool onOrbTouch(app::App& app, const engine::display::TouchEvent& event);

  /// Cancels the ring's pending fade ("newalpha" in the transition stash).
  static void cancelFade(app::App& app);
  /// Replaces the pending fade by one that hides the ring 2000 ms from now.
  static void fadeLater(app::App& app);

  [[nodiscard]] const OrbDecider& decider() const { return m_decider; }

  /// One step of `step` degrees for the active piece or sticker (its mask in texture mode),
  /// sounded as a finger's step on the ring is: keys and buttons turn through here.
  void turnActive(app::App& app, int step);

  /// Asked after a step has turned a piece or sticker (never in texture mode): true when it
  /// sounded the step itself, so the plain tick stays silent. Empty: always the plain tick.
  void setStepSound(std::function<bool()> fn) { m_stepSound = std::move(fn); }

 private:
  OrbDecider m_decider;
  std::function<bool()> m_stepSound;
};

}  // namespace play
