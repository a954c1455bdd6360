// SPDX-License-Identifier: MIT
// The warm ring: while the ring is around a loose piece lying near a free spot it fits,
// the ring turns from white towards gold as the piece's angle nears one the spot accepts,
// and the step that reaches that angle sounds a softer, rounder tick. The snap rule is
// untouched: this only tells the child "you are close".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/core/math.h"
#include "play/level_catalogue.h"

namespace app {
class App;
}

namespace play {

struct PuzzleVisit;

/// A spot as the warm ring sees it.
struct RingSpot {
  std::string Shape;
  bool free = true;
  engine::core::Bounds box;  // the spot's picture as drawn, canvas points
  std::vector<int> rotate;   // accepted piece angles
};

/// A piece this far (points) outside a spot's box still counts as near it.
inline constexpr double kNearSpot = 40;
/// At this many degrees from an accepted angle the ring is cold again.
inline constexpr double kColdAtDeg = 60;

/// Degrees between two angles the short way round, 0..180.
double angleGap(double a, double b);
/// Of the free spots that piece `Type`/`Shape` fits (under `rule`) and whose box, grown by
/// kNearSpot, holds the centre (x, y): the smallest gap between `rotation` and an accepted
/// angle. None when no such spot is near.
std::optional<double> nearestGap(int Type, const std::string& Shape, double x, double y, double rotation,
                                 std::span<const RingSpot> spots, SnapRule rule);
/// 1 on an accepted angle, falling evenly to 0 at kColdAtDeg and beyond.
double ringWarmth(double gapDeg);
/// The ring's tint: white (its own colours) when cold, gold when warm.
engine::core::Color warmTint(double warmth);

class WarmRing {
 public:
  /// Loads the warm tick. The visit owns the ring and outlives it.
  WarmRing(app::App& app, PuzzleVisit& visit);
  ~WarmRing();
  WarmRing(const WarmRing&) = delete;
  WarmRing& operator=(const WarmRing&) = delete;

  /// Recolours the ring for the piece it is around (once a frame; cheap when nothing changed).
  void update();
  /// After the ring turned the active object: plays the warm tick instead of the plain one
  /// when the piece now lies at an angle a nearby fitting spot accepts. True when it did.
  bool stepSound();

  [[nodiscard]] double warmth() const { return m_warmth; }
  [[nodiscard]] const engine::audio::SoundHandle& sound() const { return m_tick; }

 private:
  [[nodiscard]] std::optional<double> gapNow();

  app::App& m_app;
  PuzzleVisit& m_visit;
  engine::audio::SoundHandle m_tick;
  double m_warmth = 0;
  std::vector<RingSpot> m_spots;  // the level's spots, read on first use
};

}  // namespace play
