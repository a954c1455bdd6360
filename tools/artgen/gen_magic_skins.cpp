// SPDX-License-Identifier: MIT
// The twelve skin sets of each pack: each of the seven pieces cut out of a pattern or a
// material a child loves (stripes, dots, wood, denim, candy, fur, scales, stars...).
#include <cmath>

#include "tools/artgen/magic_art.h"
#include "tools/artgen/scenery.h"

namespace artgen::magicart {

using namespace kit;

namespace {

// Cuts patterned pieces: a table gives each pack and item a pattern function and a colour, and
// drawSkin lays that pattern over the box of a piece, clipped to its outline, before adding light
// and rim. The pattern functions share one signature and fill a Box in the caller's units. Many of
// them draw past its edges so that no bare strip is left, and rely on drawSkinPattern having set
// the clip first. genMagicSkins walks packs, items and pieces to name and size the images, while
// the pack panels call drawSkinPattern directly for their slots.
struct Box {
  double x, y, w, h;
};

void base(cairo_t* cr, const Box& b, Rgb c) {
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  setColor(cr, c);
  cairo_fill(cr);
}

void stripes(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, pal::kWhite);
  cairo_set_line_width(cr, 14);
  for (double t = -b.h; t < b.w + b.h; t += 30) {
    cairo_move_to(cr, b.x + t, b.y);
    cairo_line_to(cr, b.x + t - b.h, b.y + b.h);
  }
  setColor(cr, c);
  cairo_stroke(cr);
}

void dots(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, c);
  // row is a double only because one for statement declares a single type; the cast gives its
  // parity. Odd rows move by 12, half the spacing, and the loops run past the box so that cut dots
  // appear at its edges.
  for (double y = b.y + 10, row = 0; y < b.y + b.h + 12; y += 24, ++row)
    for (double x = b.x + (static_cast<int>(row) % 2 ? 22 : 10); x < b.x + b.w + 12; x += 24) circle(cr, x, y, 6);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void wood(cairo_t* cr, const Box& b, Rgb) {
  base(cr, b, pal::kWood);
  cairo_set_line_width(cr, 3);
  for (double y = b.y + 6; y < b.y + b.h; y += 14) {
    cairo_move_to(cr, b.x, y);
    // Adding y to the phase makes each grain line wave differently from its neighbours.
    for (double x = b.x; x <= b.x + b.w; x += 10) cairo_line_to(cr, x, y + 3 * std::sin(x * 0.05 + y));
  }
  setColor(cr, pal::kWoodDeep, 0.6);
  cairo_stroke(cr);
  for (double x = b.x + 40; x < b.x + b.w; x += 90) {
    ellipse(cr, x, b.y + b.h * 0.5 + std::fmod(x, 30), 9, 5);
    setColor(cr, pal::kWoodDeep, 0.7);
    cairo_fill(cr);
  }
}

void denim(cairo_t* cr, const Box& b, Rgb) {
  base(cr, b, hex(0x3F6FB5));
  cairo_set_line_width(cr, 1.5);
  // These lines slant the other way, so t starts at -b.h to reach the lower left corner.
  for (double t = -b.h; t < b.w + b.h; t += 5) {
    cairo_move_to(cr, b.x + t, b.y);
    cairo_line_to(cr, b.x + t + b.h, b.y + b.h);
  }
  setColor(cr, hex(0x6C95D6), 0.7);
  cairo_stroke(cr);
  const double dash[2] = {7, 5};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 2.5);
  for (double y = b.y + 14; y < b.y + b.h; y += 40) {
    cairo_move_to(cr, b.x, y);
    cairo_line_to(cr, b.x + b.w, y);
  }
  setColor(cr, pal::kSun);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void candyStripes(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, pal::kWhite);
  cairo_set_line_width(cr, 10);
  int i = 0;
  for (double t = -b.h; t < b.w + b.h; t += 16, ++i) {
    cairo_move_to(cr, b.x + t, b.y);
    cairo_line_to(cr, b.x + t + b.h, b.y + b.h);
    setColor(cr, i % 2 ? c : pal::kPink);
    // Stroked line by line, since the colour alternates and a path has just one source.
    cairo_stroke(cr);
  }
}

void leopard(cairo_t* cr, const Box& b, Rgb) {
  base(cr, b, hex(0xF2B857));
  // A fixed seed repeats the same spots on every run. The draws go row by row, so a box of another
  // width also changes the jitter of the later rows.
  Rng rng(7);
  for (double y = b.y; y < b.y + b.h + 20; y += 26)
    for (double x = b.x; x < b.x + b.w + 20; x += 28) {
      const double cx = x + rng.range(-6, 6), cy = y + rng.range(-6, 6);
      ellipse(cr, cx, cy, 8, 6);
      setColor(cr, hex(0x7A4A1E));
      cairo_fill(cr);
      // A smaller, lighter ellipse on top turns the spot into a ring.
      ellipse(cr, cx, cy, 4, 3);
      setColor(cr, hex(0xC9853A));
      cairo_fill(cr);
    }
}

void scales(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, c);
  cairo_set_line_width(cr, 3);
  for (double y = b.y, row = 0; y < b.y + b.h + 16; y += 14, ++row)
    for (double x = b.x + (static_cast<int>(row) % 2 ? 10 : 0); x < b.x + b.w + 20; x += 20) {
      // Without a new sub-path cairo_arc would join each scale to the previous one with a straight
      // line.
      cairo_new_sub_path(cr);
      // From 0 to pi is the lower half of the circle, as y points down. Radius 10 at a spacing of
      // 20 makes neighbours touch, and odd rows shift by half a scale.
      cairo_arc(cr, x, y, 10, 0, kPi);
    }
  setColor(cr, lighter(c, 0.45));
  cairo_stroke(cr);
}

void stars(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, c);
  for (double y = b.y + 12, row = 0; y < b.y + b.h + 12; y += 30, ++row)
    for (double x = b.x + (static_cast<int>(row) % 2 ? 26 : 10); x < b.x + b.w + 12; x += 32) star(cr, x, y, 9, 4, 0.3);
  setColor(cr, pal::kSun);
  cairo_fill(cr);
}

void checks(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, pal::kWhite);
  for (double y = b.y, r = 0; y < b.y + b.h; y += 20, ++r)
    for (double x = b.x + (static_cast<int>(r) % 2 ? 20 : 0); x < b.x + b.w; x += 40) cairo_rectangle(cr, x, y, 20, 20);
  setColor(cr, c);
  cairo_fill(cr);
}

void hearts(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, lighter(c, 0.6));
  for (double y = b.y + 12, row = 0; y < b.y + b.h + 12; y += 28, ++row)
    for (double x = b.x + (static_cast<int>(row) % 2 ? 24 : 8); x < b.x + b.w + 12; x += 32) heart(cr, x, y, 16);
  setColor(cr, c);
  cairo_fill(cr);
}

void zigzag(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, lighter(c, 0.7));
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  int i = 0;
  for (double y = b.y + 8; y < b.y + b.h + 10; y += 22, ++i) {
    cairo_move_to(cr, b.x, y);
    // A point every 12 units, alternately at y and at y + 8.
    for (double x = b.x; x <= b.x + b.w + 12; x += 12) cairo_line_to(cr, x, y + (static_cast<int>((x - b.x) / 12) % 2 ? 8 : 0));
    setColor(cr, i % 2 ? c : pal::kSun);
    cairo_stroke(cr);
  }
}

void rainbowBands(cairo_t* cr, const Box& b, Rgb) {
  const Rgb bands[6] = {pal::kCoral, pal::kOrange, pal::kSun, pal::kGrass, pal::kBlue, pal::kPurple};
  const double h = b.h / 6;
  for (int i = 0; i < 6; ++i) {
    // Bands overlap by 0.5, because b.h / 6 is often fractional (142 / 6 is about 23.67) and a
    // pale seam could show between them.
    cairo_rectangle(cr, b.x, b.y + i * h, b.w, h + 0.5);
    setColor(cr, bands[i]);
    cairo_fill(cr);
  }
}

void paws(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, lighter(c, 0.55));
  for (double y = b.y + 16, row = 0; y < b.y + b.h + 16; y += 36, ++row)
    for (double x = b.x + (static_cast<int>(row) % 2 ? 30 : 12); x < b.x + b.w + 16; x += 38) {
      ellipse(cr, x, y + 4, 7, 6);
      // Three toes over the pad: the outer two at y - 4, the middle one higher at y - 7.
      for (int t = -1; t <= 1; ++t) circle(cr, x + t * 7, y - 7 + std::abs(t) * 3, 3);
    }
  setColor(cr, c);
  cairo_fill(cr);
}

void flowers(cairo_t* cr, const Box& b, Rgb c) {
  base(cr, b, pal::kMint);
  int i = 0;
  for (double y = b.y + 14, row = 0; y < b.y + b.h + 14; y += 32, ++row)
    for (double x = b.x + (static_cast<int>(row) % 2 ? 26 : 10); x < b.x + b.w + 14; x += 34, ++i)
      flower(cr, x, y, 9, i % 2 ? c : pal::kSun);
}

void bricks(cairo_t* cr, const Box& b, Rgb) {
  base(cr, b, hex(0xF3E3D0));
  for (double y = b.y, r = 0; y < b.y + b.h; y += 18, ++r)
    for (double x = b.x - (static_cast<int>(r) % 2 ? 18 : 0); x < b.x + b.w; x += 36) roundedRect(cr, x + 1.5, y + 1.5, 33, 15, 3);
  setColor(cr, hex(0xD9674E));
  cairo_fill(cr);
}

void cowSpots(cairo_t* cr, const Box& b, Rgb) {
  base(cr, b, pal::kWhite);
  Rng rng(11);
  for (double y = b.y; y < b.y + b.h + 30; y += 44)
    for (double x = b.x; x < b.x + b.w + 30; x += 52) {
      const double cx = x + rng.range(-8, 8), cy = y + rng.range(-8, 8);
      std::vector<Pt> blob;
      for (int k = 0; k < 7; ++k) {
        // Each of the seven corners gets its own radius from 10 to 17, and rounding them makes an
        // uneven patch.
        const double a = k * 2 * kPi / 7, r = rng.range(10, 17);
        blob.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
      roundedPolygon(cr, blob, 6);
      setColor(cr, pal::kInk);
      cairo_fill(cr);
    }
}

using Pattern = void (*)(cairo_t*, const Box&, Rgb);
struct Skin {
  Pattern pattern;
  Rgb color;
};
// One row per pack, and the position in the row is the item number less one, so reordering entries
// changes which image file a skin goes to. An empty colour marks patterns that ignore it.
const Skin kSkins[kPacks][kItems] = {
    {{stripes, pal::kCoral}, {dots, pal::kBlue}, {wood, {}}, {denim, {}}, {candyStripes, pal::kCoral}, {leopard, {}},
     {scales, pal::kTeal}, {stars, pal::kNavy}, {checks, pal::kGrassDeep}, {hearts, pal::kBerry}, {zigzag, pal::kPurple},
     {paws, pal::kWoodDeep}},
    {{dots, pal::kPink}, {scales, pal::kBlue}, {stripes, pal::kPurple}, {stars, pal::kPurple}, {hearts, pal::kCoral},
     {leopard, {}}, {candyStripes, pal::kTeal}, {rainbowBands, {}}, {denim, {}}, {flowers, pal::kPink},
     {checks, pal::kOrange}, {paws, pal::kBerry}},
    {{wood, {}}, {cowSpots, {}}, {checks, pal::kCoral}, {flowers, pal::kCoral}, {bricks, {}}, {denim, {}},
     {stripes, pal::kGrassDeep}, {dots, pal::kOrange}, {rainbowBands, {}}, {stars, pal::kBlue}, {hearts, pal::kPink},
     {zigzag, pal::kTeal}},
};

// Pack and item numbers start at 1 and wrap past the end: with twelve items, n = 13 gives the
// first again.
const Skin& skinOf(int pack, int n) { return kSkins[(pack - 1) % kPacks][(n - 1) % kItems]; }

}  // namespace

// Pixel sizes for pieces 1 to 7. piecePolygon and the image sizes in genMagicSkins both come from
// here, so outline and canvas agree.
Size pieceSize(int piece) {
  static constexpr Size kSizes[7] = {{142, 72}, {142, 72}, {101, 101}, {282, 142}, {282, 142}, {199, 100}, {212, 71}};
  return kSizes[(piece - 1) % 7];
}

// Corners lie half a pixel inside the canvas. Piece 1, 142 by 72, gives (0.5, 71.5), (141.5, 71.5)
// and (71, 0.5), a triangle standing on its long side.
std::vector<Pt> piecePolygon(int piece) {
  const Size s = pieceSize(piece);
  const double w = s.w, h = s.h;
  switch (piece) {
    case 3: return {{0.5, 0.5}, {w - 0.5, 0.5}, {w - 0.5, h - 0.5}, {0.5, h - 0.5}};
    // 141 and 71 are fixed for the 212 by 71 size and must change with it; the other outlines
    // follow w and h.
    case 7: return {{0.5, h - 0.5}, {141, h - 0.5}, {w - 0.5, 0.5}, {71, 0.5}};
    default: return {{0.5, h - 0.5}, {w - 0.5, h - 0.5}, {w / 2, 0.5}};
  }
}

void drawSkinPattern(cairo_t* cr, int pack, int n, double x, double y, double w, double h) {
  Saved keep(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The clip narrows one that is already set, so a round panel slot stays round.
  cairo_clip(cr);
  const Skin& s = skinOf(pack, n);
  s.pattern(cr, {x, y, w, h}, s.color);
}

void drawSkin(cairo_t* cr, int pack, int n, int piece) {
  const Size s = pieceSize(piece);
  const std::vector<Pt> poly = piecePolygon(piece);
  Saved keep(cr);
  roundedPolygon(cr, poly, 2);
  cairo_clip(cr);
  drawSkinPattern(cr, pack, n, 0, 0, s.w, s.h);
  // The same finish as the plain pieces: a soft top light and a darker rim inside the edge.
  cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, s.h);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0);
  cairo_set_source(cr, light);
  // Covers the whole clip, so the light keeps to the piece; it fades out at half height.
  cairo_paint(cr);
  // The context holds its own reference to the source, so this only gives up ours.
  cairo_pattern_destroy(light);
  roundedPolygon(cr, poly, 2);
  // The stroke is centred on the outline and the clip removes its outer half, so 3 of the 6 units
  // show.
  cairo_set_line_width(cr, 6);
  setColor(cr, pal::kInk, 0.35);
  cairo_stroke(cr);
}

}  // namespace artgen::magicart

namespace artgen {

void genMagicSkins(Output& out) {
  using namespace magicart;
  for (int pack = 1; pack <= kPacks; ++pack)
    for (int n = 1; n <= kItems; ++n)
      for (int i = 1; i <= 7; ++i) {
        const Size s = pieceSize(i);
        // The file name joins a fixed 1 and the piece number: item 3, piece 5 becomes
        // image3_15.png.
        out.png(packDir(pack) + "texture/image" + std::to_string(n) + "_1" + std::to_string(i) + ".png", s.w, s.h,
                [pack, n, i](cairo_t* cr, double, double) { drawSkin(cr, pack, n, i); });
      }
}

}  // namespace artgen
