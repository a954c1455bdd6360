// SPDX-License-Identifier: MIT
// Stickers placed on the solved picture from the sticker panel: dragged, turned with the
// ring and removed by a double tap exactly as the pieces are (the scene's handlers).
#pragma once

#include <random>
#include <vector>

#include "engine/display/image.h"

namespace magic {

class MagicLayer;

class Stickers {
 public:
  struct Placed {
    engine::display::Handle<engine::display::Image> node;
    int parid = 0;  // user slot it came from, 0 for a built-in sticker
  };

  explicit Stickers(MagicLayer& layer) : m_layer(layer), m_rng(std::random_device{}()) {}
  /// A new layer: nothing placed.
  void reset() { m_placed.clear(); }
  /// Places one more sticker of slot n, newest on top; false when a user file is missing.
  bool place(int n, bool document);
  /// Removes every sticker placed from user slot n.
  void removeFromSlot(int n);
  /// Placed stickers in placing order (removed ones excluded).
  [[nodiscard]] std::vector<Placed> placed() const;
  /// Near which of the four places slot n puts its stickers.
  static engine::core::Vec2 startPlace(int n);

 private:
  bool touch(const engine::display::TouchEvent& e);
  bool tap(const engine::display::TapEvent& e);

  MagicLayer& m_layer;
  std::vector<Placed> m_placed;
  std::mt19937 m_rng;
};

}  // namespace magic
