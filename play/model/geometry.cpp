// SPDX-License-Identifier: MIT
// Convex polygon clipping, shoelace areas and point-to-segment distances.
#include "play/model/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace play::model {

namespace {

double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Intersection of segment p-q with the infinite line through a-b; callers only ask when
// p and q lie on different sides, so the denominator is never zero.
Vec2 lineCut(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
  const double dp = cross(a, b, p);
  const double dq = cross(a, b, q);
  const double t = dp / (dp - dq);
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
}

}  // namespace

Box boundsOf(const Polygon& poly) {
  if (poly.empty()) return {};
  Box b{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
  for (const Vec2& v : poly) {
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

Box boundsOf(const std::vector<Polygon>& pieces) {
  Box all;
  bool first = true;
  for (const Polygon& p : pieces) {
    if (p.empty()) continue;
    const Box b = boundsOf(p);
    all = first ? b : Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    first = false;
  }
  return all;
}

double signedArea(const Polygon& poly) {
  double twice = 0.0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

double area(const Polygon& poly) { return std::abs(signedArea(poly)); }

Polygon clipConvex(const Polygon& subject, const Polygon& clip) {
  if (subject.size() < 3 || clip.size() < 3) return {};
  // "Inside" is the side of each clip edge that holds the clip polygon, whatever its winding.
  const double orient = signedArea(clip) >= 0.0 ? 1.0 : -1.0;
  Polygon out = subject;
  for (size_t i = 0, n = clip.size(); i < n && !out.empty(); ++i) {
    const Vec2 a = clip[i];
    const Vec2 b = clip[(i + 1) % n];
    Polygon in;
    in.swap(out);
    for (size_t j = 0, m = in.size(); j < m; ++j) {
      const Vec2 p = in[j];
      const Vec2 q = in[(j + 1) % m];
      const bool pIn = orient * cross(a, b, p) >= 0.0;
      const bool qIn = orient * cross(a, b, q) >= 0.0;
      if (pIn) out.push_back(p);
      if (pIn != qIn) out.push_back(lineCut(p, q, a, b));
    }
  }
  return out.size() >= 3 ? out : Polygon{};
}

double intersectionArea(const Polygon& a, const Polygon& b) { return area(clipConvex(a, b)); }

double pointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double outlineDistance(const Polygon& a, const Polygon& b) {
  double best = std::numeric_limits<double>::infinity();
  auto sweep = [&best](const Polygon& pts, const Polygon& edges) {
    for (size_t i = 0, n = edges.size(); i < n; ++i) {
      for (const Vec2& p : pts) best = std::min(best, pointSegmentDistance(p, edges[i], edges[(i + 1) % n]));
    }
  };
  sweep(a, b);
  sweep(b, a);
  return best;
}

}  // namespace play::model
