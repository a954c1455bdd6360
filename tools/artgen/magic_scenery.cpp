// SPDX-License-Identifier: MIT
#include "tools/artgen/magic_scenery.h"

#include <cmath>

#include "tools/artgen/scenery.h"

namespace artgen::magicart {

using namespace kit;

namespace {
constexpr double W = kSceneW, H = kSceneH;
}  // namespace

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double a) {
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, c, a);
  cairo_fill(cr);
}

void pine(cairo_t* cr, double x, double base, double s, Rgb c, bool snow) {
  fillRect(cr, x - 6 * s, base - 18 * s, 12 * s, 18 * s, pal::kWoodDeep);
  for (int i = 0; i < 3; ++i) {
    const double top = base - 18 * s - (40 + 34 * i) * s, half = (46 - 10 * i) * s, y0 = base - 18 * s - 30 * i * s;
    roundedPolygon(cr, {{x, top}, {x + half, y0}, {x - half, y0}}, 4 * s);
    setColor(cr, c);
    cairo_fill(cr);
    if (snow) {
      roundedPolygon(cr, {{x, top}, {x + half * 0.45, top + (y0 - top) * 0.45}, {x - half * 0.45, top + (y0 - top) * 0.45}}, 3 * s);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
    }
  }
}

void house(cairo_t* cr, double x, double base, double s, Rgb wall, Rgb roof, bool lit) {
  fillRect(cr, x - 40 * s, base - 60 * s, 80 * s, 60 * s, wall);
  roundedPolygon(cr, {{x - 52 * s, base - 58 * s}, {x, base - 100 * s}, {x + 52 * s, base - 58 * s}}, 5 * s);
  setColor(cr, roof);
  cairo_fill(cr);
  roundedRect(cr, x - 26 * s, base - 46 * s, 20 * s, 20 * s, 3 * s);
  roundedRect(cr, x + 6 * s, base - 46 * s, 20 * s, 20 * s, 3 * s);
  setColor(cr, lit ? pal::kSun : pal::kSkyBottom);
  cairo_fill(cr);
}

void starsField(cairo_t* cr, Rng& rng, int count, double maxY) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, maxY), s = rng.range(5, 14);
    if (i % 4 == 0) sparkle(cr, x, y, s * 1.6);
    else star(cr, x, y, s * 0.6, s * 0.28, 0.3);
    setColor(cr, i % 3 ? pal::kWhite : pal::kSun, rng.range(0.6, 1));
    cairo_fill(cr);
  }
}

void bubbles(cairo_t* cr, Rng& rng, int count) {
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < count; ++i) {
    const double x = i % 2 ? rng.range(0, 330) : rng.range(W - 330, W), y = rng.range(40, H - 160), r = rng.range(6, 22);
    circle(cr, x, y, r);
    setColor(cr, pal::kWhite, 0.7);
    cairo_stroke(cr);
    circle(cr, x - r * 0.35, y - r * 0.35, r * 0.22);
    setColor(cr, pal::kWhite, 0.9);
    cairo_fill(cr);
  }
}

void seaweed(cairo_t* cr, double x, double base, double h, Rgb c) {
  cairo_move_to(cr, x, base);
  for (int i = 1; i <= 8; ++i) cairo_line_to(cr, x + std::sin(i * 1.3) * 18, base - h * i / 8);
  cairo_set_line_width(cr, 16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, c);
  cairo_stroke(cr);
}

void fish(cairo_t* cr, double x, double y, double s, Rgb c, bool left) {
  Saved keep(cr);
  cairo_translate(cr, x, y);
  if (left) cairo_scale(cr, -1, 1);
  ellipse(cr, 0, 0, 34 * s, 20 * s);
  setColor(cr, c);
  cairo_fill(cr);
  polygon(cr, {{-28 * s, 0}, {-54 * s, -18 * s}, {-54 * s, 18 * s}});
  setColor(cr, darker(c, 0.15));
  cairo_fill(cr);
  circle(cr, 16 * s, -5 * s, 5 * s);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  circle(cr, 17 * s, -5 * s, 2.5 * s);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
}

void lollipop(cairo_t* cr, double x, double base, double s, Rgb c) {
  fillRect(cr, x - 5 * s, base - 170 * s, 10 * s, 170 * s, pal::kWhite);
  circle(cr, x, base - 200 * s, 52 * s);
  setColor(cr, c);
  cairo_fill(cr);
  // A white swirl winding out from the middle.
  cairo_new_path(cr);
  for (int i = 0; i <= 120; ++i) {
    const double t = i / 120.0 * 5.6 * kPi, r = 46 * s * t / (5.6 * kPi);
    cairo_line_to(cr, x + r * std::cos(t), base - 200 * s + r * std::sin(t));
  }
  cairo_set_line_width(cr, 9 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, pal::kWhite, 0.85);
  cairo_stroke(cr);
}

void cactus(cairo_t* cr, double x, double base, double s) {
  setColor(cr, pal::kGrassDeep);
  roundedRect(cr, x - 18 * s, base - 150 * s, 36 * s, 150 * s, 18 * s);
  cairo_fill(cr);
  roundedRect(cr, x - 52 * s, base - 110 * s, 22 * s, 60 * s, 11 * s);
  roundedRect(cr, x + 30 * s, base - 125 * s, 22 * s, 55 * s, 11 * s);
  roundedRect(cr, x - 52 * s, base - 62 * s, 40 * s, 18 * s, 9 * s);
  roundedRect(cr, x + 12 * s, base - 82 * s, 40 * s, 18 * s, 9 * s);
  cairo_fill(cr);
}

void leaf(cairo_t* cr, double x, double y, double s, double rot, Rgb c) {
  Saved keep(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, deg(rot));
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 40 * s, -50 * s, 120 * s, -30 * s, 160 * s, 0);
  cairo_curve_to(cr, 120 * s, 30 * s, 40 * s, 50 * s, 0, 0);
  setColor(cr, c);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 150 * s, 0);
  cairo_set_line_width(cr, 4 * s);
  setColor(cr, darker(c, 0.25));
  cairo_stroke(cr);
}

void fence(cairo_t* cr, double y, Rgb c) {
  for (double x = 10; x < W; x += 46) {
    roundedPolygon(cr, {{x, y + 90}, {x, y}, {x + 15, y - 16}, {x + 30, y}, {x + 30, y + 90}}, 3);
    setColor(cr, c);
    cairo_fill(cr);
  }
  fillRect(cr, 0, y + 18, W, 12, darker(c, 0.1));
  fillRect(cr, 0, y + 58, W, 12, darker(c, 0.1));
}

void meadowFlowers(cairo_t* cr, Rng& rng, double y0, double y1, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = i % 2 ? rng.range(10, 360) : rng.range(W - 360, W - 10);
    flower(cr, x, rng.range(y0, y1), rng.range(10, 18), pal::kFestive[i % 6]);
  }
}

}  // namespace artgen::magicart
