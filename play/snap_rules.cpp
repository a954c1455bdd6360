// SPDX-License-Identifier: MIT
#include "play/snap_rules.h"

#include <algorithm>

namespace play {

bool strictlyInside(const engine::core::Bounds& b, double x, double y) {
  return b.xMin < x && x < b.xMax && b.yMin < y && y < b.yMax;
}

bool acceptsAngle(const std::vector<int>& rotate, double rotation) {
  return std::any_of(rotate.begin(), rotate.end(), [rotation](int a) { return static_cast<double>(a) == rotation; });
}

namespace {

template <typename Fits>
std::optional<int> firstTaker(const SnapPiece& piece, std::span<const SnapTarget> targets, SnapRule rule,
                              const Fits& fits) {
  if (rule == SnapRule::Easy) {
    // Only the piece's own home; it is never held by another piece under this rule.
    const int i = piece.Type - 1;
    if (i < 0 || i >= static_cast<int>(targets.size())) return std::nullopt;
    return fits(targets[static_cast<size_t>(i)]) ? std::optional<int>(i) : std::nullopt;
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    const SnapTarget& t = targets[i];
    if (t.Shape == piece.Shape && !t.isHold && fits(t)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> findSnapTarget(const SnapPiece& piece, std::span<const SnapTarget> targets, SnapRule rule) {
  return firstTaker(piece, targets, rule, [&piece](const SnapTarget& t) {
    return strictlyInside(t.box, piece.x, piece.y) && acceptsAngle(t.rotate, piece.rotation);
  });
}

std::optional<int> findSnapSpot(const SnapPiece& piece, std::span<const SnapTarget> targets, SnapRule rule) {
  return firstTaker(piece, targets, rule,
                    [&piece](const SnapTarget& t) { return strictlyInside(t.box, piece.x, piece.y); });
}

}  // namespace play
