// SPDX-License-Identifier: MIT
// Every image of the 36 levels, drawn from the layout files and the shared piece geometry.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "play/model/layout_rules.h"
#include "tools/artgen/art.h"
#include "tools/artgen/level_draw.h"
#include "tools/artgen/level_gen.h"
#include "tools/artgen/piece_patterns.h"

namespace artgen {

namespace pm = play::model;

namespace {

// Image sizes are the app's (points); the outline is centred in the image at rotation 0.
struct ImageSpec {
  const char* file;
  pm::Shape shape;
  int w, h;
};

constexpr ImageSpec kSlotImages[] = {
    {"shape1.png", pm::Shape::TriangleSmall, 142, 72}, {"shape2.png", pm::Shape::TriangleBig, 282, 142},
    {"shape3.png", pm::Shape::Square, 101, 101},       {"shape4.png", pm::Shape::TriangleMedium, 200, 100},
    {"shape5.png", pm::Shape::Parallelogram, 212, 71},
};

// Playable piece k (1..7); the medium piece is drawn one point narrower than its slot.
constexpr ImageSpec kPieceImages[] = {
    {"image_11.png", pm::Shape::TriangleSmall, 142, 72}, {"image_12.png", pm::Shape::TriangleSmall, 142, 72},
    {"image_13.png", pm::Shape::Square, 101, 101},       {"image_14.png", pm::Shape::TriangleBig, 282, 142},
    {"image_15.png", pm::Shape::TriangleBig, 282, 142},  {"image_16.png", pm::Shape::TriangleMedium, 199, 100},
    {"image_17.png", pm::Shape::Parallelogram, 212, 71},
};

// Thumbnail buttons: each piece turned to sit well in its box (the parallelogram upright).
struct ThumbSpec {
  const char* file;
  pm::Shape shape;
  int w, h;
  double rotation;
};
constexpr ThumbSpec kThumbs[] = {
    {"image_1.png", pm::Shape::TriangleSmall, 82, 60, 0},   {"image_2.png", pm::Shape::TriangleSmall, 82, 60, 0},
    {"image_3.png", pm::Shape::Square, 88, 90, 0},          {"image_4.png", pm::Shape::TriangleBig, 106, 77, 0},
    {"image_5.png", pm::Shape::TriangleBig, 86, 101, 45},   {"image_6.png", pm::Shape::TriangleMedium, 90, 93, 45},
    {"image_7.png", pm::Shape::Parallelogram, 76, 123, 135},
};

constexpr int kHintW = 683, kHintH = 645;
constexpr int kTileW = 170, kTileH = 140;

// Piece outline centred in a w x h image; the medium piece image is 199 wide, so its
// outline is squeezed by that one point like the app's piece.
pm::Polygon centredOutline(pm::Shape shape, double w, double h, double rotation) {
  pm::Polygon p = pm::piecePolygon(shape, rotation, w / 2, h / 2);
  if (shape == pm::Shape::TriangleMedium && w < 200 && rotation == 0) {
    for (pm::Vec2& v : p) v.x = w / 2 + (v.x - w / 2) * (w / 200.0);
  }
  return p;
}

// First target of the layout with this shape: the colour a slot or piece is drawn in.
Color colorFor(const pm::LevelLayout& layout, pm::Shape shape) { return pieceColor(layout, shape); }

void drawThumb(cairo_t* cr, const ThumbSpec& t, Color color, int pattern) {
  pm::Polygon p = pm::piecePolygon(t.shape, t.rotation, 0, 0);
  const pm::Box b = pm::boundsOf(p);
  const double pad = 5;
  const double s = std::min((t.w - 2 * pad) / (b.x1 - b.x0), (t.h - 2 * pad) / (b.y1 - b.y0));
  for (pm::Vec2& v : p) {
    v = {t.w / 2.0 + (v.x - (b.x0 + b.x1) / 2) * s, t.h / 2.0 + (v.y - (b.y0 + b.y1) / 2) * s};
  }
  // A soft drop shadow under the icon so it lifts off the button column.
  cairo_save(cr);
  cairo_translate(cr, 1.2, 2.0);
  pathPolygon(cr, p);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  drawPiece(cr, p, color, PieceLook::Piece, 2.0);
  if (pattern != 0) drawPiecePattern(cr, p, pattern, patternInk(color), 0.6, 2.5);
}

void drawHintCard(cairo_t* cr, const pm::LevelLayout& layout, double w, double h) {
  const double m = 10, radius = 46;
  // Card with a soft shadow, cream paper and a warm border.
  cairo_save(cr);
  pathRoundedRect(cr, m + 2, m + 6, w - 2 * m, h - 2 * m, radius);
  cairo_set_source_rgba(cr, 0.25, 0.15, 0.1, 0.22);
  cairo_fill(cr);
  pathRoundedRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
  cairo_pattern_t* paper = cairo_pattern_create_linear(0, m, 0, h - m);
  cairo_pattern_add_color_stop_rgb(paper, 0, 1.0, 0.985, 0.94);
  cairo_pattern_add_color_stop_rgb(paper, 1, 0.99, 0.94, 0.86);
  cairo_set_source(cr, paper);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(paper);
  cairo_set_line_width(cr, 8);
  cairo_set_source_rgb(cr, 0.96, 0.72, 0.42);
  cairo_stroke(cr);
  pathRoundedRect(cr, m + 16, m + 16, w - 2 * m - 32, h - 2 * m - 32, radius - 14);
  cairo_set_line_width(cr, 3);
  const double dots[] = {2, 10};
  cairo_set_dash(cr, dots, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, 0.93, 0.62, 0.35, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
  // A soft floor shadow under the picture keeps it standing on the card.
  const double pad = 58;
  const Bounds b = pictureBounds(layout);
  const double s = std::min({1.0, (w - 2 * pad) / b.width(), (h - 2 * pad) / b.height()});
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 + b.height() * s / 2 + 4);
  cairo_scale(cr, b.width() * s * 0.55, 12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_set_source_rgba(cr, 0.55, 0.35, 0.2, 0.16);
  cairo_fill(cr);
  cairo_restore(cr);
  drawPicture(cr, layout, pad, pad, w - 2 * pad, h - 2 * pad, 1.0, 2.5);
}

// The patterned twins of the pieces, thumbnails and outlines: piece k, its thumbnail and
// target k carry pattern k (boldly on the piece, faintly on the outline).
void drawPatternedTwins(Output& out, const std::string& dir, const pm::LevelLayout& layout) {
  for (int k = 1; k <= kPatternCount; ++k) {
    const ImageSpec& s = kPieceImages[k - 1];
    const Color c = colorFor(layout, s.shape);
    out.png(dir + "pattern_" + s.file, s.w, s.h, [&](cairo_t* cr, double w, double h) {
      const pm::Polygon p = centredOutline(s.shape, w, h, 0);
      drawPiece(cr, p, c, PieceLook::Piece, 3.0);
      drawPiecePattern(cr, p, k, patternInk(c), 0.6, 3.5);
    });
    const ThumbSpec& t = kThumbs[k - 1];
    out.png(dir + "pattern_" + t.file, t.w, t.h, [&](cairo_t* cr, double, double) { drawThumb(cr, t, c, k); });
    // Target k's outline is its shape's slot picture (the medium one at full width).
    const ImageSpec& slot = *std::find_if(std::begin(kSlotImages), std::end(kSlotImages),
                                          [&](const ImageSpec& i) { return i.shape == s.shape; });
    out.png(dir + "pattern_target" + std::to_string(k) + ".png", slot.w, slot.h,
            [&](cairo_t* cr, double w, double h) {
              const pm::Polygon p = centredOutline(slot.shape, w, h, 0);
              drawPiece(cr, p, c, PieceLook::Slot, 2.5);
              drawPiecePattern(cr, p, k, darken(c, 0.35), 0.3, 3.0);
            });
  }
}

void drawLevel(Output& out, int pack, int level, const pm::LevelLayout& layout) {
  const std::string dir =
      "assets/packs/pack" + std::to_string(pack) + "/images/game/level" + std::to_string(level) + "/";
  for (const ImageSpec& s : kSlotImages) {
    const Color c = colorFor(layout, s.shape);
    out.png(dir + s.file, s.w, s.h, [&](cairo_t* cr, double w, double h) {
      drawPiece(cr, centredOutline(s.shape, w, h, 0), c, PieceLook::Slot, 2.5);
    });
  }
  for (const ImageSpec& s : kPieceImages) {
    const Color c = colorFor(layout, s.shape);
    out.png(dir + s.file, s.w, s.h, [&](cairo_t* cr, double w, double h) {
      drawPiece(cr, centredOutline(s.shape, w, h, 0), c, PieceLook::Piece, 3.0);
    });
  }
  for (const ThumbSpec& t : kThumbs) {
    const Color c = colorFor(layout, t.shape);
    out.png(dir + t.file, t.w, t.h, [&](cairo_t* cr, double, double) { drawThumb(cr, t, c, 0); });
  }
  drawPatternedTwins(out, dir, layout);
  out.png(dir + "tnailpanel" + std::to_string(level) + ".png", kHintW, kHintH,
          [&](cairo_t* cr, double w, double h) { drawHintCard(cr, layout, w, h); });
  out.png("assets/packs/pack" + std::to_string(pack) + "/images/levels/level" + std::to_string(level) + ".png",
          kTileW, kTileH,
          [&](cairo_t* cr, double w, double h) { drawPicture(cr, layout, 8, 8, w - 16, h - 16, 1.0, 1.4); });
}

}  // namespace

pm::LevelLayout loadLevelOrThrow(const Options& opts, int pack, int level) {
  std::string error;
  auto layout = pm::loadLayout(opts.source / pm::layoutRelPath(pack, level), &error);
  if (!layout) throw std::runtime_error(error);
  const auto problems = pm::validateLayout(*layout);
  if (!problems.empty()) {
    throw std::runtime_error("pack " + std::to_string(pack) + " level " + std::to_string(level) + ": " +
                             problems.front());
  }
  return *layout;
}

namespace {
void generatePack(Output& out, int pack) {
  for (int level = 1; level <= 12; ++level) drawLevel(out, pack, level, loadLevelOrThrow(out.options(), pack, level));
}
}  // namespace

void generateLevelArtPack1(Output& out) { generatePack(out, 1); }
void generateLevelArtPack2(Output& out) { generatePack(out, 2); }
void generateLevelArtPack3(Output& out) { generatePack(out, 3); }

}  // namespace artgen
