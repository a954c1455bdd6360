// SPDX-License-Identifier: MIT
#include "play/hint_stages.h"

#include <cmath>
#include <limits>

namespace play {

// Tests the longest threshold first, so the latest stage reached wins; this relies on wiggle <=
// glow <= hand. Thresholds are inclusive: with the default schedule 39999 ms gives Wiggle and
// 40000 ms gives Glow.
HintStage hintStageAt(engine::core::Millis idle, const HintSchedule& s) {
  if (idle >= s.hand) return HintStage::Hand;
  if (idle >= s.glow) return HintStage::Glow;
  if (idle >= s.wiggle) return HintStage::Wiggle;
  return HintStage::None;
}

std::optional<engine::core::Millis> nextStageAt(HintStage stage, const HintSchedule& s) {
  switch (stage) {
    case HintStage::None: return s.wiggle;
    case HintStage::Wiggle: return s.glow;
    case HintStage::Glow: return s.hand;
    case HintStage::Hand: return std::nullopt;
  }
  return std::nullopt;
}

namespace {

bool fits(const HintPiece& p, size_t spotIndex, const HintSpot& s, SnapRule rule) {
  if (!s.free || s.Shape != p.Shape) return false;
  // Type counts from 1 and spot indices from 0, so under Easy a piece of Type 3 fits only spot 2,
  // and only if shape and free state passed above.
  return rule != SnapRule::Easy || static_cast<int>(spotIndex) == p.Type - 1;
}

std::optional<HintPick> nearestSpot(const HintPiece& p, std::span<const HintSpot> spots, SnapRule rule) {
  std::optional<HintPick> best;
  double bestDistance = std::numeric_limits<double>::max();
  for (size_t i = 0; i < spots.size(); ++i) {
    if (!fits(p, i, spots[i], rule)) continue;
    const double d = std::hypot(spots[i].x - p.x, spots[i].y - p.y);
    // Strictly less, so of two equally near spots the lower index stays.
    if (d < bestDistance) {
      bestDistance = d;
      best = HintPick{p.Type, static_cast<int>(i)};
    }
  }
  return best;
}

}  // namespace

std::optional<HintPick> pickHint(std::span<const HintPiece> pieces, std::span<const HintSpot> spots, SnapRule rule) {
  // What the child holds matters most, then what is already out, then what is still to call.
  for (const auto want : {0, 1, 2}) {
    for (const HintPiece& p : pieces) {
      if (p.isPlaced) continue;
      // The second pass also matches the active piece, which does no harm: had it fitted anywhere,
      // the first pass would have returned.
      const bool match = want == 0 ? (p.shown && p.active) : want == 1 ? p.shown : !p.shown;
      if (!match) continue;
      // A piece without a fitting free spot does not end the search; the next candidate gets its
      // turn.
      if (auto pick = nearestSpot(p, spots, rule)) return pick;
    }
  }
  return std::nullopt;
}

int nearestAccepted(const std::vector<int>& rotate, double rotation) {
  // An empty list yields 0; otherwise an equal turn keeps the earlier entry.
  int best = rotate.empty() ? 0 : rotate.front();
  double bestTurn = std::numeric_limits<double>::max();
  for (int a : rotate) {
    const double turn = std::abs(a - rotation);
    if (turn < bestTurn) {
      bestTurn = turn;
      best = a;
    }
  }
  return best;
}

}  // namespace play
