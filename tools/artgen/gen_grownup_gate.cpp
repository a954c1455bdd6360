// SPDX-License-Identifier: MIT
// The grown-up gate: a cream card with a grown-up badge, one number key (every key is the
// same blue, so no colour gives the answer away), the cancel button and the "wait" note.
#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/tangram_figures.h"

namespace artgen {

using namespace kit;

namespace {

const std::string kDir = kImg + "grownup/";

constexpr Rgb kPaper = hex(0xFFFBF1);
constexpr Rgb kPaperEdge = hex(0xFFD6AD);

/// A cream card with a peach rim and a soft shadow; returns nothing, fills (x, y, w, h).
void paperCard(cairo_t* cr, double x, double y, double w, double h, double r) {
  auto shape = [&](cairo_t* c) { roundedRect(c, x, y, w, h, r); };
  softShadow(cr, shape, 0, h * 0.012 + 2, 6, pal::kInk, 0.3);
  shape(cr);
  setColor(cr, kPaperEdge);
  cairo_fill(cr);
  roundedRect(cr, x + 5, y + 5, w - 10, h - 10, r - 4);
  fillVertical(cr, y, y + h, kPaper, hex(0xFFF3DC));
}

// Card of 600 x 690: the title band on top with the grown-up badge, and under it the well
// in which the nine keys stand (the keys themselves are laid by the app, 124 points each,
// 18 apart, centred 78 points below the card's middle).
void drawCard(cairo_t* cr, double w, double h) {
  paperCard(cr, 4, 2, w - 8, h - 14, 34);
  // Title band: a calm lilac strip with a few faint tangram pieces.
  cairo_save(cr);
  roundedRect(cr, 9, 7, w - 18, 130, 30);
  cairo_clip(cr);
  fillVertical(cr, 7, 137, lighter(pal::kLilac, 0.45), lighter(pal::kLilac, 0.2));
  Rng rng(7);
  const PieceKind kinds[] = {PieceKind::SmallTriangle, PieceKind::Square, PieceKind::Parallelogram};
  cairo_push_group(cr);
  for (int i = 0; i < 7; ++i)
    drawPiece(cr, kinds[i % 3], rng.range(20, w - 20), rng.range(20, 130), rng.range(10, 16), rng.range(0, 360),
              pal::kWhite, false);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.45);
  cairo_restore(cr);
  cairo_rectangle(cr, 9, 136, w - 18, 2);
  setColor(cr, kPaperEdge);
  cairo_fill(cr);
  // The grown-up badge in the band's left corner.
  const Rect badge = candy(cr, {26, 30, 72, 76}, 36, pal::kTeal);
  Paint p;
  p.detail = pal::kTeal;
  drawGlyph(cr, Glyph::Parents, badge.cx(), badge.cy(), badge.h * 0.62, p);
  // The keys' well.
  const double cx = w / 2, cy = h / 2 + 78;
  const double half = 1.5 * 124 + 18 + 16;
  auto well = [&](cairo_t* c) { roundedRect(c, cx - half, cy - half, 2 * half, 2 * half, 30); };
  well(cr);
  setColor(cr, hex(0xF3E6CF));
  cairo_fill(cr);
  cairo_save(cr);
  well(cr);
  cairo_clip(cr);
  softShadow(cr, [&](cairo_t* c) {
    cairo_rectangle(c, cx - half - 40, cy - half - 40, 2 * half + 80, 40);
  }, 0, 6, 8, hex(0x9A5F2E), 0.25);
  cairo_restore(cr);
}

void drawKey(cairo_t* cr, double w, double h) { candy(cr, {3, 2, w - 6, h - 12}, 30, pal::kBlue); }

void drawNote(cairo_t* cr, double w, double h) {
  paperCard(cr, 4, 2, w - 8, h - 12, (h - 12) / 2);
  // A small sand-glass on the left: wait a little.
  const double gx = 52, gy = (h - 10) / 2, s = 20;
  polygon(cr, {{gx - s * 0.7, gy - s}, {gx + s * 0.7, gy - s}, {gx, gy}, {gx + s * 0.7, gy + s}, {gx - s * 0.7, gy + s}, {gx, gy}});
  setColor(cr, pal::kSunDeep);
  cairo_fill(cr);
  cairo_rectangle(cr, gx - s * 0.85, gy - s - 4, s * 1.7, 5);
  cairo_rectangle(cr, gx - s * 0.85, gy + s - 1, s * 1.7, 5);
  setColor(cr, pal::kWoodDeep);
  cairo_fill(cr);
}

}  // namespace

void genGrownUpGate(Output& out) {
  out.png(kDir + "gate_card.png", 600, 690, drawCard);
  out.png(kDir + "gate_key.png", 124, 124, drawKey);
  out.png(kDir + "gate_cancel.png", 86, 86, [](cairo_t* cr, double w, double h) {
    iconButton(cr, w, h, pal::kCoral, Glyph::Cross, Paint{}, true, 0.55);
  });
  out.png(kDir + "gate_note.png", 520, 92, drawNote);
}

}  // namespace artgen
