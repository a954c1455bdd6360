// SPDX-License-Identifier: MIT
// Parents page: a calm backdrop, two built-in promotions and the four labelled buttons.
#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/promo_art.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/tangram_figures.h"
#include "tools/artgen/text_kit.h"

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

// A play setting as a parent reads any settings switch: its name on a pill of the setting's
// colour and a toggle that shows the state it is in (knob right on green = on). The page
// shows the "off" picture while the setting is off; a tap turns it on and swaps the picture.
void drawSettingSwitch(cairo_t* cr, double w, double h, Rgb base, const std::string& label, bool on) {
  const double pad = h * 0.05;
  const Rect box{pad, pad, w - 2 * pad, h - pad - h * 0.09};
  const Rect face = candy(cr, box, box.h / 2, base);
  const double th = face.h * 0.78, tw = th * 1.85;
  const double tx = face.x + face.w - tw - face.h * 0.18, ty = face.cy() - th / 2;
  roundedRect(cr, tx, ty, tw, th, th / 2);
  setColor(cr, on ? pal::kGrassDeep : darker(base, 0.35));
  cairo_fill_preserve(cr);
  setColor(cr, pal::kWhite, 0.9);
  cairo_set_line_width(cr, th * 0.08);
  cairo_stroke(cr);
  const double kr = th * 0.38, kx = on ? tx + tw - th / 2 : tx + th / 2;
  circle(cr, kx, face.cy() + th * 0.04, kr);
  setColor(cr, pal::kInk, 0.25);
  cairo_fill(cr);
  circle(cr, kx, face.cy(), kr);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  TextStyle st;
  st.size = face.h * 0.62;
  st.fill = pal::kWhite;
  st.outline = darker(base, 0.4);
  st.outlineWidth = face.h * 0.05;
  const double left = face.x + face.h * 0.35, right = tx - face.h * 0.2;
  drawTextFit(cr, label, (left + right) / 2, face.cy(), right - left, face.h * 0.8, st);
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
  };
  // Each button names what a tap does: "Music Off" is shown while the music plays.
  const Btn buttons[] = {
      {"more_rateapp.png", "Rate App", pal::kOrange, Glyph::Star},
      {"more_contest.png", "Contest", pal::kPurple, Glyph::Trophy},
      {"more_onmusic.png", "Music On", pal::kTeal, Glyph::Note},
      {"more_offmusic.png", "Music Off", pal::kCoral, Glyph::NoteOff},
      {"more_print.png", "Print a puzzle", pal::kBlue, Glyph::Picture},
  };
  for (const Btn& b : buttons) {
    out.png(kImg + "more/" + b.file, 247, 75, [b](cairo_t* cr, double ww, double hh) {
      Paint p;
      p.accent = pal::kSun;
      labelButton(cr, ww, hh, b.base, b.glyph, p, b.label);
    });
  }
  // The play settings: a block of compact switches along the top. "_on" is the picture shown
  // while the setting is off (a tap turns it on), so it draws the switch in its off state.
  struct Setting {
    const char* name;
    const char* label;
    Rgb base;
  };
  const Setting settings[] = {
      {"patterns", "Patterns", pal::kPurple},
      {"calm", "Calm", pal::kTeal},
      {"tap", "Tap to place", pal::kBlue},
      {"names", "Piece names", pal::kOrange},
  };
  for (const Setting& st : settings)
    for (const bool on : {false, true}) {
      const std::string file = std::string("more_") + st.name + (on ? "_off.png" : "_on.png");
      out.png(kImg + "more/" + file, kSettingW, kSettingH, [st, on](cairo_t* cr, double ww, double hh) {
        drawSettingSwitch(cr, ww, hh, st.base, st.label, on);
      });
    }
}

}  // namespace artgen
