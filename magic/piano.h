// SPDX-License-Identifier: MIT
// The toy piano: a hidden sequence of three toolbar buttons opens a dimmed overlay in
// which the toolbar is a keyboard of eight notes and the music is paused.
#pragma once

#include "engine/anim/timers.h"
#include "engine/display/group.h"

namespace magic {

class MagicLayer;

class Piano {
 public:
  /// The sequence opens the piano this long after its first button (ms).
  static constexpr double kSequenceMs = 1500;

  explicit Piano(MagicLayer& layer) : m_layer(layer) {}
  ~Piano();
  Piano(const Piano&) = delete;
  Piano& operator=(const Piano&) = delete;

  /// Resets the state (closed, step 0) and builds the hidden overlay into `layer`.
  void build(engine::display::Group& layer);
  /// Toolbar button b (1..8) released: feeds the hidden sequence.
  void sequence(int b);
  void open();
  void close();
  void cancelTimer();
  [[nodiscard]] bool isOpen() const { return m_open; }
  [[nodiscard]] int step() const { return m_step; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> pianopanel() const { return m_panel; }

 private:
  MagicLayer& m_layer;
  engine::display::Handle<engine::display::Group> m_panel;
  engine::anim::TimerId m_timer;
  int m_step = 0;
  bool m_open = false;
};

}  // namespace magic
