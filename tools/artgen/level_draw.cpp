// SPDX-License-Identifier: MIT
// Picture-book rendering of pieces: flat colour, a soft light from above, a crisp rim.
#include "tools/artgen/level_draw.h"

#include <algorithm>
#include <stdexcept>

#include "play/model/layout_rules.h"

namespace artgen {

namespace pm = play::model;

Color toColor(const pm::Rgb& rgb) { return {rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0}; }

Color pieceColor(const pm::LevelLayout& layout, pm::Shape shape) {
  const auto rgb = pm::parseHexColor(layout.colors.of(shape));
  if (!rgb) throw std::runtime_error(layout.name + ": bad colour " + layout.colors.of(shape));
  return toColor(*rgb);
}

Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Color lighten(Color c, double t) { return mix(c, {1, 1, 1}, t); }
Color darken(Color c, double t) { return mix(c, {0.18, 0.1, 0.12}, t); }
void setColor(cairo_t* cr, Color c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void pathPolygon(cairo_t* cr, const pm::Polygon& poly) {
  cairo_new_path(cr);
  for (const pm::Vec2& v : poly) cairo_line_to(cr, v.x, v.y);
  cairo_close_path(cr);
}

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double pi = 3.14159265358979323846;
  cairo_new_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

namespace {

Bounds polygonBounds(const pm::Polygon& poly) {
  const pm::Box b = pm::boundsOf(poly);
  return {b.x0, b.y0, b.x1, b.y1};
}

}  // namespace

void drawPiece(cairo_t* cr, const pm::Polygon& poly, Color color, PieceLook look, double edge) {
  const Bounds b = polygonBounds(poly);
  cairo_save(cr);
  pathPolygon(cr, poly);
  cairo_clip_preserve(cr);
  if (look == PieceLook::Piece) {
    setColor(cr, color);
    cairo_fill(cr);
    // Light from above: a gentle sheen on the upper half, a touch of shade at the bottom.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, b.minY, 0, b.maxY);
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(sheen, 1.0, 0, 0, 0, 0.10);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    // A thin bright line just inside the rim reads as a rounded, pressed-card edge.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    pathPolygon(cr, poly);
    cairo_set_line_width(cr, 2 * edge + 2.2 * std::max(0.6, edge * 0.45));
    setColor(cr, lighten(color, 0.45), 0.35);
    cairo_stroke(cr);
    // Rim: twice the width, half of it clipped away, so it lies inside the outline.
    pathPolygon(cr, poly);
    cairo_set_line_width(cr, 2 * edge);
    setColor(cr, darken(color, 0.35));
    cairo_stroke(cr);
  } else {
    setColor(cr, lighten(color, 0.62));
    cairo_fill(cr);
    pathPolygon(cr, poly);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * edge);
    setColor(cr, mix(lighten(color, 0.2), darken(color, 0.2), 0.5));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

Bounds pictureBounds(const pm::LevelLayout& layout) {
  const pm::Box b = pm::boundsOf(pm::placedPieces(layout));
  return {b.x0, b.y0, b.x1, b.y1};
}

namespace {

// Moves and scales canvas points so the picture sits centred in the box.
double fitPicture(cairo_t* cr, const pm::LevelLayout& layout, double x, double y, double w, double h,
                  double maxScale) {
  const Bounds b = pictureBounds(layout);
  const double s = std::min({maxScale, w / b.width(), h / b.height()});
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -(b.minX + b.maxX) / 2, -(b.minY + b.maxY) / 2);
  return s;
}

}  // namespace

void drawPicture(cairo_t* cr, const pm::LevelLayout& layout, double x, double y, double w, double h,
                 double maxScale, double edge) {
  cairo_save(cr);
  const double s = fitPicture(cr, layout, x, y, w, h, maxScale);
  const auto pieces = pm::placedPieces(layout);
  for (size_t k = 0; k < pieces.size(); ++k) {
    drawPiece(cr, pieces[k], pieceColor(layout, layout.targets[k].shape), PieceLook::Piece, edge / s);
  }
  cairo_restore(cr);
}

void drawSilhouette(cairo_t* cr, const pm::LevelLayout& layout, double x, double y, double w, double h,
                    Color color) {
  cairo_save(cr);
  fitPicture(cr, layout, x, y, w, h, 10.0);
  setColor(cr, color);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_width(cr, 1.5);  // canvas points: closes the sub-point gaps between pieces
  for (const pm::Polygon& p : pm::placedPieces(layout)) {
    pathPolygon(cr, p);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace artgen
