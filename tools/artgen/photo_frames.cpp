// SPDX-License-Identifier: MIT
// The twenty decorative photo frames, one design drawn at the small, medium and large sizes.
#include "tools/artgen/photo_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/artgen/draw_kit.h"
#include "tools/artgen/pictograms.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/tangram_figures.h"

namespace artgen::kit {

namespace {

// Every frame is designed 728 points high and as wide as the picture's shape asks (907 for
// the 4:3 screen), then scaled down evenly: the three sizes always match, and a frame for a
// wider screen is drawn wider, never stretched, so its stars and hearts stay round.
constexpr double kH = 728;
constexpr double kWinShare = 610.0 / 907;   // the window's share of the width
constexpr double kWinH = 456;               // a little inside the photo, so no gap shows
constexpr double kOuter = 8, kOuterR = 64, kWinR = 34;
constexpr double kSpotPitch = 125;          // motifs along the top and bottom bands

enum class Pattern { Plain, Dots, Stripes, Checks, Rainbow, Wood, Zigzag, Waves };
enum class Motif { Star, Heart, Flower, None, Bubble, Cloud, Confetti, Nail, Paw, Fish, Note, Piece, Leaf, Snow, Balloon, Sparkle };

struct Theme {
  Rgb base, second;
  Pattern pattern;
  Motif motif;
  Rgb motifColor;
};

const Theme kThemes[kFrameCount] = {
    {pal::kNavy, pal::kBlue, Pattern::Plain, Motif::Star, pal::kSun},
    {pal::kPink, pal::kWhite, Pattern::Dots, Motif::Heart, pal::kCoral},
    {pal::kGrass, pal::kGrassDeep, Pattern::Waves, Motif::Flower, pal::kPink},
    {pal::kOrange, pal::kWhite, Pattern::Dots, Motif::None, pal::kWhite},
    {pal::kPink, pal::kWhite, Pattern::Stripes, Motif::None, pal::kWhite},
    {pal::kCoral, pal::kSun, Pattern::Rainbow, Motif::Cloud, pal::kWhite},
    {pal::kTeal, pal::kMint, Pattern::Plain, Motif::Bubble, pal::kWhite},
    {pal::kSkyTop, pal::kWhite, Pattern::Plain, Motif::Cloud, pal::kWhite},
    {pal::kCream, pal::kWhite, Pattern::Plain, Motif::Confetti, pal::kCoral},
    {pal::kWood, pal::kWoodDeep, Pattern::Wood, Motif::Nail, pal::kSunDeep},
    {pal::kPeach, pal::kWhite, Pattern::Dots, Motif::Paw, pal::kWoodDeep},
    {pal::kBlue, pal::kSkyTop, Pattern::Waves, Motif::Fish, pal::kOrange},
    {pal::kPurple, pal::kLilac, Pattern::Plain, Motif::Note, pal::kWhite},
    {pal::kCream, pal::kSand, Pattern::Plain, Motif::Piece, pal::kBlue},
    {pal::kSunDeep, pal::kOrange, Pattern::Stripes, Motif::Leaf, pal::kCoral},
    {pal::kSkyBottom, pal::kWhite, Pattern::Plain, Motif::Snow, pal::kBlue},
    {pal::kCoral, pal::kWhite, Pattern::Checks, Motif::None, pal::kWhite},
    {pal::kMint, pal::kWhite, Pattern::Plain, Motif::Balloon, pal::kCoral},
    {pal::kSun, pal::kSunDeep, Pattern::Plain, Motif::Sparkle, pal::kWhite},
    {pal::kTeal, pal::kSun, Pattern::Zigzag, Motif::Star, pal::kWhite},
};

void outerPath(cairo_t* cr, double W) { roundedRect(cr, kOuter, kOuter, W - 2 * kOuter, kH - 2 * kOuter, kOuterR); }
void windowPath(cairo_t* cr, double W) {
  const double winW = W * kWinShare;
  roundedRect(cr, (W - winW) / 2, (kH - kWinH) / 2, winW, kWinH, kWinR);
}
void borderPath(cairo_t* cr, double W) {
  outerPath(cr, W);
  windowPath(cr, W);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void pattern(cairo_t* cr, const Theme& t, double W) {
  setColor(cr, t.second, 0.55);
  switch (t.pattern) {
    case Pattern::Plain: return;
    case Pattern::Dots:
      dotPattern(cr, W, kH, 58, 12, t.second, 0.6);
      return;
    case Pattern::Stripes:
      for (double x = -kH; x < W + kH; x += 70) {
        polygon(cr, {{x, 0}, {x + 34, 0}, {x + 34 + kH, kH}, {x + kH, kH}});
      }
      cairo_fill(cr);
      return;
    case Pattern::Checks:
      for (double x = 0; x < W; x += 64) cairo_rectangle(cr, x, 0, 32, kH);
      for (double y = 0; y < kH; y += 64) cairo_rectangle(cr, 0, y, W, 32);
      setColor(cr, t.second, 0.4);
      cairo_fill(cr);
      return;
    case Pattern::Rainbow: {
      const Rgb bands[] = {pal::kCoral, pal::kOrange, pal::kSun, pal::kGrass, pal::kBlue, pal::kPurple};
      for (int i = 0; i < 6; ++i) {
        const double inset = kOuter + i * 22;
        roundedRect(cr, inset, inset, W - 2 * inset, kH - 2 * inset, kOuterR - i * 5);
        setColor(cr, bands[i]);
        cairo_fill(cr);
      }
      return;
    }
    case Pattern::Wood:
      for (double y = 20; y < kH; y += 26) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= W; x += 40) cairo_line_to(cr, x, y + std::sin(x * 0.02 + y) * 5);
      }
      setColor(cr, t.second, 0.35);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      return;
    case Pattern::Zigzag:
      for (double y = 0; y < kH + 60; y += 60) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= W + 40; x += 40) cairo_line_to(cr, x, y + ((static_cast<int>(x / 40) % 2) ? 20 : 0));
      }
      setColor(cr, t.second, 0.8);
      cairo_set_line_width(cr, 12);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
      return;
    case Pattern::Waves:
      for (double y = 0; y < kH + 40; y += 46) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= W; x += 10) cairo_line_to(cr, x, y + std::sin(x * 0.05) * 9);
      }
      setColor(cr, t.second, 0.45);
      cairo_set_line_width(cr, 9);
      cairo_stroke(cr);
      return;
  }
}

void motif(cairo_t* cr, const Theme& t, Motif m, double x, double y, double s, int i) {
  const Rgb festive = pal::kFestive[i % 6];
  Paint p;
  p.main = t.motifColor;
  p.detail = t.base;
  switch (m) {
    case Motif::None: return;
    case Motif::Star: star(cr, x, y, s * 0.5, s * 0.23, s * 0.06, 5, -90 + (i % 3 - 1) * 12); setColor(cr, t.motifColor); cairo_fill(cr); return;
    case Motif::Heart: heart(cr, x, y, s * 0.9); setColor(cr, i % 2 ? t.motifColor : pal::kWhite); cairo_fill(cr); return;
    case Motif::Flower: flower(cr, x, y - s * 0.1, s * 0.5, festive); return;
    case Motif::Bubble:
      circle(cr, x, y, s * 0.36 * (0.7 + 0.3 * (i % 3)));
      setColor(cr, pal::kWhite, 0.3);
      cairo_fill_preserve(cr);
      setColor(cr, pal::kWhite, 0.9);
      cairo_set_line_width(cr, s * 0.06);
      cairo_stroke(cr);
      return;
    case Motif::Cloud: cloud(cr, x, y, s * 0.42); return;
    case Motif::Confetti: confettiBit(cr, i % 5, x, y, s * 0.5, i * 47.0, festive); return;
    case Motif::Nail:
      circle(cr, x, y, s * 0.14);
      fillRadial(cr, x - s * 0.04, y - s * 0.04, s * 0.2, lighter(t.motifColor, 0.5), t.motifColor);
      return;
    case Motif::Paw:
      ellipse(cr, x, y + s * 0.12, s * 0.22, s * 0.18);
      for (int k = 0; k < 4; ++k) circle(cr, x + (k - 1.5) * s * 0.17, y - s * 0.14 - (k % 3 ? s * 0.07 : 0), s * 0.08);
      setColor(cr, t.motifColor, 0.85);
      cairo_fill(cr);
      return;
    case Motif::Fish:
      ellipse(cr, x, y, s * 0.32, s * 0.2);
      polygon(cr, {{x - s * 0.24, y}, {x - s * 0.5, y - s * 0.2}, {x - s * 0.5, y + s * 0.2}});
      setColor(cr, festive);
      cairo_fill(cr);
      circle(cr, x + s * 0.15, y - s * 0.04, s * 0.05);
      setColor(cr, pal::kInk);
      cairo_fill(cr);
      return;
    case Motif::Note: drawGlyph(cr, Glyph::Note, x, y, s * 0.8, p); return;
    case Motif::Piece:
      drawPiece(cr, static_cast<PieceKind>(i % 5), x, y, s * (i % 5 == 2 ? 0.16 : 0.24), i * 45.0,
                pal::kPieces[i % 7], false);
      return;
    case Motif::Leaf:
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, deg(i * 40.0));
      ellipse(cr, 0, 0, s * 0.38, s * 0.18);
      setColor(cr, i % 2 ? t.motifColor : pal::kSun);
      cairo_fill(cr);
      cairo_move_to(cr, -s * 0.36, 0);
      cairo_line_to(cr, s * 0.36, 0);
      setColor(cr, darker(pal::kOrange, 0.3), 0.6);
      cairo_set_line_width(cr, s * 0.03);
      cairo_stroke(cr);
      cairo_restore(cr);
      return;
    case Motif::Snow:
      for (int k = 0; k < 3; ++k) {
        const double a = deg(k * 60.0);
        cairo_move_to(cr, x - std::cos(a) * s * 0.4, y - std::sin(a) * s * 0.4);
        cairo_line_to(cr, x + std::cos(a) * s * 0.4, y + std::sin(a) * s * 0.4);
      }
      setColor(cr, t.motifColor);
      cairo_set_line_width(cr, s * 0.08);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      return;
    case Motif::Balloon:
      cairo_move_to(cr, x, y + s * 0.3);
      cairo_curve_to(cr, x - s * 0.08, y + s * 0.42, x + s * 0.08, y + s * 0.5, x, y + s * 0.6);
      setColor(cr, pal::kInk, 0.5);
      cairo_set_line_width(cr, s * 0.03);
      cairo_stroke(cr);
      ellipse(cr, x, y, s * 0.26, s * 0.32);
      setColor(cr, festive);
      cairo_fill(cr);
      ellipse(cr, x - s * 0.09, y - s * 0.12, s * 0.06, s * 0.09);
      setColor(cr, pal::kWhite, 0.6);
      cairo_fill(cr);
      return;
    case Motif::Sparkle: sparkle(cr, x, y, s * (i % 2 ? 0.6 : 0.85)); setColor(cr, t.motifColor); cairo_fill(cr); return;
  }
}

// Motif spots around the middle of the border band, corners first.
std::vector<Pt> spots(double W) {
  const double x0 = (kOuter + (W - W * kWinShare) / 2) / 2, y0 = (kOuter + (kH - kWinH) / 2) / 2;
  const double x1 = W - x0, y1 = kH - y0;
  std::vector<Pt> out = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const int gaps = std::max(2, static_cast<int>(std::lround((x1 - x0) / kSpotPitch)));
  for (int i = 1; i < gaps; ++i) {
    const double x = x0 + (x1 - x0) * i / gaps;
    out.push_back({x, y0});
    out.push_back({x, y1});
  }
  for (int i = 1; i < 4; ++i) {
    const double y = y0 + (y1 - y0) * i / 4;
    out.push_back({x0, y});
    out.push_back({x1, y});
  }
  return out;
}

}  // namespace

void drawPhotoFrame(cairo_t* cr, int n, double w, double h, bool thumbnail) {
  const Theme& t = kThemes[(n - 1 + kFrameCount) % kFrameCount];
  const double W = kH * w / h;  // the design's width at this picture's shape
  Saved keep(cr);
  cairo_scale(cr, h / kH, h / kH);
  const auto window = [W](cairo_t* c) { windowPath(c, W); };
  if (thumbnail) {
    window(cr);
    fillVertical(cr, (kH - kWinH) / 2, (kH + kWinH) / 2, lighter(pal::kSkyTop, 0.45), pal::kSkyBottom);
  }
  softShadow(cr, [W](cairo_t* c) { borderPath(c, W); }, 0, 10, 9, pal::kInk, 0.45);
  cairo_save(cr);
  borderPath(cr, W);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, W, kH);
  fillVertical(cr, 0, kH, lighter(t.base, 0.15), darker(t.base, 0.05));
  pattern(cr, t, W);
  // Soft inner shade towards the photo gives the border some depth.
  softShadow(cr, window, 0, 0, 16, darker(t.base, 0.5), 0.45);
  int i = 0;
  for (const Pt& s : spots(W)) motif(cr, t, t.motif, s.x, s.y, i < 4 ? 118 : 88, i), ++i;
  cairo_restore(cr);
  // White rims on both edges, like the cards of the rest of the app.
  outerPath(cr, W);
  setColor(cr, pal::kWhite);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  window(cr);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
}

}  // namespace artgen::kit
