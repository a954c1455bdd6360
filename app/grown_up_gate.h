// SPDX-License-Identifier: MIT
// The grown-up gate: before any way out of the app (a browser, the store, a mail program,
// the parents' page) a short challenge that a grown-up reads and solves in seconds and a
// young child cannot: "Tap seven, then two, then nine" over nine keys in a shuffled grid.
// Keys all look alike and sound alike, so nothing but reading gives the answer away.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/audio/sound.h"
#include "engine/core/clock.h"
#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/text.h"

namespace app {

class App;

class GrownUpGate {
 public:
  using Action = std::function<void()>;

  /// Builds the hidden gate into `layer` (the top of the display stack) and listens to the
  /// digit and Escape keys. `seed` starts the random source of the challenges.
  GrownUpGate(App& app, engine::display::Group& layer, std::uint64_t seed);
  ~GrownUpGate();
  GrownUpGate(const GrownUpGate&) = delete;
  GrownUpGate& operator=(const GrownUpGate&) = delete;

  /// Runs `onPass` once a grown-up has answered; `onCancel` when the gate is closed without
  /// an answer (cancel, Escape, three wrong answers, or refused while locked). With the
  /// gate switched off, and inside an action that already passed, `onPass` runs at once.
  /// A gate that is showing keeps its question: a second ask meanwhile is dropped.
  void ask(Action onPass, Action onCancel = {});

  /// The `grownUpGate` setting of this build.
  [[nodiscard]] bool enabled() const;
  [[nodiscard]] bool isShowing() const;
  /// After three wrong answers the gate refuses every ask for `kLockMs`.
  [[nodiscard]] bool isLocked() const;
  /// The three numbers asked for, in order, and how many of them were tapped already.
  [[nodiscard]] const std::array<int, 3>& asked() const { return m_asked; }
  [[nodiscard]] int progress() const { return m_progress; }
  /// Wrong answers since the gate opened.
  [[nodiscard]] int strikes() const { return m_strikes; }
  /// The number on each key, row by row (key k is named "gateKey" + its number).
  [[nodiscard]] const std::array<int, 9>& grid() const { return m_grid; }
  /// The instruction, e.g. "Tap seven, then two, then nine".
  [[nodiscard]] std::string instruction() const;

  /// A key was pressed (tap or keyboard): the same path for both.
  void press(int number);
  /// Closes the gate as the cancel button does.
  void cancel();
  /// Restarts the random source (tests).
  void reseed(std::uint64_t seed) { m_random.seed(seed); }

  static constexpr int kStrikes = 3;
  static constexpr engine::core::Millis kLockMs = 30000;
  static constexpr int kTapChannel = 31;
  static constexpr const char* kTitle = "Ask a grown-up";
  static constexpr const char* kLockedNote = "Try again in a little while";
  /// "one" ... "nine".
  [[nodiscard]] static const char* numberWord(int number);

 private:
  void build(engine::display::Group& layer);
  void buildKeys(engine::display::Group& card);
  void newChallenge();
  void showProgress();
  void close();
  void finish(bool passed);
  void wrong();
  void shake();
  void showLockedNote();
  bool onKey(const std::string& key);
  void watchScene();
  void keepOnTop();
  void tapSound();

  App& m_app;
  std::mt19937_64 m_random;
  engine::display::Handle<engine::display::Group> m_root, m_card, m_note;
  engine::display::NodeHandle m_backdrop;
  engine::display::Handle<engine::display::Text> m_instruction;
  std::array<engine::display::NodeHandle, 3> m_dots;
  std::array<engine::display::NodeHandle, 9> m_keys;  // in grid order
  engine::audio::SoundHandle m_tap;
  std::array<int, 3> m_asked{};
  std::array<int, 9> m_grid{1, 2, 3, 4, 5, 6, 7, 8, 9};
  int m_progress = 0;
  int m_strikes = 0;
  engine::core::Millis m_lockedUntil = -1;
  Action m_onPass, m_onCancel;
  int m_passing = 0;  // depth of passed actions running now
  std::string m_sceneAtAsk, m_overlayAtAsk;
  unsigned m_frameWatch = 0;
  engine::core::Lifetime m_lifetime;
};

}  // namespace app
