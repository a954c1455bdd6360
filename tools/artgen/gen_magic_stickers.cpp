// SPDX-License-Identifier: MIT
// The twelve stickers of each pack: hats, bows, sunglasses, a bone, a ball of wool,
// flowers, a sun... bold shapes with the plum outline of the rest of the book.
#include <cmath>

#include "tools/artgen/magic_art.h"
#include "tools/artgen/scenery.h"

namespace artgen::magicart {

using namespace kit;

namespace {

constexpr double kLine = 4;

// Fills the current path with c and outlines it in ink.
void inked(cairo_t* cr, Rgb c) {
  setColor(cr, c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, kLine);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, pal::kInk);
  cairo_stroke(cr);
}

void shine(cairo_t* cr, double x, double y, double rx, double ry) {
  ellipse(cr, x, y, rx, ry);
  setColor(cr, pal::kWhite, 0.55);
  cairo_fill(cr);
}

void partyHat(cairo_t* cr, double w, double h) {
  roundedPolygon(cr, {{w * 0.5, 18}, {w * 0.86, h - 14}, {w * 0.14, h - 14}}, 6);
  inked(cr, pal::kPurple);
  Saved keep(cr);
  roundedPolygon(cr, {{w * 0.5, 18}, {w * 0.86, h - 14}, {w * 0.14, h - 14}}, 6);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i) {
    circle(cr, w * (0.36 + 0.1 * (i % 3)), 50 + i * 24.0, 7);
    setColor(cr, pal::kFestive[i]);
    cairo_fill(cr);
  }
  cairo_reset_clip(cr);
  roundedRect(cr, w * 0.1, h - 24, w * 0.8, 18, 9);
  inked(cr, pal::kSun);
  circle(cr, w * 0.5, 16, 13);
  inked(cr, pal::kCoral);
}

void bow(cairo_t* cr, double w, double h, Rgb c) {
  const double cx = w / 2, cy = h / 2;
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + side * w * 0.25, cy - h * 0.55, cx + side * w * 0.52, cy - h * 0.3, cx + side * w * 0.44, cy);
    cairo_curve_to(cr, cx + side * w * 0.52, cy + h * 0.3, cx + side * w * 0.25, cy + h * 0.55, cx, cy);
    cairo_close_path(cr);
    inked(cr, c);
  }
  roundedRect(cr, cx - 14, cy - 18, 28, 36, 10);
  inked(cr, darker(c, 0.15));
  shine(cr, cx - w * 0.25, cy - h * 0.18, 10, 6);
  shine(cr, cx + w * 0.2, cy - h * 0.18, 10, 6);
}

void sunglasses(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.45, h * 0.35);
  cairo_curve_to(cr, w * 0.48, h * 0.25, w * 0.52, h * 0.25, w * 0.55, h * 0.35);
  cairo_set_line_width(cr, 8);
  setColor(cr, pal::kInk);
  cairo_stroke(cr);
  for (double cx : {w * 0.26, w * 0.74}) {
    roundedRect(cr, cx - w * 0.2, h * 0.18, w * 0.4, h * 0.64, h * 0.3);
    inked(cr, hex(0x28214A));
    shine(cr, cx - w * 0.08, h * 0.36, w * 0.06, h * 0.08);
  }
  roundedRect(cr, 4, h * 0.24, w - 8, 10, 5);
  setColor(cr, pal::kCoral);
  cairo_fill(cr);
}

void bone(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  const double r = h * 0.26;
  circle(cr, r + 6, h * 0.32, r);
  circle(cr, r + 6, h * 0.68, r);
  circle(cr, w - r - 6, h * 0.32, r);
  circle(cr, w - r - 6, h * 0.68, r);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  cairo_new_path(cr);
  for (double cx : {r + 6, w - r - 6})
    for (double cy : {h * 0.32, h * 0.68}) circle(cr, cx, cy, r - kLine / 2);
  setColor(cr, pal::kCream);
  cairo_fill(cr);
  roundedRect(cr, r + 4, h * 0.3, w - 2 * r - 8, h * 0.4, 6);
  setColor(cr, pal::kCream);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, kLine);
  cairo_new_path(cr);
  cairo_move_to(cr, r + 10, h * 0.3);
  cairo_line_to(cr, w - r - 10, h * 0.3);
  cairo_move_to(cr, r + 10, h * 0.7);
  cairo_line_to(cr, w - r - 10, h * 0.7);
  setColor(cr, pal::kInk);
  cairo_stroke(cr);
}

void ball(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 5;
  const Rgb cols[3] = {pal::kCoral, pal::kSun, pal::kBlue};
  for (int i = 0; i < 6; ++i) {
    cairo_move_to(cr, w / 2, h / 2);
    cairo_arc(cr, w / 2, h / 2, r, i * kPi / 3, (i + 1) * kPi / 3);
    cairo_close_path(cr);
    setColor(cr, i % 2 ? pal::kWhite : cols[i / 2]);
    cairo_fill(cr);
  }
  circle(cr, w / 2, h / 2, r);
  cairo_set_line_width(cr, kLine);
  setColor(cr, pal::kInk);
  cairo_stroke(cr);
  shine(cr, w * 0.36, h * 0.32, r * 0.22, r * 0.14);
}

void woolBall(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 10;
  circle(cr, w / 2, h / 2, r);
  inked(cr, pal::kPink);
  Saved keep(cr);
  circle(cr, w / 2, h / 2, r - 2);
  cairo_clip(cr);
  cairo_set_line_width(cr, 3);
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, w / 2 - r, h / 2 + i * 12);
    cairo_curve_to(cr, w / 2 - r / 2, h / 2 + i * 12 - 20, w / 2 + r / 2, h / 2 + i * 12 + 20, w / 2 + r, h / 2 + i * 12);
  }
  setColor(cr, pal::kBerry);
  cairo_stroke(cr);
  cairo_reset_clip(cr);
  cairo_move_to(cr, w / 2 + r * 0.7, h / 2 + r * 0.7);
  cairo_curve_to(cr, w - 6, h - 10, w - 30, h - 2, w - 4, h - 4);
  cairo_set_line_width(cr, 4);
  setColor(cr, pal::kBerry);
  cairo_stroke(cr);
}

void crown(cairo_t* cr, double w, double h) {
  roundedPolygon(cr, {{10, h - 12}, {14, 30}, {w * 0.3, h * 0.5}, {w * 0.5, 12}, {w * 0.7, h * 0.5}, {w - 14, 30}, {w - 10, h - 12}}, 5);
  inked(cr, pal::kSun);
  roundedRect(cr, 10, h - 34, w - 20, 22, 6);
  inked(cr, pal::kSunDeep);
  for (int i = 0; i < 3; ++i) {
    circle(cr, w * (0.3 + 0.2 * i), h - 23, 6);
    setColor(cr, i == 1 ? pal::kCoral : pal::kTeal);
    cairo_fill(cr);
  }
  for (double x : {14.0, w * 0.5, w - 14}) {
    circle(cr, x, x == w * 0.5 ? 12 : 30, 8);
    inked(cr, pal::kCoral);
  }
}

void bigFlower(cairo_t* cr, double w, double h, Rgb petal) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.22;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    ellipse(cr, cx + std::cos(a) * r * 1.3, cy + std::sin(a) * r * 1.3, r * 0.75, r * 0.75);
    inked(cr, petal);
  }
  circle(cr, cx, cy, r);
  inked(cr, pal::kSunDeep);
  shine(cr, cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.2);
}

void sunSticker(cairo_t* cr, double w, double h) { sun(cr, w / 2, h / 2, std::min(w, h) * 0.3); }

void heartSticker(cairo_t* cr, double w, double h) {
  heart(cr, w / 2, h / 2 + 4, std::min(w, h) * 0.85);
  inked(cr, pal::kCoral);
  shine(cr, w * 0.32, h * 0.34, 12, 8);
}

void bowtie(cairo_t* cr, double w, double h) {
  roundedPolygon(cr, {{w / 2, h / 2}, {8, 8}, {8, h - 8}}, 8);
  inked(cr, pal::kBlue);
  roundedPolygon(cr, {{w / 2, h / 2}, {w - 8, 8}, {w - 8, h - 8}}, 8);
  inked(cr, pal::kBlue);
  roundedRect(cr, w / 2 - 14, h / 2 - 16, 28, 32, 8);
  inked(cr, pal::kNavy);
  for (double x : {w * 0.2, w * 0.8}) {
    circle(cr, x, h / 2, 6);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
}

void starWand(cairo_t* cr, double w, double h) {
  roundedRect(cr, w / 2 - 6, h * 0.4, 12, h * 0.58, 6);
  inked(cr, pal::kPink);
  star(cr, w / 2, h * 0.3, w * 0.46, w * 0.2, 0.25);
  inked(cr, pal::kSun);
  sparkle(cr, w * 0.15, h * 0.1, 18);
  sparkle(cr, w * 0.88, h * 0.5, 14);
  setColor(cr, pal::kSunDeep);
  cairo_fill(cr);
}

void butterfly(cairo_t* cr, double w, double h) {
  for (int side : {-1, 1}) {
    ellipse(cr, w / 2 + side * w * 0.24, h * 0.36, w * 0.22, h * 0.28);
    inked(cr, side < 0 ? pal::kPurple : pal::kPurple);
    ellipse(cr, w / 2 + side * w * 0.2, h * 0.72, w * 0.16, h * 0.2);
    inked(cr, pal::kPink);
    circle(cr, w / 2 + side * w * 0.26, h * 0.36, w * 0.07);
    setColor(cr, pal::kSun);
    cairo_fill(cr);
  }
  roundedRect(cr, w / 2 - 7, h * 0.2, 14, h * 0.7, 7);
  inked(cr, pal::kInk);
  cairo_move_to(cr, w / 2, h * 0.2);
  cairo_curve_to(cr, w / 2 - 10, 4, w / 2 - 24, 6, w / 2 - 26, 10);
  cairo_move_to(cr, w / 2, h * 0.2);
  cairo_curve_to(cr, w / 2 + 10, 4, w / 2 + 24, 6, w / 2 + 26, 10);
  cairo_set_line_width(cr, 3);
  setColor(cr, pal::kInk);
  cairo_stroke(cr);
}

void fishSticker(cairo_t* cr, double w, double h) {
  polygon(cr, {{w * 0.22, h / 2}, {6, 10}, {6, h - 10}});
  inked(cr, pal::kOrange);
  ellipse(cr, w * 0.56, h / 2, w * 0.4, h * 0.4);
  inked(cr, pal::kSun);
  cairo_set_line_width(cr, 3);
  for (double x : {w * 0.45, w * 0.58}) {
    cairo_arc(cr, x, h / 2, h * 0.22, -kPi / 2.6, kPi / 2.6);
    setColor(cr, pal::kOrange);
    cairo_stroke(cr);
  }
  circle(cr, w * 0.8, h * 0.42, 7);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
}

void mouseToy(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, 14, h * 0.62);
  cairo_curve_to(cr, -6, h * 0.3, 30, h * 0.1, 40, h * 0.5);
  cairo_set_line_width(cr, 4);
  setColor(cr, pal::kInk);
  cairo_stroke(cr);
  ellipse(cr, w * 0.55, h * 0.62, w * 0.36, h * 0.3);
  inked(cr, hex(0xB9B3D6));
  circle(cr, w * 0.62, h * 0.3, h * 0.16);
  inked(cr, pal::kPink);
  circle(cr, w * 0.86, h * 0.58, 6);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  circle(cr, w * 0.92, h * 0.68, 7);
  inked(cr, pal::kPink);
}

void strawHat(cairo_t* cr, double w, double h) {
  ellipse(cr, w / 2, h * 0.72, w * 0.47, h * 0.22);
  inked(cr, hex(0xF2CF6B));
  cairo_move_to(cr, w * 0.26, h * 0.7);
  cairo_curve_to(cr, w * 0.26, h * 0.1, w * 0.74, h * 0.1, w * 0.74, h * 0.7);
  cairo_close_path(cr);
  inked(cr, hex(0xF7DB84));
  roundedRect(cr, w * 0.26, h * 0.52, w * 0.48, h * 0.14, 4);
  inked(cr, pal::kCoral);
  flower(cr, w * 0.68, h * 0.56, 10, pal::kWhite);
}

void carrot(cairo_t* cr, double w, double h) {
  for (int i = -1; i <= 1; ++i) {
    ellipse(cr, w / 2 + i * 14, h * 0.16, 10, 26);
    inked(cr, pal::kGrassDeep);
  }
  roundedPolygon(cr, {{w * 0.14, h * 0.28}, {w * 0.86, h * 0.28}, {w / 2, h - 6}}, 10);
  inked(cr, pal::kOrange);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, w * 0.3 + i * 6, h * (0.42 + 0.14 * i));
    cairo_line_to(cr, w * 0.52 + i * 4, h * (0.42 + 0.14 * i));
  }
  setColor(cr, darker(pal::kOrange, 0.25));
  cairo_stroke(cr);
}

void apple(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w / 2, h * 0.3);
  cairo_curve_to(cr, w * 0.1, h * 0.1, 0, h * 0.7, w * 0.3, h - 6);
  cairo_curve_to(cr, w * 0.4, h - 2, w * 0.6, h - 2, w * 0.7, h - 6);
  cairo_curve_to(cr, w, h * 0.7, w * 0.9, h * 0.1, w / 2, h * 0.3);
  cairo_close_path(cr);
  inked(cr, pal::kCoral);
  roundedRect(cr, w / 2 - 4, 6, 8, h * 0.26, 4);
  inked(cr, pal::kWoodDeep);
  ellipse(cr, w * 0.66, h * 0.16, 18, 9);
  inked(cr, pal::kGrass);
  shine(cr, w * 0.3, h * 0.45, 9, 14);
}

struct Sticker {
  int kind;
  int w, h;
};
enum Kind { kHat, kBow, kGlasses, kBone, kBall, kWool, kCrown, kFlower, kSun, kHeart, kBowtie, kWand, kButterfly,
            kFish, kMouse, kStraw, kCarrot, kApple, kSunflower, kPinkBow };

const Sticker kStickers[kPacks][kItems] = {
    {{kBone, 180, 84}, {kHat, 150, 170}, {kGlasses, 210, 84}, {kBow, 170, 110}, {kBall, 130, 130}, {kCrown, 170, 124},
     {kFlower, 140, 140}, {kSun, 160, 160}, {kHeart, 130, 120}, {kBowtie, 150, 84}, {kWand, 100, 180}, {kButterfly, 160, 130}},
    {{kWool, 140, 140}, {kFish, 180, 100}, {kPinkBow, 170, 110}, {kCrown, 170, 124}, {kGlasses, 210, 84}, {kHat, 150, 170},
     {kFlower, 140, 140}, {kHeart, 130, 120}, {kMouse, 160, 110}, {kButterfly, 160, 130}, {kSun, 160, 160}, {kWand, 100, 180}},
    {{kStraw, 210, 130}, {kSunflower, 150, 150}, {kCarrot, 90, 180}, {kApple, 130, 140}, {kSun, 160, 160}, {kBow, 170, 110},
     {kCrown, 170, 124}, {kGlasses, 210, 84}, {kButterfly, 160, 130}, {kHeart, 130, 120}, {kHat, 150, 170}, {kBall, 130, 130}},
};

const Sticker& stickerOf(int pack, int n) { return kStickers[(pack - 1) % kPacks][(n - 1) % kItems]; }

}  // namespace

Size stickerSize(int pack, int n) { return {stickerOf(pack, n).w, stickerOf(pack, n).h}; }

void drawSticker(cairo_t* cr, int pack, int n) {
  const Sticker& s = stickerOf(pack, n);
  const double w = s.w, h = s.h;
  Saved keep(cr);
  switch (s.kind) {
    case kHat: partyHat(cr, w, h); break;
    case kBow: bow(cr, w, h, pal::kCoral); break;
    case kPinkBow: bow(cr, w, h, pal::kPink); break;
    case kGlasses: sunglasses(cr, w, h); break;
    case kBone: bone(cr, w, h); break;
    case kBall: ball(cr, w, h); break;
    case kWool: woolBall(cr, w, h); break;
    case kCrown: crown(cr, w, h); break;
    case kFlower: bigFlower(cr, w, h, pal::kPink); break;
    case kSunflower: bigFlower(cr, w, h, pal::kSun); break;
    case kSun: sunSticker(cr, w, h); break;
    case kHeart: heartSticker(cr, w, h); break;
    case kBowtie: bowtie(cr, w, h); break;
    case kWand: starWand(cr, w, h); break;
    case kButterfly: butterfly(cr, w, h); break;
    case kFish: fishSticker(cr, w, h); break;
    case kMouse: mouseToy(cr, w, h); break;
    case kStraw: strawHat(cr, w, h); break;
    case kCarrot: carrot(cr, w, h); break;
    case kApple: apple(cr, w, h); break;
    default: break;
  }
}

}  // namespace artgen::magicart

namespace artgen {

void genMagicStickers(Output& out) {
  using namespace magicart;
  for (int pack = 1; pack <= kPacks; ++pack)
    for (int n = 1; n <= kItems; ++n) {
      const Size s = stickerSize(pack, n);
      out.png(packDir(pack) + "access/accs" + std::to_string(n) + ".png", s.w, s.h,
              [pack, n](cairo_t* cr, double, double) { drawSticker(cr, pack, n); });
    }
}

}  // namespace artgen
