// SPDX-License-Identifier: MIT
// The images of the twelve Magic particle effects, one generator per pack.
#pragma once

#include <cairo.h>

#include "tools/artgen/art.h"
#include "tools/artgen/palette.h"

namespace artgen {

void genParticlesPack1(Output& out);
void genParticlesPack2(Output& out);
void genParticlesPack3(Output& out);

namespace particle {

/// The colours that make a pack's effects its own (dogs: sunny, cats: rosy, farm: meadow).
struct PackTint {
  Rgb lights[3];     // light orbs
  Rgb confetti[5];   // coloured fairy stars
  Rgb carried;       // what the wind carries (leaf, petal, straw)
  Rgb carriedDeep;
  int carriedKind;   // 1 leaf, 2 petal, 3 straw
  Rgb water;         // pond rings and rain
};
const PackTint& tintOf(int pack);

// Each draws into a w x h box at (0, 0); the particle's own colour tints most of them,
// so those are drawn white or light grey.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
void windWisp(cairo_t* cr, double w, double h, const PackTint& t, int seed);
void snowflake(cairo_t* cr, double w, double h, int seed);
void lightOrb(cairo_t* cr, double w, double h, Rgb c, int style);
void paintSplat(cairo_t* cr, double w, double h, int seed);
void paintDroplets(cairo_t* cr, double w, double h, int seed);
void trail(cairo_t* cr, double w, double h, double headFraction);  // bright head at the top, fading tail
void glitter(cairo_t* cr, double w, double h, int seed, int count);
void sparkDot(cairo_t* cr, double w, double h);
void sparkBurst(cairo_t* cr, double w, double h, int seed);
void smokePuff(cairo_t* cr, double w, double h, int seed, Rgb top, Rgb bottom, double alpha);
void pondRing(cairo_t* cr, double w, double h, Rgb c);
void twinkle(cairo_t* cr, double w, double h);
void soapBubble(cairo_t* cr, double w, double h, const PackTint& t);
void rainStreaks(cairo_t* cr, double w, double h, int seed, Rgb c);
void waterSplash(cairo_t* cr, double w, double h, Rgb c);
void starField(cairo_t* cr, double w, double h, int seed, int small, int big);
void starCloud(cairo_t* cr, double w, double h, int seed);
void colouredStars(cairo_t* cr, double w, double h, const PackTint& t, int seed);
void flare(cairo_t* cr, double w, double h);
void fireball(cairo_t* cr, double w, double h, bool bright, int seed);

}  // namespace particle
}  // namespace artgen
