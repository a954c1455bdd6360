// SPDX-License-Identifier: MIT
// The four slot panels of each pack. Every built-in slot shows its own decoration drawn by
// the very function that draws the decoration, so a panel never disagrees with its slots;
// the four user places wait with a "+" for the child's own creations.
#include <algorithm>
#include <cmath>

#include "tools/artgen/buttons.h"
#include "tools/artgen/magic_art.h"

namespace artgen {

using namespace kit;
using namespace magicart;

namespace {

// Builds four panel images per pack, each a board with sixteen round slots in two rows of eight.
// genMagicPanels passes one draw callback per panel; slotPanel paints the board, then walks the
// slots, sending numbers up to kItems to decoration and the rest to userPlace. Slot offsets are
// measured from the panel centre and the round parts are sized from kWell, so a change of layout
// starts with these constants.
constexpr int kW = 739, kH = 214;
constexpr double kSlotX[8] = {-315, -225, -136, -46, 47, 136, 225, 314};
constexpr double kRowY[2] = {-54.5, 37.5};
constexpr double kWell = 36;

// The values index kFace in slotPanel, so a new or moved kind needs its colour at the same
// position.
enum class PanelKind { Access, Texture, Particle, Bg };

void userPlace(cairo_t* cr, double cx, double cy) {
  circle(cr, cx, cy, kWell - 3);
  setColor(cr, pal::kWhite, 0.7);
  cairo_fill(cr);
  const double dash[2] = {6, 5};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 3);
  circle(cr, cx, cy, kWell - 5);
  setColor(cr, pal::kPurple, 0.7);
  cairo_stroke(cr);
  // The dash stays in the cairo state until it is cleared; without this the arms of the plus would
  // be broken up too.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - 11, cy);
  cairo_line_to(cr, cx + 11, cy);
  cairo_move_to(cr, cx, cy - 11);
  cairo_line_to(cr, cx, cy + 11);
  setColor(cr, pal::kPurple);
  cairo_stroke(cr);
}

void decoration(cairo_t* cr, PanelKind kind, int pack, int n, double cx, double cy) {
  Saved keep(cr);
  circle(cr, cx, cy, kWell - 2);
  cairo_clip(cr);
  switch (kind) {
    case PanelKind::Bg: {
      // The whole height of the scene, its left part, where a tree, a barn or a palm stands.
      const double s = 0.095;
      // The point 30% across and halfway down the scene lands on the slot centre. The round clip
      // was set before the scaling, so it keeps its size in panel units.
      cairo_translate(cr, cx - kBgW * s * 0.3, cy - kBgH * s / 2);
      cairo_scale(cr, s, s);
      drawBackground(cr, pack, n);
      break;
    }
    case PanelKind::Texture: {
      drawSkinPattern(cr, pack, n, cx - kWell, cy - kWell, 2 * kWell, 2 * kWell);
      break;
    }
    case PanelKind::Access: {
      circle(cr, cx, cy, kWell);
      setColor(cr, pal::kCream);
      cairo_fill(cr);
      const Size s = stickerSize(pack, n);
      // The longer side becomes 54 units: a 108 by 54 sticker gets k = 0.5 and is drawn 54 by 27,
      // centred on the slot.
      const double k = 54.0 / std::max(s.w, s.h);
      cairo_translate(cr, cx - s.w * k / 2, cy - s.h * k / 2);
      cairo_scale(cr, k, k);
      drawSticker(cr, pack, n);
      break;
    }
    case PanelKind::Particle: drawParticleIcon(cr, n, cx, cy, kWell - 2); break;
  }
}

void slotPanel(cairo_t* cr, PanelKind kind, int pack) {
  static constexpr Rgb kFace[4] = {pal::kPink, pal::kMint, pal::kLilac, pal::kSkyBottom};
  const Rgb face = kFace[static_cast<int>(kind)];
  softShadow(cr, [](cairo_t* c) { roundedRect(c, 4, 4, kW - 8, kH - 12, 40); }, 0, 5, 6, pal::kInk, 0.35);
  roundedRect(cr, 4, 4, kW - 8, kH - 12, 40);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRect(cr, 10, 10, kW - 20, kH - 24, 34);
  fillVertical(cr, 10, kH - 14, lighter(face, 0.45), face);
  for (int n = 1; n <= 16; ++n) {
    // Slot 13 has column 12 % 8 = 4 and row 12 / 8 = 1, so its centre is (369.5 + 47, 107 + 37.5)
    // = (416.5, 144.5).
    const double cx = kW / 2.0 + kSlotX[(n - 1) % 8], cy = kH / 2.0 + kRowY[(n - 1) / 8];
    circle(cr, cx, cy + 2, kWell + 1);
    setColor(cr, pal::kInk, 0.2);
    cairo_fill(cr);
    circle(cr, cx, cy, kWell + 1);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    // The white disc has radius 37 and a decoration is clipped to 34, which leaves a white ring 3
    // units wide.
    if (n <= kItems) decoration(cr, kind, pack, n, cx, cy);
    else userPlace(cr, cx, cy);
  }
}

}  // namespace

void genMagicPanels(Output& out) {
  const struct {
    PanelKind kind;
    const char* file;
  } kPanels[4] = {{PanelKind::Access, "panel/accspanel.png"},
                  {PanelKind::Texture, "panel/texturepanel.png"},
                  {PanelKind::Particle, "panel/particlepanel.png"},
                  {PanelKind::Bg, "panel/bgpanel.png"}};
  for (int pack = 1; pack <= kPacks; ++pack)
    for (const auto& p : kPanels)
      out.png(packDir(pack) + p.file, kW, kH, [p, pack](cairo_t* cr, double, double) { slotPanel(cr, p.kind, pack); });
}

}  // namespace artgen
