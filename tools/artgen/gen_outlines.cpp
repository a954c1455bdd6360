// SPDX-License-Identifier: MIT
// The colouring-in outlines: for each picture a tile thumbnail, the line art drawn over the
// child's paint, and the fill mask that keeps the paint inside (the filled shapes and the
// band under their lines, so paint always reaches the lines and never beyond).
#include <cmath>
#include <stdexcept>

#include "tools/artgen/draw_kit.h"
#include "tools/artgen/outline_drawings.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

using namespace kit;

namespace {

const std::string kOutline = "assets/shared/outline/";
constexpr double kLine = 10;  // line width at 531 points: thick, friendly, easy to stay inside

/// Adds the shape's path, in the 100 x 100 box, to `cr` (already scaled to the box).
void shapePath(cairo_t* cr, const outline::Shape& s) {
  const auto& v = s.v;
  cairo_new_path(cr);
  switch (s.kind) {
    case 'c':
    case 'd': circle(cr, v[0], v[1], v[2]); break;
    case 'e': {
      cairo_save(cr);
      cairo_translate(cr, v[0], v[1]);
      cairo_rotate(cr, deg(v.size() > 4 ? v[4] : 0));
      cairo_scale(cr, v[2], v[3]);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_close_path(cr);
      cairo_restore(cr);
      break;
    }
    case 'r': roundedRect(cr, v[0] - v[2] / 2, v[1] - v[3] / 2, v[2], v[3], v[4]); break;
    case 'p':
    case 'q':
    case 'l': {
      const size_t first = s.kind == 'q' ? 1 : 0;
      std::vector<Pt> pts;
      for (size_t i = first; i + 1 < v.size(); i += 2) pts.push_back({v[i], v[i + 1]});
      if (s.kind == 'q') {
        roundedPolygon(cr, pts, v[0]);
      } else {
        for (size_t i = 0; i < pts.size(); ++i)
          i ? cairo_line_to(cr, pts[i].x, pts[i].y) : cairo_move_to(cr, pts[i].x, pts[i].y);
        if (s.kind == 'p') cairo_close_path(cr);
      }
      break;
    }
    case 's': star(cr, v[0], v[1], v[2], v[3], 0.35, static_cast<int>(v[4])); break;
    case 'h': heart(cr, v[0], v[1], v[2]); break;
    case 'a':
      cairo_arc(cr, v[0], v[1], v[2], deg(v[3]), deg(v[4]));
      cairo_close_path(cr);
      break;
    default: throw std::runtime_error(std::string("outline shape kind ") + s.kind);
  }
}

bool isClosed(const outline::Shape& s) { return s.kind != 'l'; }

/// Scales the 100-unit box into w x w with a margin for the lines.
void fitBox(cairo_t* cr, double w) {
  const double k = w * 0.92 / 100;
  cairo_translate(cr, w * 0.04, w * 0.04);
  cairo_scale(cr, k, k);
}

/// The lines: each closed shape first clears what lies under it, so it covers the lines of
/// the shapes behind it, as a drawn picture would.
void drawLines(cairo_t* cr, double w, const outline::Drawing& d, double lineAt531) {
  cairo_save(cr);
  fitBox(cr, w);
  const double lw = lineAt531 * (100 / (531 * 0.92));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, lw);
  for (const auto& s : d.shapes) {
    shapePath(cr, s);
    if (s.kind == 'd') {
      setColor(cr, pal::kInk);
      cairo_fill(cr);
      continue;
    }
    if (isClosed(s)) {
      cairo_save(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_fill_preserve(cr);
      cairo_restore(cr);
    }
    setColor(cr, pal::kInk);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void drawMask(cairo_t* cr, double w, const outline::Drawing& d) {
  fitBox(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, kLine * (100 / (531 * 0.92)));
  setColor(cr, pal::kWhite);
  for (const auto& s : d.shapes) {
    if (!isClosed(s)) continue;
    shapePath(cr, s);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
}

/// The tile: the picture lightly coloured in, with its lines a little thicker to read small.
void drawThumb(cairo_t* cr, double w, const outline::Drawing& d, int index) {
  cairo_save(cr);
  fitBox(cr, w);
  int i = index;
  for (const auto& s : d.shapes) {
    if (!isClosed(s) || s.kind == 'd') continue;
    shapePath(cr, s);
    setColor(cr, lighter(pal::kFestive[static_cast<size_t>(i++ % 6)], 0.35));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The lines clear what lies under each shape: drawn apart, then laid over the colours.
  cairo_push_group(cr);
  drawLines(cr, w, d, kLine * 2.2);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void writeSet(Output& out, const std::string& set, const std::vector<outline::Drawing>& drawings, size_t from,
              size_t to) {
  for (size_t i = from; i < to && i < drawings.size(); ++i) {
    const std::string n = std::to_string(i + 1) + ".png";
    const outline::Drawing& d = drawings[i];
    out.png(kOutline + set + "/actual/" + n, 531, 531, [&d](cairo_t* cr, double w, double) { drawLines(cr, w, d, kLine); });
    out.png(kOutline + set + "/mask/" + n, 531, 531, [&d](cairo_t* cr, double w, double) { drawMask(cr, w, d); });
    out.png(kOutline + set + "/thumb/" + n, 116, 116,
            [&d, i](cairo_t* cr, double w, double) { drawThumb(cr, w, d, static_cast<int>(i)); });
  }
}

}  // namespace

// The generic set in two halves, so that two workers share it.
void genOutlinesGenericA(Output& out) {
  if (outline::genericDrawings().size() != 64) throw std::runtime_error("outline: the generic set needs 64 pictures");
  writeSet(out, "generic", outline::genericDrawings(), 0, 32);
}

void genOutlinesGenericB(Output& out) { writeSet(out, "generic", outline::genericDrawings(), 32, 64); }

void genOutlinesChristmas(Output& out) {
  if (outline::christmasDrawings().size() != 16) throw std::runtime_error("outline: the christmas set needs 16 pictures");
  writeSet(out, "christmas", outline::christmasDrawings(), 0, 16);
}

}  // namespace artgen
