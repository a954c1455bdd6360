// SPDX-License-Identifier: MIT
// Shared edge lengths, centres of area and the overlap of two centred silhouettes.
#include "play/model/picture_measures.h"

#include <algorithm>
#include <cmath>

namespace play::model {

namespace {

bool boxesMeet(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Length of edge q0-q1 that lies alongside edge p0-p1: parallel within a hundredth of a
// radian, both ends within `gap` of p's line, measured over the overlap of their projections.
double alongside(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1, double gap) {
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  const double len = std::hypot(dx, dy);
  const double qx = q1.x - q0.x, qy = q1.y - q0.y;
  const double qlen = std::hypot(qx, qy);
  if (len <= 0.0 || qlen <= 0.0) return 0.0;
  if (std::abs(dx * qy - dy * qx) / (len * qlen) > 0.01) return 0.0;
  const double ux = dx / len, uy = dy / len;
  auto offset = [&](Vec2 q) { return std::abs((q.x - p0.x) * uy - (q.y - p0.y) * ux); };
  if (offset(q0) > gap || offset(q1) > gap) return 0.0;
  const double t0 = (q0.x - p0.x) * ux + (q0.y - p0.y) * uy;
  const double t1 = (q1.x - p0.x) * ux + (q1.y - p0.y) * uy;
  const double lo = std::max(0.0, std::min(t0, t1));
  const double hi = std::min(len, std::max(t0, t1));
  return std::max(0.0, hi - lo);
}

double pictureArea(const std::vector<Polygon>& pieces) {
  double sum = 0.0;
  for (const Polygon& p : pieces) sum += area(p);
  return sum;
}

double commonArea(const std::vector<Polygon>& a, const std::vector<Box>& aBoxes, const std::vector<Polygon>& b,
                  const std::vector<Box>& bBoxes) {
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      if (boxesMeet(aBoxes[i], bBoxes[j])) sum += intersectionArea(a[i], b[j]);
    }
  }
  return sum;
}

std::vector<Box> boundsOfAll(const std::vector<Polygon>& pieces) {
  std::vector<Box> out;
  out.reserve(pieces.size());
  for (const Polygon& p : pieces) out.push_back(boundsOf(p));
  return out;
}

}  // namespace

double sharedEdgeLength(const Polygon& a, const Polygon& b, double gap) {
  double sum = 0.0;
  for (size_t i = 0, n = a.size(); i < n; ++i) {
    for (size_t j = 0, m = b.size(); j < m; ++j) sum += alongside(a[i], a[(i + 1) % n], b[j], b[(j + 1) % m], gap);
  }
  return sum;
}

Vec2 centreOfArea(const std::vector<Polygon>& pieces) {
  double total = 0.0, sx = 0.0, sy = 0.0;
  for (const Polygon& p : pieces) {
    // Centroid of one polygon by the shoelace terms; the sign cancels against the area's.
    double a2 = 0.0, cx = 0.0, cy = 0.0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
      const Vec2& u = p[i];
      const Vec2& v = p[(i + 1) % n];
      const double w = u.x * v.y - v.x * u.y;
      a2 += w;
      cx += (u.x + v.x) * w;
      cy += (u.y + v.y) * w;
    }
    if (a2 == 0.0) continue;
    const double weight = std::abs(a2) / 2.0;
    sx += cx / (3.0 * a2) * weight;
    sy += cy / (3.0 * a2) * weight;
    total += weight;
  }
  return total > 0.0 ? Vec2{sx / total, sy / total} : Vec2{};
}

std::vector<Polygon> centredPieces(const std::vector<Polygon>& pieces) {
  const Vec2 c = centreOfArea(pieces);
  std::vector<Polygon> out = pieces;
  for (Polygon& p : out) {
    for (Vec2& v : p) v = {v.x - c.x, v.y - c.y};
  }
  return out;
}

std::vector<Polygon> mirroredPieces(const std::vector<Polygon>& pieces) {
  std::vector<Polygon> out = pieces;
  for (Polygon& p : out) {
    for (Vec2& v : p) v.x = -v.x;
  }
  return out;
}

double silhouetteOverlap(const std::vector<Polygon>& a, const std::vector<Polygon>& b) {
  const double areaA = pictureArea(a), areaB = pictureArea(b);
  if (areaA <= 0.0 || areaB <= 0.0) return 0.0;
  const std::vector<Polygon> flipped = mirroredPieces(b);
  const auto aBoxes = boundsOfAll(a);
  const double plain = commonArea(a, aBoxes, b, boundsOfAll(b));
  const double mirror = commonArea(a, aBoxes, flipped, boundsOfAll(flipped));
  const double common = std::max(plain, mirror);
  return common / (areaA + areaB - common);
}

std::vector<PairOverlap> pairOverlaps(const std::vector<NamedPicture>& set) {
  std::vector<std::vector<Polygon>> centred;
  centred.reserve(set.size());
  for (const NamedPicture& p : set) centred.push_back(centredPieces(p.pieces));
  std::vector<PairOverlap> out;
  for (size_t i = 0; i < set.size(); ++i) {
    for (size_t j = i + 1; j < set.size(); ++j) out.push_back({i, j, silhouetteOverlap(centred[i], centred[j])});
  }
  std::sort(out.begin(), out.end(), [](const PairOverlap& x, const PairOverlap& y) { return x.overlap > y.overlap; });
  return out;
}

}  // namespace play::model
