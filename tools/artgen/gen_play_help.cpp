// SPDX-License-Identifier: MIT
// The gentle hints' art: a soft golden glow in the outline of each piece shape, laid over
// the silhouette spot where a piece fits.
#include <vector>

#include "play/model/piece_shape.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

using namespace kit;

namespace {

struct GlowArt {
  const char* file;
  play::model::Shape shape;
  int w, h;  // the target picture's size; the glow adds kGlowMargin on every side
};

constexpr int kGlowMargin = 24;

void drawGlow(cairo_t* cr, double w, double h, play::model::Shape shape) {
  std::vector<Pt> pts;
  for (const auto& v : play::model::pieceOutline(shape)) pts.push_back({w / 2 + v.x, h / 2 + v.y});
  const auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The halo: wide faint strokes under narrower, stronger ones read as a soft light.
  for (int i = 0; i < 8; ++i) {
    path();
    cairo_set_line_width(cr, 2.0 * kGlowMargin * (1.0 - i / 8.0));
    setColor(cr, pal::kSunDeep, 0.07 + 0.02 * i);
    cairo_stroke(cr);
  }
  path();
  setColor(cr, pal::kSun, 0.55);
  cairo_fill_preserve(cr);
  setColor(cr, pal::kWhite, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

void genPlayHelp(Output& out) {
  using play::model::Shape;
  static constexpr GlowArt kGlows[] = {
      {"other/hint_glow_small.png", Shape::TriangleSmall, 142, 72},
      {"other/hint_glow_square.png", Shape::Square, 101, 101},
      {"other/hint_glow_big.png", Shape::TriangleBig, 282, 142},
      {"other/hint_glow_medium.png", Shape::TriangleMedium, 200, 100},
      {"other/hint_glow_parallelogram.png", Shape::Parallelogram, 212, 71},
  };
  for (const GlowArt& g : kGlows) {
    out.png(kImg + g.file, g.w + 2 * kGlowMargin, g.h + 2 * kGlowMargin,
            [shape = g.shape](cairo_t* cr, double w, double h) { drawGlow(cr, w, h, shape); });
  }
}

}  // namespace artgen
