// SPDX-License-Identifier: MIT
// What keys and controller buttons mean in play, how far a held arrow carries a piece and
// how often a held turn key turns it, and which thing an arrow chooses next. Pure: no
// display, no sound, no clock of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/button_input.h"

namespace play {

enum class KeyAction { None, Next, Previous, Up, Down, Left, Right, TurnLeft, TurnRight, Act, Back };

const char* keyActionName(KeyAction a);
/// Tab (Shift+Tab: back), the arrows and the keypad's arrows, Q and E (turn), Space and
/// Enter (call out, pick up, drop, press), Escape (back).
KeyAction actionOfKey(const std::string& key, bool shift);
/// The d-pad, A (act), B (back), the shoulder buttons (turn), X and Back (next and previous).
KeyAction actionOfPadButton(engine::input::PadButton b);
[[nodiscard]] inline bool isDirection(KeyAction a) {
  return a == KeyAction::Up || a == KeyAction::Down || a == KeyAction::Left || a == KeyAction::Right;
}
[[nodiscard]] inline bool isTurn(KeyAction a) { return a == KeyAction::TurnLeft || a == KeyAction::TurnRight; }
/// One canvas point in the action's direction (y down), zero for anything else.
engine::core::Vec2 directionOf(KeyAction a);

/// Carrying a piece with a held arrow: one step of kTapStep points at the press, then after
/// kGlideAfterMs a glide that speeds up from kGlideStart to kGlideTop points a second over
/// kGlideRampMs. Returns the whole distance (points) after the key has been held `ms`.
inline constexpr double kTapStep = 8;
inline constexpr double kGlideAfterMs = 250;
inline constexpr double kGlideStart = 160, kGlideTop = 720, kGlideRampMs = 1000;
double holdDistance(double ms);

/// Turning with a held key: one 15-degree step at the press, a second after kTurnRepeatAfterMs,
/// then one every kTurnRepeatMs. Returns how many steps after `ms` held.
inline constexpr double kTurnRepeatAfterMs = 400, kTurnRepeatMs = 200;
int holdTurns(double ms);

/// A controller stick read as four direction buttons: pushed past kStickOn a direction goes
/// down, back under kStickOff it comes up (the gap keeps a trembling thumb from chattering).
class StickDirections {
 public:
  static constexpr double kStickOn = 0.5, kStickOff = 0.3;
  struct Change {
    KeyAction direction;
    bool down;
  };
  /// A new reading of the horizontal (`horizontal`) or vertical axis, -1..1.
  std::vector<Change> update(bool horizontal, double value);

 private:
  KeyAction m_x = KeyAction::None, m_y = KeyAction::None;
};

/// The nearest of `points` ahead of `points[from]` in direction `dir`: nearest along the
/// direction, with sideways distance counting double. Nullopt when nothing lies ahead.
std::optional<size_t> nearestAhead(const std::vector<engine::core::Vec2>& points, size_t from, KeyAction dir);

}  // namespace play
