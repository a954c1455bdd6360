// SPDX-License-Identifier: MIT
// The ring that shows where keys and controller buttons act: a soft, thick glow around the
// chosen thumbnail, piece or button, dark outside and bright inside so that it reads on
// every background (the pale sky of a pack and the dark pieces alike). It warms to gold
// while a piece is being carried. Drawn as vector rounded rectangles; takes no touches.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"

namespace play {

class FocusRing {
 public:
  /// Adds the ring (hidden) to `layer` at `index` (below popups that may come over the
  /// game); it is kept whole inside `screen` (canvas).
  FocusRing(engine::display::Group& layer, size_t index, const engine::core::Bounds& screen);
  ~FocusRing();
  FocusRing(const FocusRing&) = delete;
  FocusRing& operator=(const FocusRing&) = delete;

  /// Around `bounds` (canvas points), kMargin outside them; where that would leave the
  /// screen (the thumbnail column touches its edge) the ring is pulled in to stay whole.
  void showAround(const engine::core::Bounds& bounds, bool carrying);
  void hide();
  [[nodiscard]] bool showing() const;
  [[nodiscard]] bool carrying() const { return m_carrying; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> node() const { return m_group; }

  static constexpr double kMargin = 10, kCorner = 24;

 private:
  engine::display::Handle<engine::display::Group> m_group;
  // Halo (five widening dark strokes), white core, coloured inner line.
  std::array<engine::display::Handle<engine::display::Rect>, 7> m_rects;
  engine::core::Bounds m_screen;
  bool m_carrying = false;
};

}  // namespace play
