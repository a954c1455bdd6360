// SPDX-License-Identifier: MIT
#include "play/model/alive_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "play/model/layout_rules.h"

namespace play::model {

namespace {

constexpr double kPi = std::numbers::pi;

bool moves(const AliveMove& m, int k) { return std::find(m.targets.begin(), m.targets.end(), k) != m.targets.end(); }

Polygon restPolygon(const LevelLayout& layout, int k) {
  const Target& t = layout.targets[static_cast<size_t>(k - 1)];
  return piecePolygon(t.shape, t.rotation, t.x, t.y);
}

// The point a move turns about, at rest: a named vertex, or the moving pieces' lowest point.
Vec2 pivotOf(const LevelLayout& layout, const AliveMove& m) {
  if (m.kind == AliveKind::Turn) {
    const Polygon poly = restPolygon(layout, m.pivotTarget);
    return poly[static_cast<size_t>(m.pivotVertex - 1)];
  }
  Vec2 low{0, -1e9};
  int n = 0;
  for (int k : m.targets) {
    for (const Vec2& v : restPolygon(layout, k)) {
      if (v.y > low.y + 0.5) {
        low = v;
        n = 1;
      } else if (std::abs(v.y - low.y) <= 0.5) {
        low.x = (low.x * n + v.x) / (n + 1);  // a flat bottom rocks about its middle
        ++n;
      }
    }
  }
  return low;
}

Pose applyMove(const LevelLayout& layout, const AliveMove& m, Pose p, double t) {
  const double u = (t - m.start) / m.time;
  if (!(u > 0 && u < 1)) return p;  // outside its own time a move adds nothing at all
  if (m.kind == AliveKind::Hop) {
    p.y -= m.height * std::abs(std::sin(kPi * m.swings * u));
    return p;
  }
  const double deg = m.angle * std::sin(2 * kPi * m.swings * u);
  const double a = deg * kPi / 180;
  const Vec2 c = pivotOf(layout, m);
  const double dx = p.x - c.x, dy = p.y - c.y;
  // Clockwise on screen for a positive angle (y points down), as piece rotations are.
  p.x = c.x + dx * std::cos(a) - dy * std::sin(a);
  p.y = c.y + dx * std::sin(a) + dy * std::cos(a);
  p.rotation += deg;
  return p;
}

bool validMoveable(int k) { return k >= 1 && k <= 7; }

}  // namespace

double aliveDuration(const Alive& alive) {
  double end = 0;
  for (const AliveMove& m : alive.moves) end = std::max(end, m.start + m.time);
  return end;
}

Pose alivePose(const LevelLayout& layout, const Alive& alive, int k, double t) {
  const Target& target = layout.targets[static_cast<size_t>(std::clamp(k, 1, 7) - 1)];
  Pose p{target.x, target.y, static_cast<double>(target.rotation)};
  if (t <= 0 || t >= aliveDuration(alive)) return p;
  for (const AliveMove& m : alive.moves)
    if (moves(m, k)) p = applyMove(layout, m, p, t);
  return p;
}

std::vector<std::string> validateAlive(const LevelLayout& layout) {
  std::vector<std::string> problems;
  if (!layout.alive) return problems;
  const Alive& alive = *layout.alive;
  if (std::find(kAliveCalls.begin(), kAliveCalls.end(), alive.sound) == kAliveCalls.end())
    problems.push_back("\"alive\" names the unknown sound \"" + alive.sound + "\"");
  if (alive.moves.empty()) problems.push_back("\"alive\" has no moves");
  bool shapeOk = true;
  for (size_t i = 0; i < alive.moves.size(); ++i) {
    const AliveMove& m = alive.moves[i];
    const std::string where = "\"alive\" move " + std::to_string(i + 1);
    const std::set<int> unique(m.targets.begin(), m.targets.end());
    if (m.targets.empty()) problems.push_back(where + " moves no piece");
    if (unique.size() != m.targets.size()) problems.push_back(where + " names a target twice");
    if (!std::all_of(m.targets.begin(), m.targets.end(), validMoveable)) {
      problems.push_back(where + " names a target outside 1..7");
      shapeOk = false;
    }
    if (m.swings < 1 || m.swings > AliveLimits::kMaxSwings)
      problems.push_back(where + " has " + std::to_string(m.swings) + " swings (1 to 4)");
    if (m.start < 0 || m.time < AliveLimits::kMinMoveMs || m.start + m.time > AliveLimits::kMaxMs)
      problems.push_back(where + " does not fit between 0 and 2500 ms (at least 200 ms long)");
    switch (m.kind) {
      case AliveKind::Turn: {
        if (m.angle == 0 || std::abs(m.angle) > AliveLimits::kMaxTurnDeg)
          problems.push_back(where + " turns by " + std::to_string(m.angle) + " degrees (up to 30, not 0)");
        if (!moves(m, m.pivotTarget)) {
          problems.push_back(where + " turns about a piece that does not move with it");
          shapeOk = false;
          break;
        }
        const auto n = static_cast<int>(pieceOutline(layout.targets[static_cast<size_t>(m.pivotTarget - 1)].shape).size());
        if (m.pivotVertex < 1 || m.pivotVertex > n) {
          problems.push_back(where + " turns about vertex " + std::to_string(m.pivotVertex) + " of a piece with " +
                             std::to_string(n));
          shapeOk = false;
          break;
        }
        // A turning part is hinged to the rest of the picture: its pivot touches a piece
        // that stays where it is, so the tail swings from the body and not from the air.
        const Vec2 pivot = pivotOf(layout, m);
        bool hinged = false;
        for (int k = 1; k <= 7 && !hinged; ++k) {
          if (moves(m, k)) continue;
          const Polygon other = restPolygon(layout, k);
          for (size_t e = 0; e < other.size() && !hinged; ++e)
            hinged = pointSegmentDistance(pivot, other[e], other[(e + 1) % other.size()]) <= AliveLimits::kHingeGap;
        }
        if (!hinged) problems.push_back(where + " turns about a point that touches no resting piece");
        break;
      }
      case AliveKind::Sway:
        if (m.angle == 0 || std::abs(m.angle) > AliveLimits::kMaxSwayDeg)
          problems.push_back(where + " sways by " + std::to_string(m.angle) + " degrees (up to 15, not 0)");
        break;
      case AliveKind::Hop:
        if (m.height <= 0 || m.height > AliveLimits::kMaxHop)
          problems.push_back(where + " hops " + std::to_string(m.height) + " points (up to 30, not 0)");
        break;
    }
  }
  if (!shapeOk || !problems.empty()) return problems;
  // Every moving piece stays on the canvas throughout.
  const double end = aliveDuration(alive);
  for (double t = 0; t <= end; t += 25) {
    for (int k = 1; k <= 7; ++k) {
      const Pose p = alivePose(layout, alive, k, t);
      for (const Vec2& v : piecePolygon(layout.targets[static_cast<size_t>(k - 1)].shape, p.rotation, p.x, p.y)) {
        if (v.x < 0 || v.x > 1024 || v.y < 0 || v.y > 768) {
          problems.push_back("\"alive\" moves shape" + std::to_string(k) + " off the screen");
          return problems;
        }
      }
    }
  }
  return problems;
}

}  // namespace play::model
