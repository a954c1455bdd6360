// SPDX-License-Identifier: MIT
// When a stuck child gets which gentle hint, and which piece and spot the hint is about.
// Pure: the puzzle scene's hint coach feeds it the idle time and the board.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "play/level_catalogue.h"

namespace play {

/// Hints grow in stages the longer nobody touches the screen; any touch starts again at None.
enum class HintStage { None, Wiggle, Glow, Hand };

/// Idle times (ms) at which each stage begins; each later one is never earlier than the one before.
struct HintSchedule {
  engine::core::Millis wiggle = 20000, glow = 40000, hand = 60000;
};

/// The stage that shows after `idle` ms without a touch.
HintStage hintStageAt(engine::core::Millis idle, const HintSchedule& schedule);
/// Idle time at which the stage after `stage` begins; none after the hand.
std::optional<engine::core::Millis> nextStageAt(HintStage stage, const HintSchedule& schedule);

/// A loose piece as the hints see it.
struct HintPiece {
  int Type = 1;
  std::string Shape;
  bool isPlaced = false;
  bool shown = false;       // out on the board (false: still in its thumbnail)
  bool active = false;      // the piece the ring is around
  double x = 0, y = 0;      // centre, canvas points
};

/// A spot of the silhouette as the hints see it.
struct HintSpot {
  std::string Shape;
  bool free = true;         // no piece lies on it yet
  double x = 0, y = 0;      // centre, canvas points
};

struct HintPick {
  int piece = 1;   // piece Type 1..7
  int spot = 0;    // index into the spots (0 = shape1)
};

/// The piece a hint is about and the free spot it fits: the active piece first, then
/// another piece already out, then the first piece still in its thumbnail; the nearest
/// fitting spot. Under "easy" a piece fits its own spot only. None when nothing fits.
std::optional<HintPick> pickHint(std::span<const HintPiece> pieces, std::span<const HintSpot> spots, SnapRule rule);

/// Of the angles a spot accepts, the one a piece at `rotation` reaches with the least turn.
int nearestAccepted(const std::vector<int>& rotate, double rotation);

}  // namespace play
