// SPDX-License-Identifier: MIT
// Cross-promotion page: the festive backdrop with two "all our apps" panels, and two banners.
#include <cmath>

#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/promo_art.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

using namespace kit;

namespace {

// Layout shared with the page's code (canvas points of the 1024-wide page): the two
// banners are centred at x 279 and 745, y 290 (446 x 379); the two invisible tap areas
// (446 x 208) at the same x, y 612. The backdrop paints the "all our apps" panels there.
constexpr double kColX[2] = {279, 745};
constexpr double kPanelY = 612, kPanelW = 446, kPanelH = 208;

void appTile(cairo_t* cr, double cx, double cy, double s, int i) {
  const Rgb colors[] = {pal::kCoral, pal::kSun, pal::kTeal, pal::kBlue, pal::kPurple, pal::kPink};
  const Glyph glyphs[] = {Glyph::Star, Glyph::Note, Glyph::Camera, Glyph::Play, Glyph::Wand, Glyph::House};
  softShadow(
      cr, [&](cairo_t* c) { roundedRect(c, cx - s / 2, cy - s / 2, s, s, s * 0.26); }, 0, s * 0.06, s * 0.05,
      pal::kInk, 0.35);
  roundedRect(cr, cx - s / 2, cy - s / 2, s, s, s * 0.26);
  fillVertical(cr, cy - s / 2, cy + s / 2, lighter(colors[i % 6], 0.25), colors[i % 6]);
  Paint p;
  p.detail = colors[i % 6];
  p.accent = pal::kSun;
  drawGlyph(cr, glyphs[i % 6], cx, cy, s * 0.58, p);
}

void allAppsPanel(cairo_t* cr, double cx, double cy, Rgb base, int firstTile) {
  const Rect box{cx - kPanelW / 2 + 6, cy - kPanelH / 2 + 4, kPanelW - 12, kPanelH - 18};
  const Rect face = candy(cr, box, 34, base);
  // A grid of app tiles and a big arrow: "there are more apps over there".
  const double ar = face.h * 0.36;
  const double ax = face.x + face.w - ar - face.w * 0.06;
  const double s = face.h * 0.38, gap = s * 0.2;
  const double gridW = 3 * s + 2 * gap, gridLeft = face.x + (ax - ar - face.x - gridW) / 2;
  const double gx = gridLeft + s / 2, gy = face.cy() - (s + gap) / 2;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      appTile(cr, gx + col * (s + gap), gy + row * (s + gap), s, firstTile + row * 3 + col);
  circle(cr, ax, face.cy(), ar);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  Paint p;
  p.main = base;
  drawGlyph(cr, Glyph::Arrow, ax + ar * 0.04, face.cy(), ar * 1.25, p);
}

void drawBackdrop(cairo_t* cr, double w, double h) {
  skyGradient(cr, w, h, darker(pal::kNavy, 0.1), pal::kPurple);
  sunburst(cr, w / 2, 290, w * 0.75, 28, pal::kWhite, 0.1, 3);
  Rng rng(5);
  for (int i = 0; i < 60; ++i) {
    const double x = rng.range(0, w), y = rng.range(0, h);
    if (rng.next() < 0.5) {
      sparkle(cr, x, y, rng.range(8, 18));
    } else {
      circle(cr, x, y, rng.range(1.5, 3.5));
    }
    setColor(cr, pal::kWhite, rng.range(0.35, 0.8));
    cairo_fill(cr);
  }
  confetti(cr, rng, 0, 0, w, h, 50, 14, 0.6);
  // A soft stage under the panels.
  roundedRect(cr, kSafeX0 + 20, kPanelY - kPanelH / 2 - 22, 984, kPanelH + 44, 50);
  setColor(cr, pal::kInk, 0.22);
  cairo_fill(cr);
  allAppsPanel(cr, kSafeX0 + kColX[0], kPanelY, pal::kTeal, 0);
  allAppsPanel(cr, kSafeX0 + kColX[1], kPanelY, pal::kOrange, 3);
}

}  // namespace

void genCrossPromoBackground(Output& out) {
  out.png(kImg + "crosspromo/crosspromobg.png", kWideW, kScreenH, drawBackdrop);
}

void genCrossPromoBanners(Output& out) {
  // The same apps, in the same order, as the store links of the settings.
  const std::vector<OtherApp> apps = promotedApps(out.options().source / "settings.json");
  for (int i = 0; i < 2; ++i) {
    const OtherApp app = apps[static_cast<size_t>(i)];
    out.png(kImg + "crosspromo/promobanner" + std::to_string(i + 1) + ".png", 446, 379,
            [app](cairo_t* cr, double w, double h) { drawPromoCard(cr, w, h, app); });
  }
}

}  // namespace artgen
