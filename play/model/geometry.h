// SPDX-License-Identifier: MIT
// Plane geometry of convex polygons in canvas points: area, clipping, distances.
#pragma once

#include <vector>

namespace play::model {

/// A point or vector in canvas points (x to the right, y downwards).
struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

/// Vertices in order around the outline; either winding is accepted by every function.
using Polygon = std::vector<Vec2>;

/// Axis-aligned bounds in points.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// The smallest box holding every vertex (a zero box for no vertices).
Box boundsOf(const Polygon& poly);

/// The smallest box holding every vertex of every piece (a zero box for no pieces).
Box boundsOf(const std::vector<Polygon>& pieces);

/// Signed shoelace area; positive when the vertices run clockwise on screen (y down).
double signedArea(const Polygon& poly);

/// Absolute area in square points.
double area(const Polygon& poly);

/// The part of `subject` inside the convex polygon `clip` (Sutherland-Hodgman).
/// `subject` must be convex too for the result to be one polygon; empty when disjoint.
Polygon clipConvex(const Polygon& subject, const Polygon& clip);

/// Area shared by two convex polygons, in square points.
double intersectionArea(const Polygon& a, const Polygon& b);

/// Shortest distance from `p` to the segment from `a` to `b`.
double pointSegmentDistance(Vec2 p, Vec2 a, Vec2 b);

/// Shortest distance between the outlines of two polygons that do not cross each other
/// (every vertex of one against every edge of the other); 0 when they touch.
double outlineDistance(const Polygon& a, const Polygon& b);

}  // namespace play::model
