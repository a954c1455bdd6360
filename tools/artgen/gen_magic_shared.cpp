// SPDX-License-Identifier: MIT
// The shared Magic-mode art: the eight toolbar buttons, the brush panels, the effect
// control panel, the toy piano, rings, markers, the slot mask and the draw toggle.
#include <cmath>

#include "tools/artgen/buttons.h"
#include "tools/artgen/magic_art.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

using namespace kit;

namespace magicart {

// Draws the particle icons and the Magic-mode images that do not depend on a pack. genMagicShared
// names each image, fixes its pixel size and passes a callback that draws it; the callbacks take
// their layout from that width and height, mixed with fixed offsets tuned to the size given there.
// The panels share board and well, while buttons and toggles start from the face rectangle that
// candy returns and place their glyph on it. drawParticleIcon stands apart: it is also called for
// the particle slots of the pack panels, so a change here shows there too.
void drawParticleIcon(cairo_t* cr, int n, double cx, double cy, double r) {
  static constexpr Rgb kBack[12] = {pal::kNavy,  pal::kPink,   pal::kBlue,   hex(0x9FD3F5), pal::kPurple, hex(0x1B2260),
                                    pal::kMint,  pal::kOrange, pal::kLilac,  pal::kSkyTop,  pal::kGrass,  pal::kCoral};
  Saved keep(cr);
  circle(cr, cx, cy, r);
  cairo_clip(cr);
  circle(cr, cx, cy, r);
  fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, lighter(kBack[(n - 1) % 12], 0.3), kBack[(n - 1) % 12]);
  // The seed depends only on n, so an icon comes out the same on every run and in every pack.
  // Adding or removing a draw from rng shifts the later shapes of the icon.
  Rng rng(static_cast<std::uint32_t>(40 + n));
  // Sizes below are written for a radius of 34 and scaled to the real one; at r = 17 the middle
  // shape's 14 becomes 7.
  const double s = r / 34;
  for (int i = 0; i < 7; ++i) {
    // Shape 0 sits in the middle at the largest size; the other six stand around it, 12 to 24
    // units out, with a little jitter in their angle.
    const double a = i * 2 * kPi / 7 + rng.range(-0.3, 0.3), d = (i == 0 ? 0 : rng.range(12, 24)) * s;
    const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d, z = (i == 0 ? 14 : rng.range(6, 10)) * s;
    const Rgb c = pal::kFestive[(i + n) % 6];
    // Cases that break leave a path and a colour for the shared fill after the switch. Those that
    // continue skip that fill, because they stroke their path or hand the colour to the helper.
    switch ((n - 1) % 12) {
      case 0: star(cr, x, y, z, z * 0.45, 0.3); setColor(cr, pal::kSun); break;
      case 1: heart(cr, x, y, z * 1.6); setColor(cr, i % 2 ? pal::kWhite : pal::kCoral); break;
      case 2: circle(cr, x, y, z * 0.7); setColor(cr, pal::kWhite, 0.8); break;
      case 3: sparkle(cr, x, y, z * 1.8); setColor(cr, pal::kWhite); break;
      case 4: confettiBit(cr, i, x, y, z * 1.2, rng.range(0, 180), c); continue;
      case 5:
        // Eight spokes, 45 degrees apart, gathered into one path and stroked once.
        for (int k = 0; k < 8; ++k) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x + std::cos(k * kPi / 4) * z, y + std::sin(k * kPi / 4) * z);
        }
        cairo_set_line_width(cr, 2 * s);
        setColor(cr, c);
        cairo_stroke(cr);
        continue;
      case 6: flower(cr, x, y, z * 0.7, c); continue;
      case 7: ellipse(cr, x, y, z, z * 0.5); setColor(cr, i % 2 ? pal::kSun : pal::kCoral); break;
      case 8:
        // Round head and upright stem share one path, so the single fill after the switch paints
        // both.
        circle(cr, x, y + z * 0.5, z * 0.45);
        cairo_rectangle(cr, x + z * 0.3, y - z, z * 0.18, z * 1.5);
        setColor(cr, pal::kInk);
        break;
      case 9: star(cr, x, y, z, z * 0.45, 0.3); setColor(cr, c); break;
      case 10:
        ellipse(cr, x - z * 0.5, y, z * 0.5, z * 0.7);
        ellipse(cr, x + z * 0.5, y, z * 0.5, z * 0.7);
        setColor(cr, c);
        break;
      default: circle(cr, x, y, z * 0.6); setColor(cr, i % 2 ? pal::kSun : pal::kOrange); break;
    }
    cairo_fill(cr);
  }
}

}  // namespace magicart

namespace {

// A rounded board in the book's finish: white rim, a pale face, a soft shadow below.
void board(cairo_t* cr, double w, double h, Rgb face) {
  // The corner radius stops at 36: a board 88 high would allow 40 and gets 36, and only boards
  // lower than 80 get less. The face is inset by 5 and its radius is 5 smaller, which keeps the
  // white rim even round the corners.
  const double r = std::min(h / 2 - 4, 36.0);
  softShadow(cr, [&](cairo_t* c) { roundedRect(c, 4, 4, w - 8, h - 12, r); }, 0, 4, 5, pal::kInk, 0.35);
  roundedRect(cr, 4, 4, w - 8, h - 12, r);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRect(cr, 9, 9, w - 18, h - 22, r - 5);
  fillVertical(cr, 9, h - 13, lighter(face, 0.35), face);
}

void well(cairo_t* cr, double cx, double cy, double r) {
  circle(cr, cx, cy + 1.5, r);
  setColor(cr, pal::kInk, 0.18);
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

// The pencil is laid out along the x axis around the origin, s being its nominal length, and then
// turned by -45 degrees. As y grows downwards in cairo, the tip ends up at the upper right and the
// pink end at the lower left.
void pencil(cairo_t* cr, double cx, double cy, double s, Rgb body) {
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, deg(-45));
  roundedRect(cr, -s * 0.5, -s * 0.13, s * 0.72, s * 0.26, s * 0.06);
  setColor(cr, body);
  cairo_fill(cr);
  // Overlaps the body by 0.04 s, so no gap opens between the two rounded ends.
  roundedRect(cr, -s * 0.62, -s * 0.13, s * 0.16, s * 0.26, s * 0.06);
  setColor(cr, pal::kPink);
  cairo_fill(cr);
  polygon(cr, {{s * 0.22, -s * 0.13}, {s * 0.5, 0}, {s * 0.22, s * 0.13}});
  setColor(cr, pal::kSand);
  cairo_fill(cr);
}

// The toolbar glyphs that the shared pictograms do not have.
void toolbarGlyph(cairo_t* cr, int i, const Rect& f) {
  const double cx = f.cx(), cy = f.cy(), s = f.w;
  switch (i) {
    case 1:  // a painter's palette
      ellipse(cr, cx, cy, s * 0.34, s * 0.27);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      for (int k = 0; k < 5; ++k) {
        circle(cr, cx - s * 0.18 + k * s * 0.09, cy - s * 0.08 + (k % 2) * s * 0.08, s * 0.05);
        setColor(cr, pal::kPieces[k]);
        cairo_fill(cr);
      }
      return;
    case 2:  // three brush sizes
      for (int k = 0; k < 3; ++k) {
        // The radii shrink by 0.03 s per step: 0.11, 0.08 and 0.05 of the face width.
        circle(cr, cx - s * 0.2 + k * s * 0.2, cy, s * (0.11 - k * 0.03));
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
      }
      return;
    case 3: {  // undo: a round arrow turning back
      cairo_set_line_width(cr, s * 0.1);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      // Angles grow clockwise on screen, so the arc sweeps 270 degrees over the top and leaves its
      // gap at the lower left. The arrowhead goes on the starting end, which makes the arrow point
      // back.
      cairo_arc(cr, cx + s * 0.04, cy + s * 0.04, s * 0.2, deg(-160), deg(110));
      setColor(cr, pal::kWhite);
      cairo_stroke(cr);
      polygon(cr, {{cx - s * 0.3, cy - s * 0.2}, {cx - s * 0.08, cy - s * 0.1}, {cx - s * 0.26, cy + s * 0.06}});
      // White is still the current source from the stroke above.
      cairo_fill(cr);
      return;
    }
    case 4:  // a patterned swatch
      roundedRect(cr, cx - s * 0.25, cy - s * 0.25, s * 0.5, s * 0.5, s * 0.08);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      // Squares with an even r + c are filled, five of nine. The grid is 0.42 s wide in a 0.5 s
      // swatch, which leaves a margin of 0.04 s on each side.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          if ((r + c) % 2 == 0) cairo_rectangle(cr, cx - s * 0.21 + c * s * 0.14, cy - s * 0.21 + r * s * 0.14, s * 0.14, s * 0.14);
      setColor(cr, pal::kCoral);
      cairo_fill(cr);
      return;
    case 5:  // a bow
      for (int side : {-1, 1}) {
        polygon(cr, {{cx, cy}, {cx + side * s * 0.32, cy - s * 0.18}, {cx + side * s * 0.32, cy + s * 0.18}});
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
      }
      // The knot goes on last to cover the point where the two loops meet.
      circle(cr, cx, cy, s * 0.08);
      setColor(cr, pal::kSun);
      cairo_fill(cr);
      return;
    case 6:  // sparkles
      sparkle(cr, cx - s * 0.08, cy + s * 0.04, s * 0.46);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      sparkle(cr, cx + s * 0.2, cy - s * 0.18, s * 0.22);
      setColor(cr, pal::kSun);
      cairo_fill(cr);
      return;
    default: return;
  }
}

// i runs from 1 to 8 and picks the base colour as well as the glyph. For the 113 by 133 button the
// face passed to candy is a 105 unit square at (4, 8), with half its side as radius, so it is
// round.
void toolbarButton(cairo_t* cr, double w, double h, int i) {
  static constexpr Rgb kBase[8] = {pal::kCoral, pal::kOrange, pal::kBlue,      pal::kTeal,
                                   pal::kPink,  pal::kPurple, pal::kGrassDeep, pal::kSunDeep};
  const Rgb base = kBase[i - 1];
  const double d = w - 8;
  const Rect face = candy(cr, {4, (h - d) / 2 - 6, d, d}, d / 2, base);
  // These two use the shared pictograms; toolbarGlyph has no case for them and would leave the
  // button bare.
  if (i == 7 || i == 8) {
    Paint p;
    p.detail = base;
    drawEmbossedGlyph(cr, i == 7 ? Glyph::Picture : Glyph::Camera, face.cx(), face.cy(), face.w * 0.6, p, darker(base, 0.45));
    return;
  }
  toolbarGlyph(cr, i, face);
}

void brushSizePanel(cairo_t* cr, double w, double h) {
  board(cr, w, h, pal::kSkyBottom);
  // Each row holds the x and y offset from the panel centre, the scale of a well of radius 34, and
  // the brush radius, drawn 1.4 times as large. The first row gives a well of 32.3 with a dot of
  // 17.5.
  const double rings[3][4] = {{-67, -8, 0.95, 12.5}, {17, -9, 0.73, 8}, {85, -9, 0.46, 3.5}};
  for (const auto& r : rings) {
    const double cx = w / 2 + r[0], cy = h / 2 + r[1];
    well(cr, cx, cy, 34 * r[2]);
    circle(cr, cx, cy, r[3] * 1.4);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
  }
}

void brushColorPanel(cairo_t* cr, double w, double h) {
  board(cr, w, h, pal::kSkyBottom);
  const double xs[8] = {-310, -220, -134, -48, 42, 131, 220, 310};
  // The order matches xs from left to right. These are plain RGB values and not palette colours,
  // so the blob shows the paint itself.
  const int rgb[8][3] = {{255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 0}, {144, 99, 64}, {126, 36, 135}, {255, 255, 255}, {0, 0, 0}};
  for (int i = 0; i < 8; ++i) {
    const double cx = w / 2 + xs[i], cy = h / 2 - 8;
    well(cr, cx, cy, 33);
    // A paint blob in the exact brush colour.
    std::vector<Pt> blob;
    for (int k = 0; k < 9; ++k) {
      // The radius wavers between 21 and 27, so the blob stays inside its well of 33. Adding i
      // shifts the wave, which gives each colour its own outline.
      const double a = k * 2 * kPi / 9, rr = 24 + 3 * std::sin(k * 2.3 + i);
      blob.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    roundedPolygon(cr, blob, 8);
    cairo_set_source_rgb(cr, rgb[i][0] / 255.0, rgb[i][1] / 255.0, rgb[i][2] / 255.0);
    // The path is kept for the outline, without which the white blob would vanish on its white
    // well.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, pal::kInk, 0.35);
    cairo_stroke(cr);
    ellipse(cr, cx - 8, cy - 9, 7, 4);
    setColor(cr, pal::kWhite, 0.6);
    cairo_fill(cr);
  }
}

void controlPanel(cairo_t* cr, double w, double h) {
  board(cr, w, h, pal::kLilac);
  const Glyph glyphs[3] = {Glyph::Play, Glyph::Play, Glyph::Cross};
  const Rgb bases[3] = {pal::kGrassDeep, pal::kSunDeep, pal::kCoral};
  for (int i = 0; i < 3; ++i) {
    // Centres are 68 apart around the middle: 43, 111 and 179 on the 222 wide panel, for play,
    // pause and stop.
    const double cx = w / 2 - 68 + 68 * i, cy = h / 2 - 4;
    const Rect face = candy(cr, {cx - 27, cy - 28, 54, 54}, 27, bases[i]);
    if (i == 1) {  // pause: two bars
      for (double dx : {-7.0, 7.0}) {
        roundedRect(cr, face.cx() + dx - 4, face.cy() - 11, 8, 22, 3);
        setColor(cr, pal::kWhite);
        cairo_fill(cr);
      }
    } else if (i == 2) {  // stop: a square
      roundedRect(cr, face.cx() - 10, face.cy() - 10, 20, 20, 4);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
    } else {
      Paint p;
      p.detail = bases[i];
      drawGlyph(cr, glyphs[i], face.cx() + 1, face.cy(), face.w * 0.55, p);
    }
  }
}

void toyPiano(cairo_t* cr, double w, double h) {
  softShadow(cr, [&](cairo_t* c) { roundedRect(c, 8, 8, w - 16, h - 30, 24); }, 0, 6, 6, pal::kInk, 0.4);
  roundedRect(cr, 8, 8, w - 16, h - 30, 24);
  fillVertical(cr, 8, h - 22, lighter(pal::kCoral, 0.2), darker(pal::kCoral, 0.1));
  for (double x : {30.0, w - 40}) {
    // The feet start 8 above the lower edge of the body, which ends at h - 22, so they join it
    // without a gap.
    roundedRect(cr, x, h - 30, 12, 26, 5);
    setColor(cr, darker(pal::kCoral, 0.35));
    cairo_fill(cr);
  }
  // Eight white keys share the width left after a margin of 26 on each side: (262 - 52) / 8 =
  // 26.25 each.
  const double kx = 26, ky = 44, kw = (w - 52) / 8, kh = h - 80;
  for (int i = 0; i < 8; ++i) {
    roundedRect(cr, kx + i * kw + 1.5, ky, kw - 3, kh, 6);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    roundedRect(cr, kx + i * kw + 1.5, ky + kh - 12, kw - 3, 10, 5);
    // Seven colours for eight keys: the last key repeats the first one's colour, as the octave
    // repeats its note.
    setColor(cr, pal::kPieces[i % 7], 0.9);
    cairo_fill(cr);
  }
  // Black keys are centred on the joints between white keys. Joints 3 and 7 stay free, as between
  // E and F and between B and C, and the white keys must be painted first.
  for (int i : {1, 2, 4, 5, 6}) {
    roundedRect(cr, kx + i * kw - kw * 0.28, ky, kw * 0.56, kh * 0.55, 4);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
  }
  for (int i = 0; i < 3; ++i) {
    circle(cr, w / 2 - 30 + i * 30, 26, 7);
    setColor(cr, pal::kFestive[i * 2]);
    cairo_fill(cr);
  }
}

void drawToggle(cairo_t* cr, double w, double h, bool off) {
  const Rgb base = off ? hex(0xB9B3D6) : pal::kTeal;
  const double d = std::min(w, h) - 8;
  const Rect face = candy(cr, {(w - d) / 2, 2, d, d}, d / 2, base);
  pencil(cr, face.cx() + 3, face.cy() - 3, face.w * 0.72, off ? hex(0xE5E2F2) : pal::kSun);
  // The pencil leans to the right, so a stroke from upper left to lower right crosses it.
  if (off) {
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, face.x + face.w * 0.22, face.y + face.h * 0.22);
    cairo_line_to(cr, face.x + face.w * 0.78, face.y + face.h * 0.78);
    setColor(cr, pal::kWhite);
    cairo_stroke(cr);
  }
}

}  // namespace

void genMagicShared(Output& out) {
  // The order is tied to i: entry i - 1 must match colour i - 1 in toolbarButton and case i in
  // toolbarGlyph.
  static constexpr const char* kButtons[8] = {"brushcolorbtn", "brushsizebtn", "undobtn", "texturebtn",
                                              "accsbtn", "particlebtn", "backgroundbtn", "screenshotbtn"};
  for (int i = 1; i <= 8; ++i)
    out.png(kMagic + "button/" + kButtons[i - 1] + ".png", 113, 133,
            [i](cairo_t* cr, double w, double h) { toolbarButton(cr, w, h, i); });
  out.png(kMagic + "panel/brushsizepanel.png", 262, 117, brushSizePanel);
  out.png(kMagic + "panel/brushcolorpanel.png", 726, 117, brushColorPanel);
  out.png(kMagic + "panel/pcc.png", 222, 88, controlPanel);
  out.png(kMagic + "panel/toypiano.png", 262, 135, toyPiano);
  out.png(kMagic + "other/ring.png", 81, 79, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, 36);
    cairo_set_line_width(cr, 3);
    setColor(cr, pal::kWhite, 0.6);
    cairo_stroke(cr);
  });
  out.png(kMagic + "other/selection_ring.png", 81, 79, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, 35);
    cairo_set_line_width(cr, 7);
    setColor(cr, pal::kSun);
    // Keeps the circle for the second, thinner stroke, which leaves 2.25 units of the lighter
    // yellow on either side of it.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, pal::kSunDeep);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
      // The sparkles sit on the ring's diagonals, at -45, 45, 135 and 225 degrees.
      sparkle(cr, w / 2 + 35 * std::cos(deg(-45 + 90 * k)), h / 2 + 35 * std::sin(deg(-45 + 90 * k)), 12);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
    }
  });
  out.png(kMagic + "other/memory_on.png", 78, 76, [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, 37);
    setColor(cr, pal::kSunDeep);
    cairo_fill(cr);
    circle(cr, w / 2, h / 2, 34);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  });
  // Opaque black with a pure white disc, so no pixel is left transparent. The radius of 36 equals
  // kWell in the slot panels; the two should change together.
  out.png(kMagic + "mask/mask_sel.png", 88, 88, [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    circle(cr, w / 2, h / 2, 36);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  });
  out.png(kMagic + "other/drawon.png", 78, 76, [](cairo_t* cr, double w, double h) { drawToggle(cr, w, h, false); });
  out.png(kMagic + "other/drawoff.png", 78, 76, [](cairo_t* cr, double w, double h) { drawToggle(cr, w, h, true); });
  // The brush colour mark: white, so the app's tint shows the colour itself.
  out.png(kMagic + "other/drawclr.png", 78, 76, [](cairo_t* cr, double w, double h) {
    std::vector<Pt> blob;
    for (int k = 0; k < 9; ++k) {
      // Nine points at a radius of 9 to 13 around (21, 55), on a canvas as large as the two
      // toggles above. The white stroke adds 1.25 units all round.
      const double a = k * 2 * kPi / 9, r = 11 + 2 * std::sin(k * 2.1);
      blob.push_back({w * 0.27 + r * std::cos(a), h * 0.72 + r * std::sin(a)});
    }
    roundedPolygon(cr, blob, 4);
    setColor(cr, pal::kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  });
}

}  // namespace artgen
