// SPDX-License-Identifier: MIT
// The one yes/no panel that confirms deleting a child's saved item. It lies above every
// scene and overlay; the screen that asks attaches its own handlers to yes and no.
#pragma once

#include "engine/display/factory.h"

namespace app {

class DeletePanel {
 public:
  /// Builds the hidden panel inside `parent` (the top-level stack). `scaleX` widens the blocker.
  DeletePanel(engine::display::Factory& f, engine::display::Group& parent, double scaleX);

  /// The outer group (shown/hidden), the inner panel that users move next to the item,
  /// its buttons and the full-screen blocker.
  [[nodiscard]] engine::display::Handle<engine::display::Group> outer() const { return m_outer; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> grp() const { return m_grp; }
  [[nodiscard]] engine::display::NodeHandle yes() const { return m_yes; }
  [[nodiscard]] engine::display::NodeHandle no() const { return m_no; }
  [[nodiscard]] engine::display::NodeHandle bg() const { return m_bg; }

  /// Moves the panel's centre to (x, y) and shows it above everything; `dim` (0..1) darkens
  /// the screen behind it so the question stands out (its blocker is see-through otherwise).
  void show(double x, double y, double dim = 0);
  void hide();
  [[nodiscard]] bool isShowing() const;

 private:
  engine::display::Handle<engine::display::Group> m_outer, m_grp;
  engine::display::NodeHandle m_yes, m_no, m_bg;
};

}  // namespace app
