// SPDX-License-Identifier: MIT
// The creation editors' art: the painting board and its outline of the tangram square,
// the brush panels and tool buttons, the source chooser and its cards, OK and redo, the
// piece masks of the photo windows and the drag banner.
#include <cmath>

#include "play/model/tangram_square.h"
#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

using namespace kit;
namespace model = play::model;

namespace {

void piecePath(cairo_t* cr, const model::Polygon& poly, double ox, double oy, double k) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < poly.size(); ++i) {
    const double x = ox + poly[i].x * k, y = oy + poly[i].y * k;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// The painting sits at board (305.5, 296.5), 362 points square: a wooden easel frame, a
// white sheet under the painting and a lighter tray along the bottom for the tools.
void drawBoard(cairo_t* cr, double w, double h) {
  softShadow(cr, [&](cairo_t* c) { roundedRect(c, 10, 8, w - 20, h - 20, 34); }, 0, 6, 8, pal::kInk, 0.5);
  roundedRect(cr, 10, 8, w - 20, h - 20, 34);
  fillVertical(cr, 8, h - 12, lighter(pal::kWood, 0.15), pal::kWoodDeep);
  roundedRect(cr, 28, 26, w - 56, h - 56, 22);
  fillVertical(cr, 26, h - 30, pal::kCream, lighter(pal::kSand, 0.2));
  // Wood grain on the frame: a few thin lighter lines.
  cairo_set_line_width(cr, 2);
  for (double y = 40; y < h - 40; y += 46) {
    cairo_move_to(cr, 14, y);
    cairo_curve_to(cr, 20, y + 10, 18, y + 18, 14, y + 28);
    cairo_move_to(cr, w - 14, y + 12);
    cairo_curve_to(cr, w - 20, y + 22, w - 18, y + 30, w - 14, y + 40);
  }
  setColor(cr, lighter(pal::kWood, 0.35), 0.6);
  cairo_stroke(cr);
  // The sheet under the painting.
  const double px = 305.5 - 181, py = 296.5 - 181;
  softShadow(cr, [&](cairo_t* c) { cairo_rectangle(c, px, py, 362, 362); }, 0, 4, 6, pal::kInk, 0.35);
  cairo_rectangle(cr, px - 6, py - 6, 374, 374);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  // Little clips holding the sheet.
  for (double x : {px + 60, px + 302}) {
    roundedRect(cr, x - 18, py - 20, 36, 22, 6);
    fillVertical(cr, py - 20, py + 2, lighter(pal::kCoral, 0.2), pal::kCoral);
  }
  // The tool tray.
  roundedRect(cr, 46, 560, w - 92, 130, 26);
  fillVertical(cr, 560, 690, lighter(pal::kWood, 0.45), lighter(pal::kWood, 0.15));
  roundedRect(cr, 46, 560, w - 92, 130, 26);
  setColor(cr, pal::kWoodDeep, 0.5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The seven pieces' edges over the painting, in the same geometry the canvas cuts along.
void drawOutline(cairo_t* cr, double w, double) {
  const double k = w / model::kSquareSide, c = w / 2;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 7; ++i) piecePath(cr, model::squarePiecePolygon(i), c, c, k);
  setColor(cr, pal::kWhite, 0.9);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  setColor(cr, pal::kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_rectangle(cr, 1.5, 1.5, w - 3, w - 3);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

/// A rounded-square candy tool button with a picture drawn by `glyph` on its face.
template <class Glyph>
void toolButton(cairo_t* cr, double w, double h, Rgb base, Glyph glyph) {
  const Rect face = candy(cr, {5, 5, w - 10, h - 20}, 26, base);
  Saved keep(cr);
  glyph(face.cx(), face.cy(), std::min(face.w, face.h));
}

void arrowArc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, bool headAtEnd) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, a0, a1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.38);
  setColor(cr, pal::kWhite);
  cairo_stroke(cr);
  const double a = headAtEnd ? a1 : a0;
  const double hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
  const double dir = headAtEnd ? 1 : -1;  // along the arc
  const double tx = -std::sin(a) * dir, ty = std::cos(a) * dir;
  const double s = r * 0.55;
  polygon(cr, {{hx + tx * s, hy + ty * s}, {hx - ty * s * 0.9 - tx * s * 0.2, hy + tx * s * 0.9 - ty * s * 0.2},
               {hx + ty * s * 0.9 - tx * s * 0.2, hy - tx * s * 0.9 - ty * s * 0.2}});
  cairo_fill(cr);
}

void drawChooserBackdrop(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, lighter(pal::kPurple, 0.25), darker(pal::kNavy, 0.1));
  Rng rng(417);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(0, w), y = rng.range(0, h), s = rng.range(6, 16);
    if (i % 3) star(cr, x, y, s, s * 0.45, 1);
    else sparkle(cr, x, y, s * 1.6);
    setColor(cr, i % 2 ? pal::kSun : pal::kWhite, rng.range(0.25, 0.7));
    cairo_fill(cr);
  }
  // Seven tangram pieces floating in a ring, the theme of every choice below them.
  const double k = 0.42;
  for (int i = 0; i < 7; ++i) {
    const auto& p = model::squarePlacements()[static_cast<size_t>(i)];
    const double a = deg(-90 + i * 360.0 / 7), cx = w / 2 + std::cos(a) * 300, cy = 170 + std::sin(a) * 95;
    const model::Polygon poly = model::piecePolygon(p.shape, p.rotation + i * 20, 0, 0);
    piecePath(cr, poly, cx, cy, k);
    setColor(cr, pal::kPieces[i], 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, pal::kWhite, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

/// A choice card: a white-rimmed rounded card in `base` with its picture.
template <class Picture>
void drawCard(cairo_t* cr, double w, double h, Rgb base, Picture picture) {
  const Rect face = candy(cr, {6, 6, w - 12, h - 24}, 34, base);
  Saved keep(cr);
  picture(face);
}

void drawEasel(cairo_t* cr, const Rect& f) {
  const double cx = f.cx(), cy = f.cy(), s = f.h * 0.8;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, s * 0.07);
  setColor(cr, pal::kWoodDeep);
  cairo_move_to(cr, cx - s * 0.3, cy + s * 0.48);
  cairo_line_to(cr, cx - s * 0.12, cy - s * 0.1);
  cairo_move_to(cr, cx + s * 0.3, cy + s * 0.48);
  cairo_line_to(cr, cx + s * 0.12, cy - s * 0.1);
  cairo_stroke(cr);
  roundedRect(cr, cx - s * 0.42, cy - s * 0.45, s * 0.84, s * 0.62, s * 0.05);
  setColor(cr, pal::kWhite);
  cairo_fill_preserve(cr);
  setColor(cr, pal::kInk);
  cairo_set_line_width(cr, s * 0.035);
  cairo_stroke(cr);
  // A painted tangram square on the sheet.
  const double k = s * 0.5 / model::kSquareSide;
  for (int i = 0; i < 7; ++i) {
    piecePath(cr, model::squarePiecePolygon(i), cx, cy - s * 0.14, k);
    setColor(cr, pal::kPieces[i]);
    cairo_fill_preserve(cr);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);
  }
  // The brush.
  cairo_save(cr);
  cairo_translate(cr, cx + s * 0.42, cy + s * 0.18);
  cairo_rotate(cr, deg(35));
  roundedRect(cr, -s * 0.03, -s * 0.32, s * 0.06, s * 0.42, s * 0.03);
  setColor(cr, pal::kCoral);
  cairo_fill(cr);
  cairo_rectangle(cr, -s * 0.035, -s * 0.38, s * 0.07, s * 0.07);
  setColor(cr, hex(0xC0C4CC));
  cairo_fill(cr);
  cairo_move_to(cr, -s * 0.035, -s * 0.38);
  cairo_curve_to(cr, -s * 0.04, -s * 0.46, 0, -s * 0.52, 0, -s * 0.52);
  cairo_curve_to(cr, 0, -s * 0.52, s * 0.04, -s * 0.46, s * 0.035, -s * 0.38);
  cairo_close_path(cr);
  setColor(cr, pal::kBlue);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawWindowMask(cairo_t* cr, double w, double h, model::Shape shape) {
  const model::Polygon poly = model::pieceOutline(shape);
  const model::Polygon base = model::pieceOutline(shape);
  double bw = 0, bh = 0;
  for (const auto& p : base) {
    bw = std::max(bw, std::abs(p.x) * 2);
    bh = std::max(bh, std::abs(p.y) * 2);
  }
  cairo_scale(cr, w / bw, h / bh);
  piecePath(cr, poly, bw / 2, bh / 2, 1);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void drawInstruction(cairo_t* cr, double w, double h) {
  roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
  fillVertical(cr, 5, h - 5, lighter(pal::kSun, 0.2), pal::kSunDeep);
  // Wordless: a finger on a piece and an arrow to where it slides, then the piece there.
  const double cy = h / 2;
  const model::Shape shapes[2] = {model::Shape::TriangleSmall, model::Shape::Square};
  for (int k = 0; k < 2; ++k) {
    const double x0 = 40 + k * 170;
    for (int j = 0; j < 2; ++j) {
      piecePath(cr, model::piecePolygon(shapes[k], 0, 0, 0), x0 + j * 100, cy, 0.2 + 0.02 * k);
      setColor(cr, j ? pal::kCoral : pal::kWhite, j ? 1 : 0.7);
      cairo_fill_preserve(cr);
      setColor(cr, pal::kInk);
      cairo_set_line_width(cr, 2);
      if (!j) {
        const double dash[] = {3, 3};
        cairo_set_dash(cr, dash, 2, 0);
      }
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    for (int d = 0; d < 4; ++d) {  // a dotted trail
      circle(cr, x0 + 28 + d * 9, cy, 2.2);
      setColor(cr, pal::kInk);
      cairo_fill(cr);
    }
    polygon(cr, {{x0 + 76, cy}, {x0 + 64, cy - 8}, {x0 + 64, cy + 8}});
    cairo_fill(cr);
  }
}

}  // namespace

void genEditors(Output& out) {
  out.png(kMagic + "other/main_board.png", 611, 713, drawBoard);
  out.png(kMagic + "other/tangram_piece.png", 362, 362, drawOutline);
  out.png(kMagic + "other/okbtn.png", 152, 100, [](cairo_t* cr, double w, double h) {
    iconButton(cr, w, h, pal::kGrassDeep, Glyph::Check, Paint{}, false, 0.62);
  });
  out.png(kMagic + "other/redobtn.png", 152, 100, [](cairo_t* cr, double w, double h) {
    toolButton(cr, w, h + 8, pal::kOrange, [cr](double cx, double cy, double s) {
      arrowArc(cr, cx, cy, s * 0.26, deg(-200), deg(60), true);
    });
  });
  out.png(kMagic + "other/choose_source.png", kWideW, kScreenH, drawChooserBackdrop);
  out.png(kMagic + "other/choose_canvas.png", 274, 226, [](cairo_t* cr, double w, double h) {
    drawCard(cr, w, h, pal::kPink, [cr](const Rect& f) { drawEasel(cr, f); });
  });
  out.png(kMagic + "other/choose_camera.png", 274, 226, [](cairo_t* cr, double w, double h) {
    drawCard(cr, w, h, pal::kTeal, [cr](const Rect& f) {
      drawEmbossedGlyph(cr, Glyph::Camera, f.cx(), f.cy(), f.h * 0.8, Paint{pal::kWhite, pal::kSun, pal::kTeal},
                        darker(pal::kTeal, 0.4));
    });
  });
  out.png(kMagic + "other/choose_album.png", 274, 226, [](cairo_t* cr, double w, double h) {
    drawCard(cr, w, h, pal::kSunDeep, [cr](const Rect& f) {
      drawEmbossedGlyph(cr, Glyph::Picture, f.cx(), f.cy(), f.h * 0.8, Paint{pal::kWhite, pal::kGrass, pal::kSkyTop},
                        darker(pal::kSunDeep, 0.4));
    });
  });
  out.png(kMagic + "mask/mask_instruct.png", 355, 39, drawInstruction);
  out.png(kMagic + "button/outlinebutton.png", 113, 133, [](cairo_t* cr, double w, double h) {
    toolButton(cr, w, h, pal::kPurple, [cr](double cx, double cy, double s) {
      // A little picture to colour in: a star outline on a sheet.
      roundedRect(cr, cx - s * 0.34, cy - s * 0.34, s * 0.68, s * 0.68, s * 0.08);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      star(cr, cx, cy + s * 0.02, s * 0.26, s * 0.11, 0.3);
      setColor(cr, pal::kSun);
      cairo_fill_preserve(cr);
      setColor(cr, pal::kInk);
      cairo_set_line_width(cr, s * 0.05);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    });
  });
  out.png(kImg + "outlinepanel/panel.png", 637, 666, [](cairo_t* cr, double w, double h) {
    softShadow(cr, [&](cairo_t* c) { roundedRect(c, 8, 8, w - 16, h - 16, 36); }, 0, 6, 8, pal::kInk, 0.5);
    roundedRect(cr, 8, 8, w - 16, h - 16, 36);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    roundedRect(cr, 16, 16, w - 32, h - 32, 30);
    fillVertical(cr, 16, h - 16, lighter(pal::kSkyTop, 0.35), lighter(pal::kMint, 0.2));
    Rng rng(901);
    for (int i = 0; i < 26; ++i) {
      star(cr, rng.range(30, w - 30), rng.range(30, h - 30), rng.range(5, 11), 2.6, 1);
      setColor(cr, pal::kWhite, 0.5);
      cairo_fill(cr);
    }
  });
  out.png(kMagic + "other/shutter.png", 150, 150, [](cairo_t* cr, double w, double h) {
    const Rect face = candy(cr, {8, 6, w - 16, h - 22}, (h - 22) / 2, pal::kCoral);
    circle(cr, face.cx(), face.cy(), face.h * 0.3);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    circle(cr, face.cx(), face.cy(), face.h * 0.2);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    circle(cr, face.cx() - face.h * 0.06, face.cy() - face.h * 0.06, face.h * 0.06);
    setColor(cr, pal::kWhite, 0.8);
    cairo_fill(cr);
  });
  out.png(kMagic + "mask/big_rect_mask.png", 282, 142, [](cairo_t* cr, double w, double h) {
    drawWindowMask(cr, w, h, model::Shape::TriangleBig);
  });
  out.png(kMagic + "mask/square_mask.png", 101, 101, [](cairo_t* cr, double w, double h) {
    drawWindowMask(cr, w, h, model::Shape::Square);
  });
  out.png(kMagic + "mask/paralleogram_mask.png", 212, 71, [](cairo_t* cr, double w, double h) {
    drawWindowMask(cr, w, h, model::Shape::Parallelogram);
  });
}

}  // namespace artgen
