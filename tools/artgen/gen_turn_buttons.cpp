// SPDX-License-Identifier: MIT
// The two turn buttons of tap to place: round candy buttons like the play panel's, each
// with a thick white arrow running most of the way round, clockwise for +15 degrees and
// the other way for -15.
#include <cmath>

#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

using namespace kit;

namespace {

// A round arrow about (cx, cy) of radius r and stroke `width`, from a0 round to a1
// (degrees, clockwise on screen when a1 > a0), its head at a1.
void roundArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width) {
  const double dir = a1 > a0 ? 1 : -1;
  const double headLen = width * 1.35;
  const double aHead = a1 - dir * (headLen / r) * 180 / kPi;
  auto at = [&](double a, double rr) { return Pt{cx + rr * std::cos(deg(a)), cy + rr * std::sin(deg(a))}; };
  cairo_new_sub_path(cr);
  if (dir > 0)
    cairo_arc(cr, cx, cy, r, deg(a0), deg(aHead));
  else
    cairo_arc_negative(cr, cx, cy, r, deg(a0), deg(aHead));
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  roundedPolygon(cr, {at(aHead, r - width * 1.05), at(a1, r), at(aHead, r + width * 1.05)}, width * 0.18);
  cairo_fill(cr);
}

void drawTurnButton(cairo_t* cr, double w, double h, bool clockwise) {
  const double m = std::min(w, h);
  const double pad = m * 0.04, shadowRoom = m * 0.07;
  const double d = std::min(w - 2 * pad, h - pad - shadowRoom);
  const Rect box{(w - d) / 2, pad, d, d};
  const Rgb base = pal::kOrange;
  const Rect face = candy(cr, box, d / 2, base);
  const double r = face.w * 0.27, width = face.w * 0.12;
  const double cx = face.cx(), cy = face.cy() + face.h * 0.02;
  // The arrow starts at the top and runs three quarters round, so its head points on.
  const double a0 = clockwise ? -60 : 240, a1 = clockwise ? 200 : -20;
  // Embossed like the panel's glyphs: a soft dark copy a little lower, then the white one.
  cairo_push_group(cr);
  setColor(cr, darker(base, 0.45));
  roundArrow(cr, cx, cy + m * 0.025, r, a0, a1, width);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.45);
  setColor(cr, pal::kWhite);
  roundArrow(cr, cx, cy, r, a0, a1, width);
}

}  // namespace

void genTurnButtons(Output& out) {
  out.png(kImg + "other/turn_minus.png", 96, 96,
          [](cairo_t* cr, double w, double h) { drawTurnButton(cr, w, h, false); });
  out.png(kImg + "other/turn_plus.png", 96, 96,
          [](cairo_t* cr, double w, double h) { drawTurnButton(cr, w, h, true); });
}

}  // namespace artgen
