// SPDX-License-Identifier: MIT
// The desktop icon: the mascot cat on a sunny rounded tile, at every hicolor size.
#include <algorithm>
#include <string>

#include "tools/artgen/draw_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/tangram_figures.h"

namespace artgen {

using namespace kit;

namespace {

void drawIcon(cairo_t* cr, double w, double h) {
  const double m = w / 16.0 > 2 ? w * 0.04 : 0;  // room for the tile's shadow at larger sizes
  const double s = w - 2 * m, r = s * 0.23;
  if (m > 0)
    softShadow(
        cr, [&](cairo_t* c) { roundedRect(c, m, m * 0.6, s, s, r); }, 0, m * 0.4, m * 0.4, pal::kInk, 0.4);
  roundedRect(cr, m, m * 0.6, s, s, r);
  fillVertical(cr, m, m + s, lighter(pal::kSun, 0.25), pal::kSunDeep, true);
  Saved keep(cr);
  cairo_clip(cr);
  if (w >= 48) sunburst(cr, w / 2, h * 0.55, w * 0.8, 16, pal::kWhite, 0.35, 0);
  // Small sizes keep only the silhouette: wider gaps would turn into noise.
  FigureStyle fs;
  fs.gap = std::max(0.6, w / 96.0);
  fs.rounding = std::max(0.4, w / 128.0);
  fs.shadow = w >= 32;
  fs.rim = w >= 32 ? w / 110.0 : 0;
  Figure cat = catFigure();
  if (w < 32) cat.hasFace = false;
  drawFigure(cr, cat, w / 2 - s * 0.02, m * 0.6 + s * 0.53, s * 0.112, 0, fs);
  (void)h;
}

}  // namespace

void genAppIcons(Output& out) {
  for (int n : {16, 32, 48, 64, 128, 256, 512}) {
    const std::string size = std::to_string(n) + "x" + std::to_string(n);
    out.pngPixels("packaging/icons/hicolor/" + size + "/apps/orvel.png", n, n, drawIcon);
  }
}

}  // namespace artgen
