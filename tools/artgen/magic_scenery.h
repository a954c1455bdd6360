// SPDX-License-Identifier: MIT
// Props of the Magic backgrounds: trees, houses, fish, sweets, fences, stars and leaves,
// flat fills only so that full-screen scenes stay cheap to draw.
#pragma once

#include <cairo.h>

#include "tools/artgen/draw_kit.h"

namespace artgen::magicart {

inline constexpr double kSceneW = 1366, kSceneH = 768;

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double a = 1);
void pine(cairo_t* cr, double x, double base, double s, Rgb c, bool snow);
void house(cairo_t* cr, double x, double base, double s, Rgb wall, Rgb roof, bool lit);
void starsField(cairo_t* cr, kit::Rng& rng, int count, double maxY);
void bubbles(cairo_t* cr, kit::Rng& rng, int count);
void seaweed(cairo_t* cr, double x, double base, double h, Rgb c);
void fish(cairo_t* cr, double x, double y, double s, Rgb c, bool left);
void lollipop(cairo_t* cr, double x, double base, double s, Rgb c);
void cactus(cairo_t* cr, double x, double base, double s);
void leaf(cairo_t* cr, double x, double y, double s, double rot, Rgb c);
void fence(cairo_t* cr, double y, Rgb c);
void meadowFlowers(cairo_t* cr, kit::Rng& rng, double y0, double y1, int count);

}  // namespace artgen::magicart
