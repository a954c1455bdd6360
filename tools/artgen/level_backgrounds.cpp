// SPDX-License-Identifier: MIT
// The packs' puzzle backgrounds (calm in the middle) and level-selection scenes.
#include <cmath>
#include <string>

#include "tools/artgen/art.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/level_draw.h"
#include "tools/artgen/level_gen.h"

namespace artgen {

namespace {

constexpr int kW = 1366, kH = 768;  // covers a 16:9 screen; the app centres it on the canvas
constexpr double kPi = 3.14159265358979323846;

Color rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

void vertical(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, y0, kW, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

using kit::circle;
using kit::ellipse;

void cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.9) {
  cairo_new_path(cr);
  circle(cr, x, y, 34 * s);
  circle(cr, x + 40 * s, y - 18 * s, 42 * s);
  circle(cr, x + 86 * s, y, 32 * s);
  cairo_rectangle(cr, x, y - 4 * s, 86 * s, 34 * s);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

// A gentle hill line across the whole width, filled down to the bottom.
void hill(cairo_t* cr, double y, double amplitude, double waves, double phase, Color c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kH);
  auto at = [&](double x) { return y - amplitude * std::sin(phase + x * waves * 2 * kPi / kW); };
  for (int x = 0; x < kW; x += 8) cairo_line_to(cr, x, at(x));
  cairo_line_to(cr, kW, at(kW));
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
}

void sun(cairo_t* cr, double x, double y, double radius) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, radius * 0.6, x, y, radius * 2.4);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.93, 0.6, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.93, 0.6, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_new_path(cr);
  circle(cr, x, y, radius);
  cairo_set_source_rgb(cr, 1, 0.85, 0.42);
  cairo_fill(cr);
}

void tree(cairo_t* cr, double x, double ground, double s, Color leaves) {
  cairo_rectangle(cr, x - 11 * s, ground - 80 * s, 22 * s, 80 * s);
  setColor(cr, rgb(150, 105, 75));
  cairo_fill(cr);
  cairo_new_path(cr);
  circle(cr, x, ground - 120 * s, 58 * s);
  circle(cr, x - 42 * s, ground - 90 * s, 40 * s);
  circle(cr, x + 44 * s, ground - 92 * s, 42 * s);
  setColor(cr, leaves);
  cairo_fill(cr);
  cairo_new_path(cr);
  circle(cr, x - 18 * s, ground - 140 * s, 20 * s);
  setColor(cr, lighten(leaves, 0.25), 0.7);
  cairo_fill(cr);
}

void fence(cairo_t* cr, double x0, double x1, double ground, Color wood) {
  for (double x = x0; x <= x1; x += 54) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 12, ground);
    cairo_line_to(cr, x - 12, ground - 78);
    cairo_line_to(cr, x, ground - 92);
    cairo_line_to(cr, x + 12, ground - 78);
    cairo_line_to(cr, x + 12, ground);
    cairo_close_path(cr);
    setColor(cr, wood);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x0 - 20, ground - 66, x1 - x0 + 40, 12);
  cairo_rectangle(cr, x0 - 20, ground - 34, x1 - x0 + 40, 12);
  setColor(cr, darken(wood, 0.12));
  cairo_fill(cr);
}

void flowers(cairo_t* cr, double y0, double y1, unsigned seed) {
  const Color petals[] = {rgb(255, 255, 255), rgb(255, 214, 102), rgb(255, 175, 204), rgb(189, 224, 254)};
  for (int i = 0; i < 46; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double x = (seed >> 8) % kW;
    seed = seed * 1103515245u + 12345u;
    const double y = y0 + ((seed >> 8) % 1000) / 1000.0 * (y1 - y0);
    // Keep the middle of the puzzle scenes clear: flowers only towards the sides.
    if (x > 300 && x < 1066) continue;
    cairo_new_path(cr);
    for (int k = 0; k < 5; ++k) circle(cr, x + 7 * std::cos(k * 2 * kPi / 5), y + 7 * std::sin(k * 2 * kPi / 5), 5);
    setColor(cr, petals[i % 4], 0.9);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, x, y, 4);
    setColor(cr, rgb(255, 190, 80));
    cairo_fill(cr);
  }
}

void pawPrint(cairo_t* cr, double x, double y, double s, double alpha) {
  cairo_new_path(cr);
  circle(cr, x, y, 16 * s);
  circle(cr, x - 18 * s, y - 20 * s, 7 * s);
  circle(cr, x - 6 * s, y - 28 * s, 7 * s);
  circle(cr, x + 7 * s, y - 28 * s, 7 * s);
  circle(cr, x + 19 * s, y - 20 * s, 7 * s);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

void bone(cairo_t* cr, double x, double y, double s, double angle, Color c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_rectangle(cr, -40 * s, -9 * s, 80 * s, 18 * s);
  circle(cr, -42 * s, -10 * s, 12 * s);
  circle(cr, -42 * s, 10 * s, 12 * s);
  circle(cr, 42 * s, -10 * s, 12 * s);
  circle(cr, 42 * s, 10 * s, 12 * s);
  setColor(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void house(cairo_t* cr, double x, double ground, double s, Color wall, Color roof) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 80 * s, ground - 110 * s, 160 * s, 110 * s);
  setColor(cr, wall);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 100 * s, ground - 100 * s);
  cairo_line_to(cr, x, ground - 185 * s);
  cairo_line_to(cr, x + 100 * s, ground - 100 * s);
  cairo_close_path(cr);
  setColor(cr, roof);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 36 * s, ground);
  cairo_line_to(cr, x - 36 * s, ground - 50 * s);
  cairo_arc(cr, x, ground - 50 * s, 36 * s, kPi, 2 * kPi);
  cairo_line_to(cr, x + 36 * s, ground);
  cairo_close_path(cr);
  setColor(cr, darken(wall, 0.55));
  cairo_fill(cr);
}

// ---- pack 1: dogs in the park ----
void dogsPuzzle(cairo_t* cr) {
  vertical(cr, 0, kH, rgb(182, 226, 247), rgb(224, 244, 250));
  cloud(cr, 40, 110, 1.0, 0.85);
  cloud(cr, 1190, 90, 0.9, 0.85);
  hill(cr, 640, 22, 1.2, 0.6, rgb(190, 228, 170));
  hill(cr, 700, 16, 1.6, 2.1, rgb(160, 212, 140));
  flowers(cr, 705, 760, 7u);
  for (int i = 0; i < 4; ++i) pawPrint(cr, 60 + i * 22, 420 + i * 60, 0.8, 0.35);
  for (int i = 0; i < 4; ++i) pawPrint(cr, 1300 - i * 20, 300 + i * 64, 0.8, 0.35);
}

void dogsScene(cairo_t* cr) {
  vertical(cr, 0, kH, rgb(160, 214, 244), rgb(222, 243, 250));
  sun(cr, 1180, 120, 60);
  cloud(cr, 120, 90, 1.1);
  cloud(cr, 620, 60, 0.8);
  hill(cr, 520, 40, 0.8, 0.3, rgb(186, 226, 160));
  tree(cr, 90, 560, 1.3, rgb(120, 190, 110));
  tree(cr, 1250, 560, 1.2, rgb(110, 180, 100));
  hill(cr, 600, 26, 1.3, 1.7, rgb(150, 205, 125));
  house(cr, 1140, 640, 0.9, rgb(244, 162, 89), rgb(188, 75, 81));
  // A winding path through the park.
  cairo_new_path(cr);
  cairo_move_to(cr, 480, kH);
  cairo_curve_to(cr, 560, 680, 760, 700, 820, 600);
  cairo_line_to(cr, 900, 600);
  cairo_curve_to(cr, 860, 720, 700, 720, 720, kH);
  cairo_close_path(cr);
  setColor(cr, rgb(240, 222, 180));
  cairo_fill(cr);
  bone(cr, 250, 700, 0.9, -0.3, rgb(255, 250, 240));
  flowers(cr, 620, 760, 3u);
}

// ---- pack 2: cats at home ----
void wallpaper(cairo_t* cr, double floorY, Color wall) {
  vertical(cr, 0, floorY, wall, lighten(wall, 0.25));
  for (int x = 0; x < kW; x += 60) {
    cairo_rectangle(cr, x, 0, 22, floorY);
    setColor(cr, lighten(wall, 0.35), 0.35);
    cairo_fill(cr);
  }
  vertical(cr, floorY, kH, rgb(214, 160, 115), rgb(186, 128, 88));
  for (int x = -40; x < kW; x += 170) {
    cairo_rectangle(cr, x, floorY, 3, kH - floorY);
    setColor(cr, rgb(160, 105, 70), 0.5);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, floorY - 16, kW, 16);
  setColor(cr, rgb(250, 240, 228));
  cairo_fill(cr);
}

void yarn(cairo_t* cr, double x, double y, double radius, Color c) {
  cairo_new_path(cr);
  circle(cr, x, y, radius);
  setColor(cr, c);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3);
  setColor(cr, darken(c, 0.25));
  for (int k = -2; k <= 2; ++k) {
    cairo_new_path(cr);
    cairo_arc(cr, x + k * radius * 0.3, y - radius * 0.9, radius * 1.1, kPi * 0.35, kPi * 0.65);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x + radius, y + radius * 0.4);
  cairo_curve_to(cr, x + radius * 2, y + radius, x + radius * 2.5, y + radius * 0.2, x + radius * 3.2, y + radius);
  cairo_stroke(cr);
}

void catsPuzzle(cairo_t* cr) {
  wallpaper(cr, 650, rgb(252, 222, 200));
  yarn(cr, 70, 700, 34, rgb(229, 152, 155));
  yarn(cr, 1300, 712, 26, rgb(162, 210, 255));
}

void catsScene(cairo_t* cr) {
  wallpaper(cr, 560, rgb(250, 214, 190));
  // Window with a sky and curtains.
  pathRoundedRect(cr, 520, 70, 330, 250, 18);
  setColor(cr, rgb(255, 250, 240));
  cairo_fill(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 90, 0, 300);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.83, 0.96);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.94, 0.98);
  cairo_rectangle(cr, 540, 90, 290, 210);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  cloud(cr, 580, 170, 0.6);
  cairo_rectangle(cr, 681, 90, 8, 210);
  cairo_rectangle(cr, 540, 191, 290, 8);
  setColor(cr, rgb(255, 250, 240));
  cairo_fill(cr);
  for (double x : {480.0, 830.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 50);
    cairo_line_to(cr, x + 60, 50);
    cairo_curve_to(cr, x + 40, 200, x + 70, 300, x + 50, 360);
    cairo_line_to(cr, x + 10, 360);
    cairo_curve_to(cr, x + 30, 300, x - 10, 200, x, 50);
    cairo_close_path(cr);
    setColor(cr, rgb(194, 141, 158));
    cairo_fill(cr);
  }
  // Picture frames, a rug, a basket and yarn.
  for (double x : {150.0, 1120.0}) {
    pathRoundedRect(cr, x, 130, 110, 130, 10);
    setColor(cr, rgb(246, 189, 96));
    cairo_fill(cr);
    cairo_rectangle(cr, x + 14, 144, 82, 102);
    setColor(cr, rgb(132, 165, 157));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  ellipse(cr, 683, 680, 420, 62);
  setColor(cr, rgb(133, 205, 202));
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipse(cr, 683, 680, 360, 46);
  setColor(cr, rgb(190, 232, 228));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 1080, 600);
  cairo_curve_to(cr, 1090, 690, 1290, 690, 1300, 600);
  cairo_close_path(cr);
  setColor(cr, rgb(214, 160, 100));
  cairo_fill(cr);
  yarn(cr, 200, 660, 40, rgb(232, 168, 124));
  yarn(cr, 300, 700, 28, rgb(65, 179, 163));
}

// ---- pack 3: the farm ----
void barn(cairo_t* cr, double x, double ground, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 110 * s, ground);
  cairo_line_to(cr, x - 110 * s, ground - 150 * s);
  cairo_line_to(cr, x - 70 * s, ground - 220 * s);
  cairo_line_to(cr, x + 70 * s, ground - 220 * s);
  cairo_line_to(cr, x + 110 * s, ground - 150 * s);
  cairo_line_to(cr, x + 110 * s, ground);
  cairo_close_path(cr);
  setColor(cr, rgb(214, 84, 70));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 50 * s, ground - 110 * s, 100 * s, 110 * s);
  setColor(cr, rgb(255, 245, 232));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 42 * s, ground - 102 * s, 84 * s, 102 * s);
  setColor(cr, rgb(170, 60, 52));
  cairo_fill(cr);
  cairo_set_line_width(cr, 8 * s);
  setColor(cr, rgb(255, 245, 232));
  cairo_move_to(cr, x - 42 * s, ground - 102 * s);
  cairo_line_to(cr, x + 42 * s, ground);
  cairo_move_to(cr, x + 42 * s, ground - 102 * s);
  cairo_line_to(cr, x - 42 * s, ground);
  cairo_stroke(cr);
  cairo_rectangle(cr, x - 22 * s, ground - 190 * s, 44 * s, 36 * s);
  setColor(cr, rgb(255, 245, 232));
  cairo_fill(cr);
}

void farmPuzzle(cairo_t* cr) {
  vertical(cr, 0, kH, rgb(178, 222, 245), rgb(236, 246, 240));
  cloud(cr, 30, 90, 0.9, 0.85);
  cloud(cr, 1200, 140, 0.8, 0.85);
  hill(cr, 600, 30, 0.7, 1.0, rgb(214, 232, 160));
  hill(cr, 680, 18, 1.4, 2.4, rgb(176, 212, 120));
  fence(cr, 10, 140, 740, rgb(236, 210, 170));
  fence(cr, 1240, 1360, 740, rgb(236, 210, 170));
}

void farmScene(cairo_t* cr) {
  vertical(cr, 0, kH, rgb(150, 206, 240), rgb(226, 242, 244));
  sun(cr, 190, 120, 58);
  cloud(cr, 560, 80, 0.9);
  cloud(cr, 1000, 130, 0.7);
  hill(cr, 470, 50, 0.9, 0.4, rgb(200, 226, 150));
  barn(cr, 1160, 560, 1.1);
  tree(cr, 940, 540, 0.9, rgb(117, 142, 79));
  hill(cr, 590, 24, 1.5, 1.3, rgb(160, 200, 110));
  fence(cr, 30, 460, 700, rgb(240, 214, 170));
  for (double x : {620.0, 760.0}) {
    pathRoundedRect(cr, x, 640, 110, 70, 14);
    setColor(cr, rgb(233, 200, 110));
    cairo_fill(cr);
  }
  flowers(cr, 660, 760, 11u);
}

void writeScene(Output& out, const std::string& rel, void (*draw)(cairo_t*)) {
  out.png(rel, kW, kH, [draw](cairo_t* cr, double, double) { draw(cr); });
}

}  // namespace

void generatePackBackgrounds(Output& out) {
  struct PackArt {
    void (*puzzle)(cairo_t*);
    void (*scene)(cairo_t*);
  };
  const PackArt packs[] = {{dogsPuzzle, dogsScene}, {catsPuzzle, catsScene}, {farmPuzzle, farmScene}};
  for (int p = 1; p <= 3; ++p) {
    const std::string dir = "assets/packs/pack" + std::to_string(p) + "/images/background/";
    writeScene(out, dir + "puzzlebg" + std::to_string(p) + ".png", packs[p - 1].puzzle);
    writeScene(out, dir + "bg" + std::to_string(p) + ".png", packs[p - 1].scene);
  }
}

}  // namespace artgen
