// SPDX-License-Identifier: MIT
#include "engine/display/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/shape_raster.h"

namespace engine::display {

using core::Vec2;

// Describes each shape as a ShapeSpec and leaves the painting to the canvas. Setters edit the spec
// and call markContentDirty, and the raised contentRevision goes to drawShape along with the
// raster slot. Transform, tint, alpha and blend mode travel apart from the spec in DrawParams.
// Paths keep their points in node coordinates and derive the spec from them in rebuild.
void Shape::setFillColor(core::Color c) {
  if (m_spec.fill == c && m_spec.hasFill) return;
  m_spec.fill = c;
  m_spec.hasFill = true;
  markContentDirty();
}

// The colour stays in the spec; setFillColor also tests hasFill, so giving it the same colour
// turns the fill back on.
void Shape::setNoFill() {
  if (!m_spec.hasFill) return;
  m_spec.hasFill = false;
  markContentDirty();
}

void Shape::setStrokeColor(core::Color c) {
  if (m_spec.stroke == c) return;
  m_spec.stroke = c;
  markContentDirty();
}

void Shape::setStrokeWidth(double w) {
  if (m_spec.strokeWidth == w) return;
  m_spec.strokeWidth = w;
  markContentDirty();
}

core::Bounds Shape::localDrawBounds() const {
  const core::Bounds b = localContentBounds();
  return b.empty() ? b : b.grown(render::shapePadding(m_spec));
}

// An 80 x 40 box with the anchor at 0.5 starts at (-40, -20). PathShape overrides this with m_min,
// so the anchor does not move a path.
Vec2 Shape::boxOrigin() const {
  const core::Bounds r = localRect();
  return {r.xMin, r.yMin};
}

void Shape::drawContent(render::Canvas& canvas, const DrawState& st) {
  const Vec2 o = boxOrigin();
  const core::Color t = tint();
  canvas.drawShape(m_spec, m_slot, contentRevision(),
                   render::DrawParams{st.world * core::Affine::translate(o.x, o.y),
                                      core::Color{t.r, t.g, t.b, t.a * static_cast<float>(st.alpha)}, blendMode()});
}

// The spec is built in a lambda called on the spot, because the base class needs it complete
// before this constructor's body runs.
Rect::Rect(double w, double h, double cornerRadius) : Shape([&] {
    render::ShapeSpec s;
    s.kind = render::ShapeSpec::Kind::Rect;
    s.width = w;
    s.height = h;
    s.cornerRadius = cornerRadius;
    return s;
  }()) {}

void Rect::setSize(double w, double h) {
  if (m_spec.width == w && m_spec.height == h) return;
  m_spec.width = w;
  m_spec.height = h;
  markContentDirty();
}

Circle::Circle(double radius) : Shape([&] {
    render::ShapeSpec s;
    s.kind = render::ShapeSpec::Kind::Circle;
    s.width = s.height = 2 * radius;
    return s;
  }()) {}

// Width and height both hold the diameter and must be written together; radius() reads back half
// the width.
void Circle::setRadius(double r) {
  if (m_spec.width == 2 * r) return;
  m_spec.width = m_spec.height = 2 * r;
  markContentDirty();
}

bool Circle::containsLocal(Vec2 p) const {
  const core::Bounds r = localRect();
  const Vec2 c = r.center();
  return std::hypot(p.x - c.x, p.y - c.y) <= radius() + m_spec.strokeWidth / 2;
}

// Closed paths start filled without a stroke, open ones unfilled with a stroke of 1. The rebuild
// waits for the body because it reads m_points.
PathShape::PathShape(std::vector<Vec2> points, bool closed) : Shape([&] {
    render::ShapeSpec s;
    s.kind = closed ? render::ShapeSpec::Kind::Polygon : render::ShapeSpec::Kind::Line;
    s.hasFill = closed;
    s.strokeWidth = closed ? 0 : 1;
    return s;
  }()), m_points(std::move(points)), m_closed(closed) {
  rebuild();
}

void PathShape::append(Vec2 p) {
  m_points.push_back(p);
  rebuild();
  markContentDirty();
}

// Must run after each change to m_points. Points (10, 20) and (30, 50) give m_min (10, 20), a 20 x
// 30 spec and spec points (0, 0) and (20, 30); boxOrigin adds the offset back when drawing. An
// empty list becomes a zero-size box at the origin.
void PathShape::rebuild() {
  core::Bounds b;
  for (const Vec2& p : m_points) b.add(p);
  if (b.empty()) b.add(core::Vec2{0, 0});
  m_min = {b.xMin, b.yMin};
  m_spec.width = b.width();
  m_spec.height = b.height();
  m_spec.points.clear();
  for (const Vec2& p : m_points) m_spec.points.push_back(p - m_min);
}

core::Bounds PathShape::localContentBounds() const {
  core::Bounds b;
  const double pad = m_spec.strokeWidth / 2;
  b.add(core::Vec2{m_min.x - pad, m_min.y - pad});
  b.add(core::Vec2{m_min.x + m_spec.width + pad, m_min.y + m_spec.height + pad});
  return b;
}

static double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const double len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
  // gives t = 1 and a distance of 5. A segment of zero length uses its start.
  const double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0, 1.0) : 0.0;
  const Vec2 q = a + ab * t;
  return std::hypot(p.x - q.x, p.y - q.y);
}

bool PathShape::containsLocal(Vec2 p) const {
  if (m_closed) {
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included. With no points the
    // size - 1 wraps, but the loop never runs.
    for (size_t i = 0, j = m_points.size() - 1; i < m_points.size(); j = i++) {
      const Vec2 a = m_points[i], b = m_points[j];
      // Each edge crossed to the right of the point flips the result, so an odd count means
      // inside. The first test also rules out horizontal edges, which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  }
  // A thin line stays easy to hit: a stroke of 1 would reach only 0.5, so 2 is used.
  const double reach = std::max(m_spec.strokeWidth / 2, 2.0);
  for (size_t i = 1; i < m_points.size(); ++i)
    if (segmentDistance(p, m_points[i - 1], m_points[i]) <= reach) return true;
  // A single point has no segment to test and is hit within the same reach.
  return m_points.size() == 1 && std::hypot(p.x - m_points[0].x, p.y - m_points[0].y) <= reach;
}

}  // namespace engine::display
