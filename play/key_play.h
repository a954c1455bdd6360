// SPDX-License-Identifier: MIT
// Playing with keys or a game controller. Tab and the arrows choose a thumbnail, a loose
// piece or a button of the left panel; Space/Enter or A calls a piece out (and picks it
// up), picks a loose piece up, drops a carried one, or presses the button; the arrows carry
// the piece (held: faster and faster), Q/E or the shoulder buttons turn it 15 degrees a
// press; Escape or B puts a carried piece back where it was lifted, then hides the ring.
// Every act goes through the scene's own finger rules (see KeyPlayHost): a drop by key is
// a drop, with the same snap test, sounds and record. Always on: nothing to switch.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/input/button_input.h"
#include "play/focus_ring.h"
#include "play/key_map.h"

namespace engine::runtime {
class Engine;
}

namespace play {

/// Something keys can choose: its object name ("kwkbtn3", "kwkplay3", "kwkhomebtn") and
/// where it lies on the canvas.
struct KeyTarget {
  std::string name;
  int piece = 0;   // a loose piece's number (kwkplay k), else 0
  int thumb = 0;   // a thumbnail's number (kwkbtn k), else 0
  engine::core::Bounds bounds;
};

/// What key play asks of the puzzle scene: the same acts a finger performs.
class KeyPlayHost {
 public:
  virtual ~KeyPlayHost() = default;
  /// False while keys must not act (an overlay is up, the scene is on its way out).
  [[nodiscard]] virtual bool keyReady() const = 0;
  /// Everything that can be chosen now, in Tab order.
  [[nodiscard]] virtual std::vector<KeyTarget> keyTargets() const = 0;
  /// Closes the hint picture when it shows (as a touch on it would); true when it did.
  virtual bool keyCloseHint() = 0;
  /// A tap on the named button or thumbnail.
  virtual void keyPress(const std::string& name) = 0;
  /// A finger comes down on loose piece k: it comes to the front with the ring round it.
  virtual void keyLift(int k) = 0;
  /// The carried piece moves by (dx, dy) canvas points, kept on the screen.
  virtual void keyCarry(int k, engine::core::Vec2 by) = 0;
  /// The finger lifts: the piece is dropped where it is and the snap test runs.
  virtual void keyDrop(int k) = 0;
  /// The carry is undone: the piece goes back to `at` (canvas) and angle `rotation`.
  virtual void keyPutBack(int k, engine::core::Vec2 at, double rotation) = 0;
  /// One ring step of `step` degrees for piece k, with the ring's tick.
  virtual void keyTurn(int k, int step, bool carried) = 0;
  /// Where piece k lies and how it is turned (canvas).
  [[nodiscard]] virtual std::optional<std::pair<engine::core::Vec2, double>> keyPiecePlace(int k) const = 0;
  /// The child is busy: the gentle hints wait.
  virtual void keyActivity() = 0;
  /// The ring moved on to something else: a soft step sounds.
  virtual void keyFocusMoved() = 0;
};

class KeyPlay {
 public:
  /// Listens to keys and controllers from now on; the ring goes into `layer` at `index`,
  /// inside `screen` (canvas points).
  KeyPlay(engine::runtime::Engine& engine, KeyPlayHost& host, engine::display::Group& layer, size_t index,
          const engine::core::Bounds& screen);
  ~KeyPlay();
  KeyPlay(const KeyPlay&) = delete;
  KeyPlay& operator=(const KeyPlay&) = delete;

  /// One action going down or up; `source` tells held keys apart ("key:Left", "pad3:dpleft").
  /// Returns whether it was used.
  bool action(KeyAction a, bool down, const std::string& source);
  /// A finger touched the screen: the ring goes, a carried piece is dropped where it is.
  void touched();

  [[nodiscard]] const std::string& focus() const { return m_focus; }
  [[nodiscard]] int carried() const { return m_carry; }
  [[nodiscard]] bool ringShowing() const { return m_ring.showing(); }
  [[nodiscard]] const FocusRing& ring() const { return m_ring; }

  /// How long after a button press the ring finds its object again (the left panel slides).
  static constexpr engine::core::Millis kSettleMs = 700;

 private:
  struct Hold {
    KeyAction action;
    engine::core::Millis start;
    double done;  // points carried or steps turned so far
  };
  bool onKey(const engine::input::KeyEvent& e);
  bool onPad(const engine::input::PadEvent& e);
  void back();
  void act();
  void choose(KeyAction a);
  void startHold(KeyAction a, const std::string& source);
  void frame(engine::core::Millis now);
  void stepHold(Hold& h, engine::core::Millis now);
  void releaseHolds();
  [[nodiscard]] std::optional<KeyTarget> current(const std::vector<KeyTarget>& targets) const;
  /// Keeps the focus on something that exists (the first thumbnail left, else the first
  /// thing) and draws the ring there.
  void refresh();
  void settleLater();

  engine::runtime::Engine& m_engine;
  KeyPlayHost& m_host;
  FocusRing m_ring;
  engine::core::Lifetime m_lifetime;
  unsigned m_keyListener = 0, m_padListener = 0, m_frame = 0;
  engine::anim::TimerId m_settle;
  std::string m_focus;  // the chosen object's name; empty: none yet
  bool m_shown = false;  // a key has been used since the last touch
  int m_carry = 0;
  engine::core::Vec2 m_liftAt;
  double m_liftRotation = 0;
  std::map<std::string, Hold> m_holds;
  std::map<int, StickDirections> m_sticks;
};

}  // namespace play
