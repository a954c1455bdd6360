// SPDX-License-Identifier: MIT
#include "tools/artgen/piece_patterns.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace pm = play::model;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = 18;  // distance between pattern rows, points

using pm::Box;

void stripes(cairo_t* cr, const Box& b, double angleDeg, double width) {
  const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  const double r = std::hypot(b.x1 - b.x0, b.y1 - b.y0) / 2 + kStep;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * kPi / 180);
  for (double y = -r; y <= r; y += kStep) cairo_rectangle(cr, -r, y - width / 2, 2 * r, width);
  cairo_fill(cr);
  cairo_restore(cr);
}

void grid(const Box& b, double step, auto&& mark) {
  int row = 0;
  for (double y = b.y0 - step; y <= b.y1 + step; y += step, ++row) {
    const double shift = (row % 2) ? step / 2 : 0;  // rows offset by half a step
    for (double x = b.x0 - step + shift; x <= b.x1 + step; x += step) mark(x, y, row);
  }
}

void waves(cairo_t* cr, const Box& b, bool zigzag) {
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, zigzag ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
  const double half = kStep / 2, amp = zigzag ? 4.5 : 3.5;
  for (double y = b.y0 - kStep; y <= b.y1 + kStep; y += kStep) {
    cairo_move_to(cr, b.x0 - kStep, y);
    int i = 0;
    for (double x = b.x0 - kStep; x <= b.x1 + kStep; x += half, ++i) {
      const double sign = (i % 2) ? -1 : 1;
      if (zigzag) cairo_line_to(cr, x + half, y + sign * amp);
      else cairo_curve_to(cr, x + half / 3, y + sign * amp * 1.3, x + 2 * half / 3, y + sign * amp * 1.3, x + half, y);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

Color patternInk(Color c) {
  const double luma = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
  return luma > 0.72 ? Color{0.33, 0.16, 0.30} : Color{1, 1, 1};
}

void drawPiecePattern(cairo_t* cr, const pm::Polygon& poly, int k, Color ink, double alpha, double inset) {
  const Box b = pm::boundsOf(poly);
  cairo_save(cr);
  pathPolygon(cr, poly);
  cairo_clip(cr);
  // Keep the pattern off the rim: a stroke of twice the inset, cut away from the clip.
  cairo_push_group(cr);
  setColor(cr, ink, 1.0);
  switch (k) {
    case 1: stripes(cr, b, 45, 6); break;  // diagonal stripes
    case 2:                                 // dots
      grid(b, kStep, [&](double x, double y, int) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 4.2, 0, 2 * kPi);
      });
      cairo_fill(cr);
      break;
    case 3:  // checks
      for (double y = b.y0, row = 0; y <= b.y1; y += kStep, ++row)
        for (double x = b.x0 + (static_cast<int>(row) % 2) * kStep; x <= b.x1; x += 2 * kStep)
          cairo_rectangle(cr, x, y, kStep, kStep);
      cairo_fill(cr);
      break;
    case 4: waves(cr, b, false); break;  // waves
    case 5: waves(cr, b, true); break;   // zigzags
    case 6:                              // crosses
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      grid(b, kStep * 1.2, [&](double x, double y, int) {
        cairo_move_to(cr, x - 4.5, y);
        cairo_line_to(cr, x + 4.5, y);
        cairo_move_to(cr, x, y - 4.5);
        cairo_line_to(cr, x, y + 4.5);
      });
      cairo_stroke(cr);
      break;
    default:  // rings
      cairo_set_line_width(cr, 2.6);
      grid(b, kStep * 1.25, [&](double x, double y, int) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 5.5, 0, 2 * kPi);
      });
      cairo_stroke(cr);
      break;
  }
  if (inset > 0) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    pathPolygon(cr, poly);
    cairo_set_line_width(cr, 2 * inset);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace artgen
