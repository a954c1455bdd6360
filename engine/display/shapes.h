// SPDX-License-Identifier: MIT
// Vector shapes: rectangles (optionally rounded), circles, lines and polygons.
#pragma once

#include <vector>

#include "engine/display/node.h"

namespace engine::display {

/// Common part: a ShapeSpec drawn through a cached raster.
class Shape : public Node {
 public:
  [[nodiscard]] core::Color fillColor() const { return m_spec.fill; }
  void setFillColor(core::Color c);
  /// No fill at all (outline only).
  void setNoFill();
  [[nodiscard]] core::Color strokeColor() const { return m_spec.stroke; }
  void setStrokeColor(core::Color c);
  [[nodiscard]] double strokeWidth() const { return m_spec.strokeWidth; }
  void setStrokeWidth(double w);
  [[nodiscard]] const render::ShapeSpec& spec() const { return m_spec; }
  /// The content grown by half the stroke and the antialiased rim.
  [[nodiscard]] core::Bounds localDrawBounds() const override;

 protected:
  explicit Shape(render::ShapeSpec spec) : m_spec(std::move(spec)) {}
  void drawContent(render::Canvas& canvas, const DrawState& state) override;
  /// Local position of the spec's (0, 0) box corner.
  [[nodiscard]] virtual core::Vec2 boxOrigin() const;
  render::ShapeSpec m_spec;
  render::RasterSlot m_slot;
};

class Rect : public Shape {
 public:
  Rect(double w, double h, double cornerRadius = 0);
  [[nodiscard]] const char* typeName() const override { return cornerRadius() > 0 ? "roundedRect" : "rect"; }
  [[nodiscard]] double width() const override { return m_spec.width; }
  [[nodiscard]] double height() const override { return m_spec.height; }
  [[nodiscard]] double cornerRadius() const { return m_spec.cornerRadius; }
  void setSize(double w, double h);
};

class Circle : public Shape {
 public:
  explicit Circle(double radius);
  [[nodiscard]] const char* typeName() const override { return "circle"; }
  [[nodiscard]] double width() const override { return m_spec.width; }
  [[nodiscard]] double height() const override { return m_spec.height; }
  [[nodiscard]] double radius() const { return m_spec.width / 2; }
  void setRadius(double r);

 protected:
  [[nodiscard]] bool containsLocal(core::Vec2 p) const override;
};

/// A polyline (Line) or closed polygon (Polygon) through points given in local
/// coordinates; the node's origin is where those coordinates start (no anchor).
class PathShape : public Shape {
 public:
  PathShape(std::vector<core::Vec2> points, bool closed);
  [[nodiscard]] const char* typeName() const override { return m_closed ? "polygon" : "line"; }
  [[nodiscard]] double width() const override { return m_spec.width; }
  [[nodiscard]] double height() const override { return m_spec.height; }
  void append(core::Vec2 p);
  [[nodiscard]] const std::vector<core::Vec2>& points() const { return m_points; }
  [[nodiscard]] core::Bounds localContentBounds() const override;

 protected:
  [[nodiscard]] core::Vec2 boxOrigin() const override { return m_min; }
  [[nodiscard]] bool containsLocal(core::Vec2 p) const override;

 private:
  void rebuild();
  std::vector<core::Vec2> m_points;  // node-local
  core::Vec2 m_min;
  bool m_closed;
};

}  // namespace engine::display
