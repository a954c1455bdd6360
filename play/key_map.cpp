// SPDX-License-Identifier: MIT
#include "play/key_map.h"

#include <cmath>
#include <limits>

namespace play {

using engine::input::PadButton;

const char* keyActionName(KeyAction a) {
  switch (a) {
    case KeyAction::None: return "none";
    case KeyAction::Next: return "next";
    case KeyAction::Previous: return "previous";
    case KeyAction::Up: return "up";
    case KeyAction::Down: return "down";
    case KeyAction::Left: return "left";
    case KeyAction::Right: return "right";
    case KeyAction::TurnLeft: return "turn left";
    case KeyAction::TurnRight: return "turn right";
    case KeyAction::Act: return "act";
    case KeyAction::Back: return "back";
  }
  return "none";
}

// Names must match exactly, case included, and shift changes the meaning of Tab alone. None tells
// KeyPlay::onKey to leave the key unused.
KeyAction actionOfKey(const std::string& key, bool shift) {
  if (key == "Tab") return shift ? KeyAction::Previous : KeyAction::Next;
  if (key == "Up" || key == "Keypad 8") return KeyAction::Up;
  if (key == "Down" || key == "Keypad 2") return KeyAction::Down;
  if (key == "Left" || key == "Keypad 4") return KeyAction::Left;
  if (key == "Right" || key == "Keypad 6") return KeyAction::Right;
  if (key == "Q") return KeyAction::TurnLeft;
  if (key == "E") return KeyAction::TurnRight;
  if (key == "Space" || key == "Return" || key == "Keypad Enter") return KeyAction::Act;
  if (key == "Escape" || key == "AC Back") return KeyAction::Back;
  return KeyAction::None;
}

KeyAction actionOfPadButton(PadButton b) {
  switch (b) {
    case PadButton::DpadUp: return KeyAction::Up;
    case PadButton::DpadDown: return KeyAction::Down;
    case PadButton::DpadLeft: return KeyAction::Left;
    case PadButton::DpadRight: return KeyAction::Right;
    case PadButton::A: return KeyAction::Act;
    case PadButton::B: return KeyAction::Back;
    case PadButton::LeftShoulder: return KeyAction::TurnLeft;
    case PadButton::RightShoulder: return KeyAction::TurnRight;
    case PadButton::X: return KeyAction::Next;
    case PadButton::Back: return KeyAction::Previous;
    default: return KeyAction::None;
  }
}

engine::core::Vec2 directionOf(KeyAction a) {
  switch (a) {
    case KeyAction::Up: return {0, -1};
    case KeyAction::Down: return {0, 1};
    case KeyAction::Left: return {-1, 0};
    case KeyAction::Right: return {1, 0};
    default: return {0, 0};
  }
}

// Gives the total since the press, not a step: KeyPlay::stepHold subtracts what it has already
// carried, so the frame rate does not change the path. Held 250 ms it is 8 points, 1250 ms 8 + 440
// = 448, 2250 ms 448 + 720 = 1168.
double holdDistance(double ms) {
  if (ms < kGlideAfterMs) return kTapStep;
  // Capped at the ramp's length, so the ramp's share stays at 440 points once top speed is
  // reached.
  const double u = std::min(ms - kGlideAfterMs, kGlideRampMs) / 1000.0;  // seconds of ramp
  // The distance under a linearly rising speed: start speed times u, plus half the acceleration
  // times u squared.
  const double ramp = kGlideStart * u + 0.5 * (kGlideTop - kGlideStart) / (kGlideRampMs / 1000.0) * u * u;
  const double top = std::max(0.0, ms - kGlideAfterMs - kGlideRampMs) / 1000.0 * kGlideTop;
  return kTapStep + ramp + top;
}

// Also a running total, from which the caller takes the steps already done: 399 ms gives 1, 400 ms
// gives 2, 600 ms gives 3.
int holdTurns(double ms) {
  if (ms < kTurnRepeatAfterMs) return 1;
  return 2 + static_cast<int>(std::floor((ms - kTurnRepeatAfterMs) / kTurnRepeatMs));
}

std::vector<StickDirections::Change> StickDirections::update(bool horizontal, double value) {
  KeyAction& held = horizontal ? m_x : m_y;
  // Starting from the held direction makes the gap between the thresholds keep it: after 0.6 gives
  // Right, 0.4 changes nothing and 0.2 releases it.
  KeyAction now = held;
  const double a = std::abs(value);
  if (a >= kStickOn) now = horizontal ? (value < 0 ? KeyAction::Left : KeyAction::Right)
                                      : (value < 0 ? KeyAction::Up : KeyAction::Down);
  else if (a < kStickOff) now = KeyAction::None;
  std::vector<Change> out;
  if (now == held) return out;
  // The release must come before the press when the stick swings straight from one side to the
  // other. KeyPlay files both directions of an axis under one source, so a press sent first would
  // be ignored as already held, then the release would end the hold.
  if (held != KeyAction::None) out.push_back({held, false});
  if (now != KeyAction::None) out.push_back({now, true});
  held = now;
  return out;
}

std::optional<size_t> nearestAhead(const std::vector<engine::core::Vec2>& points, size_t from, KeyAction dir) {
  if (from >= points.size()) return std::nullopt;
  const engine::core::Vec2 d = directionOf(dir);
  if (d.x == 0 && d.y == 0) return std::nullopt;
  const engine::core::Vec2 p = points[from];
  // First what lies within about 60 degrees either side of the direction; when nothing
  // does, anything ahead at all, so that every thing on the screen can be reached.
  for (const double cone : {1.8, std::numeric_limits<double>::infinity()}) {
    std::optional<size_t> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < points.size(); ++i) {
      if (i == from) continue;
      const double dx = points[i].x - p.x, dy = points[i].y - p.y;
      // The direction has length 1, so this projection and the sideways distance below are both in
      // canvas points.
      const double along = dx * d.x + dy * d.y;
      const double across = std::abs(dx * d.y - dy * d.x);
      // Skips whatever is behind, level or at most one point ahead. In the second pass the
      // infinite cone lets any sideways distance through.
      if (along <= 1 || across > along * cone) continue;
      // A point 100 straight ahead scores 100 and beats one 40 ahead and 40 aside, which scores
      // 120.
      const double score = along + 2 * across;
      if (score < bestScore) {
        bestScore = score;
        best = i;
      }
    }
    // A hit inside the cone wins even when something outside it would score lower.
    if (best) return best;
  }
  return std::nullopt;
}

}  // namespace play
