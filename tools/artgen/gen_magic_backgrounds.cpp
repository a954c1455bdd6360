// SPDX-License-Identifier: MIT
// The twelve full-screen Magic backgrounds of each pack: picture-book places (a park, a
// beach, snow, a night sky, a farmyard, under the sea...) with a calm middle where the
// finished picture stands. Flat fills and gradients only, so they stay cheap to draw.
#include <cmath>

#include "tools/artgen/magic_art.h"
#include "tools/artgen/magic_scenery.h"
#include "tools/artgen/scenery.h"

namespace artgen::magicart {

using namespace kit;

namespace {

constexpr double W = kBgW, H = kBgH;

// The scenes ------------------------------------------------------------------------------

void park(cairo_t* cr, Rng& rng, int v) {
  skyGradient(cr, W, H, v == 2 ? pal::kOrange : pal::kSkyTop, v == 2 ? pal::kPeach : pal::kSkyBottom);
  sun(cr, W - 230, 120, 60);
  cloud(cr, 300, 110, 64);
  cloud(cr, 760, 80, 48, 0.9);
  hill(cr, W, H, 520, 30, 1.2, 0.5, pal::kGrass);
  hill(cr, W, H, 610, 22, 2.0, 1.7, pal::kGrassDeep);
  tree(cr, 130, 560, 260, pal::kLeaf);
  tree(cr, W - 150, 590, 230, pal::kGrassDeep);
  meadowFlowers(cr, rng, 650, 750, 14);
}

void beach(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, pal::kSkyTop, pal::kSkyBottom);
  sun(cr, 200, 110, 56);
  cloud(cr, W - 330, 100, 54);
  fillRect(cr, 0, 430, W, 140, pal::kBlue);
  cairo_set_line_width(cr, 5);
  for (int row = 0; row < 3; ++row)
    for (double x = 20 + row * 40; x < W; x += 130) {
      cairo_arc(cr, x, 470 + row * 35, 22, kPi * 1.1, kPi * 1.9);
      setColor(cr, pal::kWhite, 0.7);
      cairo_stroke(cr);
    }
  hill(cr, W, H, 580, 16, 1.5, 0.3, pal::kSand);
  for (int i = 0; i < 8; ++i) {
    const double x = i % 2 ? rng.range(30, 330) : rng.range(W - 330, W - 30);
    star(cr, x, rng.range(640, 740), 16, 7, 0.4);
    setColor(cr, i % 3 ? pal::kCoral : pal::kOrange);
    cairo_fill(cr);
  }
  // Palm trees at both sides.
  for (double x : {90.0, W - 100}) {
    cairo_move_to(cr, x, 700);
    cairo_curve_to(cr, x + 10, 560, x - 20, 420, x + 20, 300);
    cairo_set_line_width(cr, 26);
    setColor(cr, pal::kWoodDeep);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) leaf(cr, x + 20, 300, 0.8, -160 + k * 45, pal::kLeaf);
  }
}

void snow(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, hex(0x9FD3F5), hex(0xEAF7FF));
  hill(cr, W, H, 540, 34, 1.1, 0.9, hex(0xF4FBFF));
  hill(cr, W, H, 640, 20, 1.8, 2.2, pal::kWhite);
  for (double x : {70.0, 190.0, 300.0}) pine(cr, x, 600 + (x == 190.0 ? 20 : 0), 1.1, pal::kLeaf, true);
  for (double x : {W - 90, W - 220}) pine(cr, x, 610, 1.2, pal::kLeaf, true);
  // A snowman on the right.
  for (int i = 0; i < 3; ++i) {
    circle(cr, W - 330, 690 - i * 62 + i * i * 8, 48 - i * 12);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  polygon(cr, {{W - 330, 562}, {W - 298, 570}, {W - 330, 576}});
  setColor(cr, pal::kOrange);
  cairo_fill(cr);
  for (int i = 0; i < 70; ++i) {
    circle(cr, rng.range(0, W), rng.range(0, H), rng.range(3, 8));
    setColor(cr, pal::kWhite, rng.range(0.6, 1));
    cairo_fill(cr);
  }
}

void night(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, hex(0x1B2260), hex(0x4A3F9A));
  starsField(cr, rng, 60, 430);
  circle(cr, W - 230, 130, 64);
  setColor(cr, hex(0xFFF3B0));
  cairo_fill(cr);
  circle(cr, W - 200, 110, 58);
  setColor(cr, hex(0x1F2768));
  cairo_fill(cr);
  hill(cr, W, H, 600, 26, 1.3, 0.4, hex(0x2D3A7A));
  house(cr, 150, 640, 1.2, hex(0x5B6BC9), pal::kCoral, true);
  house(cr, W - 170, 650, 1.0, hex(0x6D5BC9), pal::kBerry, true);
  hill(cr, W, H, 690, 14, 2.3, 1.1, hex(0x24306A));
}

void farmyard(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, pal::kSkyTop, pal::kSkyBottom);
  sun(cr, W - 180, 110, 54);
  cloud(cr, 520, 90, 48);
  hill(cr, W, H, 520, 24, 1, 1.2, pal::kGrass);
  // The barn.
  fillRect(cr, 40, 330, 240, 250, pal::kCoral);
  roundedPolygon(cr, {{20, 340}, {160, 230}, {300, 340}}, 8);
  setColor(cr, darker(pal::kCoral, 0.25));
  cairo_fill(cr);
  fillRect(cr, 110, 440, 100, 140, pal::kWhite);
  fillRect(cr, 120, 450, 80, 130, darker(pal::kCoral, 0.3));
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, 120, 450);
  cairo_line_to(cr, 200, 580);
  cairo_move_to(cr, 200, 450);
  cairo_line_to(cr, 120, 580);
  setColor(cr, pal::kWhite);
  cairo_stroke(cr);
  fence(cr, 560, pal::kWhite);
  // A haystack on the right.
  cairo_move_to(cr, W - 300, 620);
  cairo_curve_to(cr, W - 300, 470, W - 90, 470, W - 90, 620);
  cairo_close_path(cr);
  setColor(cr, pal::kSun);
  cairo_fill(cr);
  hill(cr, W, H, 680, 10, 2, 0.2, pal::kGrassDeep);
  meadowFlowers(cr, rng, 700, 755, 10);
}

void underSea(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, hex(0x3FB6E8), hex(0x165E9E));
  for (int i = 0; i < 5; ++i) {
    polygon(cr, {{200.0 + i * 260, 0}, {260.0 + i * 260, 0}, {120.0 + i * 260, H}, {40.0 + i * 260, H}});
    setColor(cr, pal::kWhite, 0.07);
    cairo_fill(cr);
  }
  hill(cr, W, H, 690, 18, 1.4, 0.5, pal::kSand);
  for (double x : {60.0, 150.0, 250.0, W - 80, W - 190, W - 270}) seaweed(cr, x, 720, 200 + std::fmod(x, 90), pal::kTeal);
  fish(cr, 180, 240, 1.2, pal::kOrange, false);
  fish(cr, W - 200, 320, 1.0, pal::kSun, true);
  fish(cr, W - 280, 180, 0.8, pal::kPink, true);
  bubbles(cr, rng, 24);
}

void space(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, hex(0x140F3A), hex(0x3A1F6E));
  starsField(cr, rng, 90, H);
  circle(cr, 180, 170, 80);
  fillRadial(cr, 160, 150, 90, pal::kCoral, pal::kBerry);
  circle(cr, W - 190, 560, 90);
  fillRadial(cr, W - 210, 540, 100, pal::kTeal, pal::kNavy);
  cairo_set_line_width(cr, 12);
  ellipse(cr, W - 190, 560, 150, 34);
  setColor(cr, pal::kSun, 0.9);
  cairo_stroke(cr);
  circle(cr, 250, 600, 34);
  fillRadial(cr, 240, 590, 40, pal::kSun, pal::kOrange);
}

void autumn(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, hex(0xFFC48A), hex(0xFFF0D6));
  hill(cr, W, H, 560, 26, 1.2, 2.0, hex(0xE7A24C));
  for (double x : {90.0, 250.0}) tree(cr, x, 600, 250, pal::kOrange);
  for (double x : {W - 110, W - 270}) tree(cr, x, 610, 240, pal::kCoral);
  hill(cr, W, H, 660, 12, 2.2, 0.6, hex(0xC9803A));
  for (int i = 0; i < 40; ++i) {
    const double x = rng.range(0, W), y = rng.range(i % 3 ? 640 : 0, H);
    if (x > 380 && x < W - 380 && y < 640) continue;
    leaf(cr, x, y, 0.15, rng.range(0, 360), pal::kFestive[i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 3]);
  }
}

void rainbow(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, pal::kSkyTop, pal::kSkyBottom);
  const Rgb bands[6] = {pal::kCoral, pal::kOrange, pal::kSun, pal::kGrass, pal::kBlue, pal::kPurple};
  cairo_set_line_width(cr, 34);
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, W / 2, 720, 620 - i * 34, kPi, 2 * kPi);
    setColor(cr, bands[i], 0.85);
    cairo_stroke(cr);
  }
  cloud(cr, 150, 640, 96);
  cloud(cr, W - 260, 640, 96);
  hill(cr, W, H, 660, 20, 1.6, 0.8, pal::kGrass);
  meadowFlowers(cr, rng, 690, 755, 16);
}

void candy(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, hex(0xFFB3D1), hex(0xFFE9F2));
  cloud(cr, 420, 120, 54);
  cloud(cr, W - 420, 90, 44);
  hill(cr, W, H, 560, 30, 1.3, 0.2, pal::kMint);
  hill(cr, W, H, 650, 18, 2, 1.4, hex(0xFF9CC6));
  lollipop(cr, 120, 690, 1.2, pal::kBerry);
  lollipop(cr, 290, 700, 0.8, pal::kTeal);
  lollipop(cr, W - 130, 700, 1.1, pal::kPurple);
  lollipop(cr, W - 300, 700, 0.75, pal::kOrange);
  for (int i = 0; i < 16; ++i) {
    const double x = i % 2 ? rng.range(20, 360) : rng.range(W - 360, W - 20);
    roundedRect(cr, x, rng.range(700, 750), 26, 14, 7);
    setColor(cr, pal::kFestive[i % 6]);
    cairo_fill(cr);
  }
}

void mountains(cairo_t* cr, Rng&, int) {
  skyGradient(cr, W, H, hex(0x7FC8F8), hex(0xE3F6FF));
  cloud(cr, 260, 110, 48);
  sun(cr, W - 260, 120, 50);
  const double peaks[5][3] = {{150, 230, 260}, {430, 180, 300}, {W - 420, 200, 280}, {W - 140, 250, 250}, {W / 2, 300, 240}};
  for (const auto& p : peaks) {
    polygon(cr, {{p[0] - p[2], 520}, {p[0], p[1]}, {p[0] + p[2], 520}});
    setColor(cr, hex(0x8A8FC7));
    cairo_fill(cr);
    polygon(cr, {{p[0] - p[2] * 0.28, p[1] + (520 - p[1]) * 0.28}, {p[0], p[1]}, {p[0] + p[2] * 0.28, p[1] + (520 - p[1]) * 0.28}});
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  fillRect(cr, 0, 520, W, 80, hex(0x5DB8E8));
  hill(cr, W, H, 620, 16, 1.5, 0.3, pal::kGrass);
  for (double x : {60.0, 170.0, W - 70, W - 180}) pine(cr, x, 700, 1.0, pal::kLeaf, false);
}

void garden(cairo_t* cr, Rng& rng, int) {
  skyGradient(cr, W, H, pal::kSkyTop, pal::kSkyBottom);
  cloud(cr, 640, 90, 51);
  fence(cr, 470, pal::kWhite);
  hill(cr, W, H, 580, 10, 1.5, 0.1, pal::kGrass);
  for (int i = 0; i < 10; ++i) {
    const double x = i < 5 ? 40 + i * 70 : W - 40 - (i - 5) * 70;
    cairo_move_to(cr, x, H);
    cairo_line_to(cr, x, 560 - (i % 3) * 40);
    cairo_set_line_width(cr, 8);
    setColor(cr, pal::kLeaf);
    cairo_stroke(cr);
    flower(cr, x, 560 - (i % 3) * 40, 30, pal::kFestive[i % 6]);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = rng.range(60, 320) + (i == 1 ? W - 380 : 0), y = rng.range(140, 340);
    ellipse(cr, x - 14, y, 16, 22);
    ellipse(cr, x + 14, y, 16, 22);
    setColor(cr, pal::kFestive[(i + 2) % 6]);
    cairo_fill(cr);
  }
}

void desert(cairo_t* cr, Rng&, int) {
  skyGradient(cr, W, H, hex(0xFFB067), hex(0xFFE8B5));
  sun(cr, W / 2 + 420, 140, 66);
  hill(cr, W, H, 520, 40, 0.8, 1.0, hex(0xF3C77A));
  hill(cr, W, H, 620, 30, 1.2, 2.6, pal::kSand);
  cactus(cr, 130, 640, 1.1);
  cactus(cr, W - 150, 660, 0.9);
  cactus(cr, W - 300, 700, 0.6);
}

void jungle(cairo_t* cr, Rng&, int) {
  skyGradient(cr, W, H, hex(0xA7E8B0), hex(0xE8FFE8));
  hill(cr, W, H, 600, 30, 1.4, 0.4, pal::kGrassDeep);
  for (int i = 0; i < 6; ++i) {
    leaf(cr, -20, 80 + i * 110, 1.4, -20 + i * 12, i % 2 ? pal::kLeaf : pal::kGrassDeep);
    leaf(cr, W + 20, 90 + i * 110, 1.4, 200 - i * 12, i % 2 ? pal::kGrassDeep : pal::kLeaf);
  }
  for (double x : {320.0, W - 330}) {
    cairo_move_to(cr, x, 0);
    cairo_curve_to(cr, x + 40, 120, x - 40, 200, x + 10, 300);
    cairo_set_line_width(cr, 8);
    setColor(cr, pal::kLeaf);
    cairo_stroke(cr);
    flower(cr, x + 10, 300, 18, pal::kCoral);
  }
}

void cosyRoom(cairo_t* cr, Rng&, int v) {
  const Rgb wall = v == 2 ? hex(0xFCE3EC) : hex(0xFFF1D6), accent = v == 2 ? pal::kPink : pal::kSun;
  fillRect(cr, 0, 0, W, H, wall);
  dotPattern(cr, W, 560, 70, 7, accent, 0.3);
  fillRect(cr, 0, 560, W, H - 560, pal::kWood);
  for (double x = 0; x < W; x += 120) fillRect(cr, x, 560, 4, H - 560, pal::kWoodDeep, 0.35);
  fillRect(cr, 0, 548, W, 16, pal::kWhite);
  // The window with its curtains, the sky outside.
  roundedRect(cr, 80, 100, 230, 260, 16);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRect(cr, 96, 116, 198, 228, 10);
  fillVertical(cr, 116, 344, pal::kSkyTop, pal::kSkyBottom);
  cloud(cr, 170, 210, 20);
  sun(cr, 250, 160, 22);
  fillRect(cr, 192, 116, 6, 228, pal::kWhite);
  for (double x : {52.0, 288.0}) {
    roundedRect(cr, x, 84, 50, 300, 22);
    setColor(cr, v == 2 ? pal::kPurple : pal::kCoral);
    cairo_fill(cr);
  }
  fillRect(cr, 40, 78, 310, 12, pal::kWoodDeep);
  // A framed heart on the right wall.
  roundedRect(cr, W - 300, 150, 170, 140, 10);
  setColor(cr, pal::kWoodDeep);
  cairo_fill(cr);
  roundedRect(cr, W - 288, 162, 146, 116, 6);
  setColor(cr, pal::kCream);
  cairo_fill(cr);
  heart(cr, W - 215, 222, 70);
  setColor(cr, pal::kCoral);
  cairo_fill(cr);
  // The rug, a pet's basket with its cushion, a plant.
  ellipse(cr, W / 2, 700, 430, 52);
  setColor(cr, v == 2 ? pal::kLilac : pal::kMint);
  cairo_fill(cr);
  cairo_set_line_width(cr, 10);
  ellipse(cr, W / 2, 700, 400, 40);
  setColor(cr, pal::kWhite, 0.7);
  cairo_stroke(cr);
  ellipse(cr, W - 190, 640, 130, 52);
  setColor(cr, pal::kWoodDeep);
  cairo_fill(cr);
  ellipse(cr, W - 190, 626, 104, 34);
  setColor(cr, v == 2 ? pal::kBerry : pal::kCoral);
  cairo_fill(cr);
  roundedRect(cr, 90, 560, 80, 90, 12);
  setColor(cr, pal::kOrange);
  cairo_fill(cr);
  for (int k = -2; k <= 2; ++k) leaf(cr, 130, 566, 0.55, -90 + k * 28, pal::kLeaf);
}

using Scene = void (*)(cairo_t*, Rng&, int);
constexpr Scene kScenes[kPacks][kItems] = {
    {park, beach, snow, night, rainbow, candy, autumn, mountains, garden, space, cosyRoom, desert},
    {cosyRoom, night, garden, underSea, candy, snow, space, park, rainbow, jungle, beach, autumn},
    {farmyard, park, rainbow, night, snow, garden, mountains, autumn, underSea, desert, jungle, candy},
};

}  // namespace

std::string packDir(int pack) { return "assets/packs/pack" + std::to_string(pack) + "/magic/"; }

void drawBackground(cairo_t* cr, int pack, int n) {
  Saved keep(cr);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_clip(cr);
  Rng rng(static_cast<std::uint32_t>(pack * 100 + n));
  kScenes[(pack - 1) % kPacks][(n - 1) % kItems](cr, rng, pack);
}

}  // namespace artgen::magicart

namespace artgen {

namespace {
void packBackgrounds(Output& out, int pack) {
  for (int n = 1; n <= magicart::kItems; ++n)
    out.png(magicart::packDir(pack) + "background/bg" + std::to_string(n) + ".png", magicart::kBgW, magicart::kBgH,
            [pack, n](cairo_t* cr, double, double) { magicart::drawBackground(cr, pack, n); });
}
}  // namespace

void genMagicBackgrounds1(Output& out) { packBackgrounds(out, 1); }
void genMagicBackgrounds2(Output& out) { packBackgrounds(out, 2); }
void genMagicBackgrounds3(Output& out) { packBackgrounds(out, 3); }

}  // namespace artgen
