// SPDX-License-Identifier: MIT
// Parents page: a calm backdrop, two built-in promotions and the four labelled buttons.
#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/promo_art.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/tangram_figures.h"

namespace artgen {

using namespace kit;

namespace {

// The play settings' switches, in points (the page lays them out at this size).
constexpr int kSettingW = 247, kSettingH = 42;

// The grown-ups' corner is quieter than the children's screens: soft teal, big blurry
// circles and a few faint pieces, with a light shelf under the bottom row of buttons.
void drawBackdrop(cairo_t* cr, double w, double h) {
  skyGradient(cr, w, h, lighter(pal::kMint, 0.35), lighter(pal::kTeal, 0.25));
  Rng rng(21);
  for (int i = 0; i < 16; ++i) {
    circle(cr, rng.range(0, w), rng.range(0, h), rng.range(40, 130));
    setColor(cr, pal::kWhite, rng.range(0.08, 0.2));
    cairo_fill(cr);
  }
  const PieceKind kinds[] = {PieceKind::SmallTriangle, PieceKind::Square, PieceKind::Parallelogram,
                             PieceKind::MediumTriangle, PieceKind::BigTriangle};
  cairo_push_group(cr);
  for (int i = 0; i < 14; ++i)
    drawPiece(cr, kinds[i % 5], rng.range(0, w), rng.range(0, h * 0.8), rng.range(14, 26), rng.range(0, 360),
              pal::kWhite, false);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.3);
  roundedRect(cr, kSafeX0 - 400, 640, 1024 + 800, 200, 60);
  setColor(cr, pal::kWhite, 0.35);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 640, w, 3);
  setColor(cr, pal::kWhite, 0.6);
  cairo_fill(cr);
}

}  // namespace

void genParentsBackground(Output& out) {
  out.png(kImg + "more/moreapp_bg.png", kWideW, kScreenH, drawBackdrop);
}

void genParentsButtons(Output& out) {
  // The same apps, in the same order, as the cross-promotion page and the settings' links.
  const std::vector<OtherApp> apps = promotedApps(out.options().source / "settings.json");
  for (int i = 0; i < 2; ++i) {
    const OtherApp app = apps[static_cast<size_t>(i)];
    out.png(kImg + "more/more_blockspace" + std::to_string(i + 1) + ".png", 458, 508,
            [app](cairo_t* cr, double w, double h) { drawPromoCard(cr, w, h, app); });
  }
  struct Btn {
    const char* file;
    const char* label;
    Rgb base;
    Glyph glyph;
    bool setting = false;  // the play settings: a block of compact switches along the top
  };
  // Each button names what a tap does: "Music Off" is shown while the music plays.
  const Btn buttons[] = {
      {"more_rateapp.png", "Rate App", pal::kOrange, Glyph::Star},
      {"more_contest.png", "Contest", pal::kPurple, Glyph::Trophy},
      {"more_onmusic.png", "Music On", pal::kTeal, Glyph::Note},
      {"more_offmusic.png", "Music Off", pal::kCoral, Glyph::NoteOff},
      {"more_print.png", "Print a puzzle", pal::kBlue, Glyph::Picture},
      {"more_patterns_on.png", "Patterns On", pal::kPurple, Glyph::Check, true},
      {"more_patterns_off.png", "Patterns Off", pal::kCoral, Glyph::Cross, true},
      {"more_calm_on.png", "Calm On", pal::kTeal, Glyph::Check, true},
      {"more_calm_off.png", "Calm Off", pal::kCoral, Glyph::Cross, true},
      {"more_tap_on.png", "Tap to place On", pal::kBlue, Glyph::Check, true},
      {"more_tap_off.png", "Tap to place Off", pal::kCoral, Glyph::Cross, true},
      {"more_names_on.png", "Piece names On", pal::kOrange, Glyph::Check, true},
      {"more_names_off.png", "Piece names Off", pal::kCoral, Glyph::Cross, true},
  };
  for (const Btn& b : buttons) {
    const int w = b.setting ? kSettingW : 247, h = b.setting ? kSettingH : 75;
    out.png(kImg + "more/" + b.file, w, h, [b](cairo_t* cr, double ww, double hh) {
      Paint p;
      p.accent = pal::kSun;
      labelButton(cr, ww, hh, b.base, b.glyph, p, b.label);
    });
  }
}

}  // namespace artgen
