// SPDX-License-Identifier: MIT
// Damage tracking: which canvas rectangles a screen frame must repaint. Every node keeps
// the box it covered at the last screen frame; a changed node contributes that old box and
// its new one, so a frame costs what changed, not the screen.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::display {

class Node;

/// Adds `box` to a short list of rectangles, merging it with any rectangle it overlaps or
/// that it would cost little extra area to join, so that the list stays small.
void addDamageRect(std::vector<core::Bounds>& rects, const core::Bounds& box);
/// The common part of two boxes (empty when they do not meet).
[[nodiscard]] core::Bounds intersect(const core::Bounds& a, const core::Bounds& b);

class DamageTracker {
 public:
  /// Walks the changed parts of the tree below `root` (a node without parent): adds the old
  /// and new boxes of every changed node to `out` and brings every drawn box up to date.
  static void collect(Node& root, std::vector<core::Bounds>& out);

 private:
  static void collect(Node& n, const core::Affine& parentWorld, const core::Bounds& clip,
                      std::vector<core::Bounds>& out);
  static void refresh(Node& n, const core::Affine& parentWorld, const core::Bounds& clip);
  static void forget(Node& n);
  static void clearFlags(Node& n);
};

}  // namespace engine::display
