// SPDX-License-Identifier: MIT
// The Magic mode's decorations, drawn by shared functions so that the slot panels show
// exactly the pictures their slots apply (backgrounds, skins, stickers, effects).
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/artgen/art.h"
#include "tools/artgen/draw_kit.h"

namespace artgen::magicart {

inline constexpr int kPacks = 3;
inline constexpr int kItems = 12;  // built-in decorations of each kind in a pack
inline constexpr int kBgW = 1366, kBgH = 768;

/// The pack's Magic folder, "assets/packs/pack<p>/magic/".
std::string packDir(int pack);

/// Background n (1..12) of `pack`, drawn on a kBgW x kBgH box (scale the context to shrink it).
void drawBackground(cairo_t* cr, int pack, int n);

struct Size {
  int w = 0, h = 0;
};
/// Piece i (1..7): the size of its image and its outline inside that image.
Size pieceSize(int piece);
std::vector<kit::Pt> piecePolygon(int piece);
/// Skin set n (1..12) of `pack` for piece i: the piece's shape in a child-pleasing pattern.
void drawSkin(cairo_t* cr, int pack, int n, int piece);
/// The pattern of skin set n over a box (the panel shows it on a round swatch).
void drawSkinPattern(cairo_t* cr, int pack, int n, double x, double y, double w, double h);

/// Sticker n (1..12) of `pack` at its natural size.
Size stickerSize(int pack, int n);
void drawSticker(cairo_t* cr, int pack, int n);

/// The picture of particle preset n (1..12) in a circle of radius r around (cx, cy).
void drawParticleIcon(cairo_t* cr, int n, double cx, double cy, double r);

}  // namespace artgen::magicart

namespace artgen {
void genMagicShared(Output& out);
void genMagicBackgrounds1(Output& out);
void genMagicBackgrounds2(Output& out);
void genMagicBackgrounds3(Output& out);
void genMagicSkins(Output& out);
void genMagicStickers(Output& out);
void genMagicPanels(Output& out);
}  // namespace artgen
