// SPDX-License-Identifier: MIT
// Keys and game controllers in engine terms: key downs and ups by name, controller buttons
// and axes by a fixed set of names, controllers attached and removed. Listeners are
// removable (a screen adds its own and takes it away when it goes); the newest one hears an
// event first and may consume it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"

namespace engine::input {

/// The buttons of a game controller laid out like the common ones (A at the bottom of the
/// right cluster, B on its right).
enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

/// Lower-case names: "a", "b", "x", "y", "back", "guide", "start", "leftstick",
/// "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
const char* padButtonName(PadButton b);
std::optional<PadButton> padButtonFromName(std::string_view name);
/// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
const char* padAxisName(PadAxis a);
std::optional<PadAxis> padAxisFromName(std::string_view name);

struct KeyEvent {
  std::string key;      // the key's name ("Left", "Return", "Tab", "Q", "Keypad 8")
  bool down = true;     // false: released
  bool repeat = false;  // the desktop's own auto-repeat of a held key
  bool shift = false;   // a Shift key is held
  core::Millis time = 0;
};

struct PadEvent {
  enum class Kind { Added, Removed, ButtonDown, ButtonUp, Axis };
  Kind kind = Kind::ButtonDown;
  int pad = 0;  // the controller's id, stable while it stays attached
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  double value = 0;  // axes: -1..1 (sticks, y grows downwards) or 0..1 (triggers)
  core::Millis time = 0;
};

class ButtonInput {
 public:
  explicit ButtonInput(const core::Clock& clock) : m_clock(clock) {}

  using KeyListener = std::function<bool(const KeyEvent&)>;  // true: consumed
  using PadListener = std::function<bool(const PadEvent&)>;
  unsigned addKeyListener(KeyListener fn);
  unsigned addPadListener(PadListener fn);
  /// Safe from inside a listener.
  void remove(unsigned id);
  [[nodiscard]] size_t listenerCount() const;

  /// Delivers a key (time stamped now). Keys already held do not go down again except as
  /// repeats; a release of a key never seen going down is dropped.
  bool key(KeyEvent e);
  /// Delivers a controller event. Buttons and axes of a controller that is not attached are
  /// dropped; an attach of an attached one and a removal of an unknown one too.
  bool pad(PadEvent e);
  /// Releases every held key and controller button (the window lost the keyboard).
  void releaseAll();

  [[nodiscard]] bool attached(int pad) const { return m_pads.contains(pad); }
  [[nodiscard]] std::vector<int> pads() const { return {m_pads.begin(), m_pads.end()}; }
  [[nodiscard]] bool held(const std::string& key) const { return m_keys.contains(key); }

 private:
  template <class Event, class Fn>
  bool deliver(std::vector<std::pair<unsigned, Fn>>& list, const Event& e);

  const core::Clock& m_clock;
  std::vector<std::pair<unsigned, KeyListener>> m_keyListeners;
  std::vector<std::pair<unsigned, PadListener>> m_padListeners;
  unsigned m_next = 1;
  std::set<std::string> m_keys;              // keys held down
  std::set<int> m_pads;                      // attached controllers
  std::map<int, std::set<PadButton>> m_buttons;  // buttons held, by controller
};

}  // namespace engine::input
