// SPDX-License-Identifier: MIT
// Checks a layout against the angle rules, the target table and the picture's geometry.
#include "play/model/layout_rules.h"

#include "play/model/picture_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "play/model/alive_motion.h"

namespace play::model {

namespace {

using Limits = LayoutLimits;

std::string targetName(size_t index) { return "shape" + std::to_string(index + 1); }

std::string formatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string joinAngles(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
  return "[" + out + "]";
}

// Every angle strictly inside (-360, 360) that equals one of `turns` modulo 360.
std::vector<int> representations(const std::vector<int>& turns) {
  std::vector<int> out;
  for (int a = -360 + Limits::kStepDeg; a < 360; a += Limits::kStepDeg) {
    const int m = ((a % 360) + 360) % 360;
    if (std::find(turns.begin(), turns.end(), m) != turns.end()) out.push_back(a);
  }
  return out;
}

void checkAngles(size_t k, const Target& t, std::vector<std::string>& problems) {
  const std::string who = targetName(k);
  const std::vector<int> expected = acceptedRotations(t.shape, t.rotation);
  if (expected.empty()) {
    problems.push_back(who + " is drawn at " + std::to_string(t.rotation) +
                       " degrees, which is not an allowed angle for a " + std::string(shapeName(t.shape)));
    return;
  }
  std::vector<int> given = t.rotate;
  std::sort(given.begin(), given.end());
  if (given != expected) {
    problems.push_back(who + " accepts " + joinAngles(t.rotate) + " but drawn at " + std::to_string(t.rotation) +
                       " it must accept exactly " + joinAngles(expected));
  }
}

void checkCentre(size_t k, const Target& t, std::vector<std::string>& problems) {
  if (t.x < Limits::kMinX || t.x > Limits::kMaxX || t.y < Limits::kMinY || t.y > Limits::kMaxY) {
    problems.push_back(targetName(k) + " has its centre at (" + formatNumber(t.x) + ", " + formatNumber(t.y) +
                       "), outside x 217..809, y 135..658");
  }
}

void checkColors(const PieceColors& c, std::vector<std::string>& problems) {
  for (auto [key, text] : {std::pair{"small", &c.small}, {"square", &c.square}, {"big", &c.big},
                           {"medium", &c.medium}, {"parallelogram", &c.parallelogram}}) {
    if (!parseHexColor(*text)) problems.push_back("the " + std::string(key) + " colour \"" + *text + "\" is not #RRGGBB");
  }
}

void checkGeometry(const LevelLayout& layout, std::vector<std::string>& problems) {
  const std::vector<Polygon> pieces = placedPieces(layout);
  const size_t n = pieces.size();
  // Union-find over the touch graph: the picture must be one piece of paper.
  std::vector<size_t> root(n);
  std::iota(root.begin(), root.end(), size_t{0});
  auto find = [&root](size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      const double overlap = intersectionArea(pieces[i], pieces[j]);
      if (overlap >= Limits::kMaxOverlap) {
        problems.push_back(targetName(i) + " and " + targetName(j) + " overlap by " + formatNumber(overlap) +
                           " square points");
      } else if (outlineDistance(pieces[i], pieces[j]) <= Limits::kTouchGap) {
        root[find(i)] = find(j);
      }
    }
  }
  // A piece held only by a corner looks loose or broken to a small child.
  for (size_t i = 0; i < n; ++i) {
    double shared = 0.0;
    for (size_t j = 0; j < n; ++j) {
      if (j != i) shared += sharedEdgeLength(pieces[i], pieces[j], Limits::kTouchGap);
    }
    if (shared < Limits::kMinSharedEdge) {
      problems.push_back(targetName(i) + " shares only " + formatNumber(shared) +
                         " points of edge with the rest of the picture (at least 10)");
    }
  }
  std::vector<size_t> apart;
  for (size_t i = 0; i < n; ++i) {
    if (find(i) != find(0)) apart.push_back(i);
  }
  if (!apart.empty()) {
    std::string names;
    for (size_t i : apart) names += (names.empty() ? "" : ", ") + targetName(i);
    problems.push_back("the picture falls apart: " + names + " not joined to shape1");
  }
}

}  // namespace

std::vector<int> acceptedRotations(Shape shape, int rotation) {
  if (rotation % Limits::kStepDeg != 0 || rotation <= -360 || rotation >= 360) return {};
  const int turn = ((rotation % 360) + 360) % 360;
  switch (shape) {
    case Shape::Square:
      if (turn % 45 != 0) return {};
      // Fourfold symmetric: one list for the upright square, one for the diamond.
      return representations(turn % 90 == 0 ? std::vector<int>{0, 90, 180, 270} : std::vector<int>{45, 135, 225, 315});
    case Shape::Parallelogram:
      return representations({turn % 180, turn % 180 + 180});
    case Shape::TriangleSmall:
    case Shape::TriangleMedium:
    case Shape::TriangleBig:
      return representations({turn});
  }
  return {};
}

bool isOffDiagonalAngle(int rotation) { return rotation % 45 != 0; }

bool usesOffDiagonalAngles(const LevelLayout& layout) {
  return std::any_of(layout.targets.begin(), layout.targets.end(),
                     [](const Target& t) { return isOffDiagonalAngle(t.rotation); });
}

std::vector<Polygon> placedPieces(const LevelLayout& layout) {
  std::vector<Polygon> out;
  for (const Target& t : layout.targets) out.push_back(piecePolygon(t.shape, t.rotation, t.x, t.y));
  return out;
}

std::vector<std::string> validateLayout(const LevelLayout& layout) {
  std::vector<std::string> problems;
  if (layout.name.empty()) problems.push_back("the layout has an empty name");
  if (layout.spoken.empty()) problems.push_back("the layout has an empty spoken hint");
  checkColors(layout.colors, problems);
  for (size_t k = 0; k < layout.targets.size(); ++k) {
    const Target& t = layout.targets[k];
    const TargetSlot& slot = kTargetSlots[k];
    if (t.shape != slot.shape) {
      problems.push_back(targetName(k) + " is a " + std::string(shapeName(t.shape)) + " but must be a " +
                         std::string(shapeName(slot.shape)));
    }
    if (t.position != slot.position) {
      problems.push_back(targetName(k) + " has position " + std::to_string(t.position) + " but must have " +
                         std::to_string(slot.position));
    }
    checkAngles(k, t, problems);
    checkCentre(k, t, problems);
  }
  checkGeometry(layout, problems);
  for (auto& p : validateAlive(layout)) problems.push_back(std::move(p));
  return problems;
}

}  // namespace play::model
