// SPDX-License-Identifier: MIT
// The screen-transition gate: two doors that close over the screen while the puzzle scene
// changes level, hold for a while (swallowing every touch), then open on the new level.
#pragma once

#include <functional>

#include "engine/anim/timers.h"
#include "engine/core/lifetime.h"
#include "engine/display/factory.h"

namespace app {

class App;

class ScreenTransition {
 public:
  explicit ScreenTransition(App& app);
  ~ScreenTransition();

  /// Builds bg, gate1 and gate2 in the closed position (a new group if the old one was
  /// removed) inside `parent`, and returns the group.
  engine::display::Group& createScreenTrans(engine::display::Group& parent);
  /// Closes the gate; when `openPuzzle`, the puzzle scene is opened after the hold.
  void playCloseScreenTrans(bool openPuzzle = false, std::function<void()> onClosed = {});
  void playOpenScreenTrans();

  [[nodiscard]] bool opened() const { return m_opened; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> group() const { return m_group; }
  [[nodiscard]] bool holdPending() const;

 private:
  /// The gate's two pictures, decoded once: not before the first screen shows (the gate
  /// lies hidden under it), but a little after it, or at the first closing if sooner.
  void loadArt();

  App& m_app;
  engine::display::Handle<engine::display::Group> m_group;
  engine::display::Handle<engine::display::Image> m_gate1, m_gate2;
  bool m_opened = true;
  engine::anim::TimerId m_hold;
  engine::anim::TimerId m_artTimer;
  engine::core::Lifetime m_lifetime;
};

}  // namespace app
