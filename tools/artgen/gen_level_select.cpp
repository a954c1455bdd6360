// SPDX-License-Identifier: MIT
// Level selection pieces: the level tile card, the best-time ribbon, the arrows and home.
#include <cmath>

#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

using namespace kit;

namespace {

// The level's own 170 x 140 picture is drawn by code centred on this card, so the
// window in the middle stays plain and exactly that size.
void drawTileCard(cairo_t* cr, double w, double h) {
  // Card and window share the image centre, where the picture is drawn.
  const Rect card{3, h / 2 - 83, w - 6, 166};
  const Rect win{(w - 170) / 2, (h - 140) / 2, 170, 140};
  softShadow(
      cr, [&](cairo_t* c) { roundedRect(c, card.x, card.y, card.w, card.h, 26); }, 0, 3, 2.5, pal::kInk, 0.45);
  roundedRect(cr, card.x, card.y, card.w, card.h, 26);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRect(cr, card.x + 4, card.y + 4, card.w - 8, card.h - 8, 22);
  fillVertical(cr, card.y, card.y + card.h, lighter(pal::kSun, 0.15), pal::kSunDeep);
  // Little light dots around the border, like a marquee.
  for (int i = 0; i < 4; ++i) {
    const double x = (i % 2) ? card.x + card.w - 10 : card.x + 10, y = (i < 2) ? card.y + 10 : card.y + card.h - 10;
    circle(cr, x, y, 2.6);
    setColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
  }
  roundedRect(cr, win.x, win.y, win.w, win.h, 14);
  fillVertical(cr, win.y, win.y + win.h, pal::kCream, lighter(pal::kSkyBottom, 0.3));
  // Inner shadow along the top of the window: the picture sits inside a frame.
  Saved keep(cr);
  roundedRect(cr, win.x, win.y, win.w, win.h, 14);
  cairo_clip(cr);
  softShadow(
      cr,
      [&](cairo_t* c) {
        cairo_rectangle(c, win.x - 30, win.y - 30, win.w + 60, win.h + 60);
        roundedRect(c, win.x, win.y + 2.5, win.w, win.h, 14);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
      },
      0, 1.5, 2.5, pal::kWoodDeep, 0.5);
}

// A ribbon turned like the time written on it (-5 degrees), with folded tails.
void drawTimeRibbon(cairo_t* cr, double w, double h) {
  Saved keep(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, deg(-5));
  const double bw = 150, bh = 33;
  for (int side : {-1, 1}) {
    const double x0 = side * (bw / 2 - 12), x1 = side * (bw / 2 + 20);
    roundedPolygon(cr, {{x0, -bh / 2 + 6}, {x1, -bh / 2 + 6}, {x1 - side * 8, 4 + 6}, {x1, bh / 2 + 6}, {x0, bh / 2 + 6}},
                   3);
    setColor(cr, darker(pal::kCoral, 0.1));
    cairo_fill(cr);
    polygon(cr, {{side * (bw / 2 - 12), bh / 2}, {side * (bw / 2), bh / 2 + 6}, {side * (bw / 2 - 12), bh / 2 + 6}});
    setColor(cr, darker(pal::kCoral, 0.45));
    cairo_fill(cr);
  }
  softShadow(
      cr, [&](cairo_t* c) { roundedRect(c, -bw / 2, -bh / 2, bw, bh, 10); }, 0, 2, 2, pal::kInk, 0.35);
  roundedRect(cr, -bw / 2, -bh / 2, bw, bh, 10);
  setColor(cr, pal::kCoral);
  cairo_fill(cr);
  roundedRect(cr, -bw / 2 + 4, -bh / 2 + 4, bw - 8, bh - 8, 7);
  fillVertical(cr, -bh / 2, bh / 2, pal::kWhite, pal::kCream);
  for (int side : {-1, 1}) {
    star(cr, side * (bw / 2 - 13), 0, 8, 3.6, 1, 5, -90);
    setColor(cr, pal::kSunDeep);
    cairo_fill(cr);
  }
}

void drawArrow(cairo_t* cr, double w, double h) {
  // Chunky: the arrow is the whole button. The white rim is stroked outside the shape.
  const double cy = h / 2 - 1.5, half = h * 0.4, shaft = h * 0.19;
  const std::vector<Pt> shape = {{6, cy - shaft}, {w * 0.47, cy - shaft}, {w * 0.47, cy - half}, {w - 5, cy},
                                 {w * 0.47, cy + half}, {w * 0.47, cy + shaft}, {6, cy + shaft}};
  auto outline = [&](cairo_t* c) {
    roundedPolygon(c, shape, 4);
    cairo_set_line_width(c, 7);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(c);
  };
  softShadow(cr, outline, 0, 3, 2.5, pal::kInk, 0.45);
  cairo_new_path(cr);
  outline(cr);
  setColor(cr, pal::kWhite);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  roundedPolygon(cr, shape, 4);
  fillVertical(cr, cy - half, cy + half, lighter(pal::kOrange, 0.25), darker(pal::kOrange, 0.1));
  // Gloss on the upper half of the arrow.
  Saved keep(cr);
  roundedPolygon(cr, shape, 4);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, cy - 2);
  setColor(cr, pal::kWhite, 0.22);
  cairo_fill(cr);
}

}  // namespace

void genLevelSelect(Output& out) {
  out.png(kImg + "other/thumb.png", 204, 176, drawTileCard);
  out.png(kImg + "other/timer_displaybg.png", 201, 53, drawTimeRibbon);
  out.png(kImg + "other/next.png", 60, 70, drawArrow);
  // The home button of the menus' screens, a rounded-square twin of the puzzle's home.
  out.png(kMagic + "other/bgcancel.png", 95, 85, [](cairo_t* cr, double w, double h) {
    iconButton(cr, w, h, pal::kCoral, Glyph::House, Paint{}, false, 0.66);
  });
  // Its close twin: editors and the piano close back to the picture, not home.
  out.png(kMagic + "other/closebtn.png", 95, 85, [](cairo_t* cr, double w, double h) {
    iconButton(cr, w, h, pal::kCoral, Glyph::Cross, Paint{}, false, 0.5);
  });
}

}  // namespace artgen
