// SPDX-License-Identifier: MIT
// The gallery viewer's art: share and frame buttons, the share panel with its Facebook and
// e-mail icons, the wooden frame strip and the gentle "photo not found" card.
#include <cmath>

#include "tools/artgen/buttons.h"
#include "tools/artgen/draw_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/text_kit.h"

namespace artgen {

using namespace kit;

namespace {

// The candy button of the app, square-ish, with room below for its shadow.
Rect buttonFace(cairo_t* cr, double w, double h, Rgb base) {
  const double s = std::min(w, h * 1.1);
  return candy(cr, {(w - s * 0.92) / 2, 1, s * 0.92, h * 0.9}, h * 0.24, base);
}

// A tray with an arrow leaving it upwards: "send this picture somewhere".
void shareGlyph(cairo_t* cr, const Rect& f, Rgb color) {
  const double cx = f.cx(), cy = f.cy(), s = f.h;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.11);
  cairo_move_to(cr, cx - s * 0.26, cy - s * 0.02);
  cairo_line_to(cr, cx - s * 0.26, cy + s * 0.27);
  cairo_line_to(cr, cx + s * 0.26, cy + s * 0.27);
  cairo_line_to(cr, cx + s * 0.26, cy - s * 0.02);
  setColor(cr, color);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy + s * 0.1);
  cairo_line_to(cr, cx, cy - s * 0.3);
  cairo_stroke(cr);
  polygon(cr, {{cx - s * 0.2, cy - s * 0.16}, {cx, cy - s * 0.38}, {cx + s * 0.2, cy - s * 0.16}});
  cairo_fill(cr);
}

void drawShareButton(cairo_t* cr, double w, double h) {
  const Rect f = buttonFace(cr, w, h, pal::kOrange);
  cairo_save(cr);
  cairo_translate(cr, 0, f.h * 0.05);
  shareGlyph(cr, f, darker(pal::kOrange, 0.35));
  cairo_restore(cr);
  shareGlyph(cr, f, pal::kWhite);
}

// A little gold picture frame holding a sunny hill: "put a frame on it".
void drawFrameButton(cairo_t* cr, double w, double h) {
  const Rect f = buttonFace(cr, w, h, pal::kPurple);
  const double fw = f.h * 0.92, fh = f.h * 0.72, x = f.cx() - fw / 2, y = f.cy() - fh / 2;
  roundedRect(cr, x + 2, y + 4, fw, fh, fh * 0.16);
  setColor(cr, darker(pal::kPurple, 0.4), 0.7);
  cairo_fill(cr);
  roundedRect(cr, x, y, fw, fh, fh * 0.16);
  fillVertical(cr, y, y + fh, pal::kSun, pal::kSunDeep);
  const double b = fh * 0.17;
  roundedRect(cr, x + b, y + b, fw - 2 * b, fh - 2 * b, fh * 0.06);
  fillVertical(cr, y + b, y + fh - b, lighter(pal::kSkyTop, 0.3), pal::kSkyBottom);
  cairo_save(cr);
  roundedRect(cr, x + b, y + b, fw - 2 * b, fh - 2 * b, fh * 0.06);
  cairo_clip(cr);
  circle(cr, x + fw * 0.66, y + fh * 0.42, fh * 0.12);
  setColor(cr, pal::kSun);
  cairo_fill(cr);
  ellipse(cr, x + fw * 0.4, y + fh * 0.95, fw * 0.5, fh * 0.32);
  setColor(cr, pal::kGrass);
  cairo_fill(cr);
  cairo_restore(cr);
  for (const Pt& c : {Pt{x + b / 2, y + b / 2}, Pt{x + fw - b / 2, y + b / 2}, Pt{x + b / 2, y + fh - b / 2},
                      Pt{x + fw - b / 2, y + fh - b / 2}}) {
    circle(cr, c.x, c.y, b * 0.3);
    setColor(cr, pal::kWhite, 0.85);
    cairo_fill(cr);
  }
}

// A round white speech bubble standing on the share button: its tail points down at it.
void drawSharePanel(cairo_t* cr, double w, double h) {
  auto bubble = [&](cairo_t* c) {
    roundedRect(c, 4, 3, w - 8, h - 20, (w - 8) / 2);
    polygon(c, {{w / 2 - 11, h - 19}, {w / 2, h - 3}, {w / 2 + 11, h - 19}});
  };
  softShadow(cr, bubble, 0, 3, 4, pal::kInk, 0.45);
  bubble(cr);
  fillVertical(cr, 0, h, pal::kWhite, pal::kCream);
  roundedRect(cr, 4, 3, w - 8, h - 20, (w - 8) / 2);
  setColor(cr, lighter(pal::kSkyTop, 0.2));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A round icon of 54 points in the middle of its 80 x 70 box (icons stand 55 apart).
Rect roundIcon(cairo_t* cr, double w, double h, Rgb base) {
  const double d = 54;
  return candy(cr, {(w - d) / 2, (h - d) / 2 - 2, d, d}, d / 2, base);
}

void drawFacebookIcon(cairo_t* cr, double w, double h) {
  const Rect f = roundIcon(cr, w, h, hex(0x4267B2));
  const double cx = f.cx() + f.w * 0.05, top = f.cy() - f.h * 0.36, bottom = f.cy() + f.h * 0.38;
  const double stem = f.w * 0.15;
  // A rounded lower-case f: the stem with a hooked top and a cross bar.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, stem);
  cairo_move_to(cr, cx - stem * 0.5, bottom);
  cairo_line_to(cr, cx - stem * 0.5, top + f.h * 0.2);
  cairo_curve_to(cr, cx - stem * 0.5, top, cx + f.w * 0.05, top - f.h * 0.02, cx + f.w * 0.2, top + f.h * 0.02);
  setColor(cr, pal::kWhite);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - f.w * 0.22, f.cy() - f.h * 0.02);
  cairo_line_to(cr, cx + f.w * 0.14, f.cy() - f.h * 0.02);
  cairo_set_line_width(cr, stem * 0.85);
  cairo_stroke(cr);
}

void drawEmailIcon(cairo_t* cr, double w, double h) {
  const Rect f = roundIcon(cr, w, h, pal::kCoral);
  const double ew = f.w * 0.62, eh = f.h * 0.44, x = f.cx() - ew / 2, y = f.cy() - eh / 2;
  roundedRect(cr, x, y, ew, eh, eh * 0.14);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  cairo_move_to(cr, x + eh * 0.14, y + eh * 0.12);
  cairo_line_to(cr, f.cx(), y + eh * 0.6);
  cairo_line_to(cr, x + ew - eh * 0.14, y + eh * 0.12);
  setColor(cr, pal::kCoral);
  cairo_set_line_width(cr, f.h * 0.06);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  heart(cr, x + ew - 2, y + 2, f.h * 0.2);
  setColor(cr, pal::kSun);
  cairo_fill(cr);
}

// The frame strip is a wooden shelf the little frames stand on, drawn wide (cropped on 4:3).
void drawFrameShelf(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, lighter(pal::kWood, 0.25), pal::kWood);
  for (double y = 14; y < h; y += 18) {
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= w; x += 30) cairo_line_to(cr, x, y + std::sin(x * 0.013 + y * 0.7) * 3);
  }
  setColor(cr, pal::kWoodDeep, 0.18);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 0, w, 7);
  fillVertical(cr, 0, 7, lighter(pal::kWood, 0.6), lighter(pal::kWood, 0.35));
  cairo_rectangle(cr, 0, h - 12, w, 12);
  fillVertical(cr, h - 12, h, pal::kWoodDeep, darker(pal::kWoodDeep, 0.2));
  for (double x = 24; x < w; x += 150) {
    circle(cr, x, h - 22, 3.5);
    setColor(cr, darker(pal::kWoodDeep, 0.1), 0.6);
    cairo_fill(cr);
  }
}

// A page of a picture book: an empty photo corner-mounted on cream paper, a little cloud
// peeking in with a magnifying glass. The words go on the band left free at the bottom.
void drawMissingPhoto(cairo_t* cr, double w, double h) {
  const Rect page{10, 8, w - 20, h - 22};
  auto pagePath = [&](cairo_t* c) { roundedRect(c, page.x, page.y, page.w, page.h, 30); };
  softShadow(cr, pagePath, 0, 6, 8, pal::kInk, 0.45);
  pagePath(cr);
  fillVertical(cr, page.y, page.y + page.h, pal::kCream, pal::kSand);
  const Rect photo{page.x + 120, page.y + 36, page.w - 240, 262};
  cairo_save(cr);
  cairo_translate(cr, photo.cx(), photo.cy());
  cairo_rotate(cr, deg(-3));
  cairo_translate(cr, -photo.cx(), -photo.cy());
  roundedRect(cr, photo.x, photo.y, photo.w, photo.h, 14);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  roundedRect(cr, photo.x + 14, photo.y + 14, photo.w - 28, photo.h - 28, 10);
  fillVertical(cr, photo.y, photo.y + photo.h, lighter(pal::kSkyTop, 0.45), pal::kSkyBottom);
  roundedRect(cr, photo.x + 24, photo.y + 24, photo.w - 48, photo.h - 48, 8);
  const double dash[] = {12, 10};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, pal::kWhite);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // Photo corners holding nothing.
  for (int k = 0; k < 4; ++k) {
    const double cx = k % 2 ? photo.x + photo.w : photo.x, cy = k / 2 ? photo.y + photo.h : photo.y;
    const double dx = k % 2 ? -1 : 1, dy = k / 2 ? -1 : 1;
    polygon(cr, {{cx - dx * 8, cy - dy * 8}, {cx + dx * 46, cy - dy * 8}, {cx - dx * 8, cy + dy * 46}});
    setColor(cr, pal::kCoral);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // A little cloud peeks in, wondering where the picture went: big eyes, a small "o".
  const double cx = photo.cx() - 70, cy = photo.cy() + 30;
  cloud(cr, cx, cy, 110, 1.0);
  for (double ex : {-32.0, 6.0}) {
    ellipse(cr, cx + ex, cy - 6, 8, 11);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    circle(cr, cx + ex + 2.5, cy - 10, 3);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  }
  ellipse(cr, cx - 13, cy + 18, 7, 8);
  setColor(cr, pal::kInk);
  cairo_fill(cr);
  for (double ex : {-52.0, 26.0}) {
    ellipse(cr, cx + ex, cy + 8, 10, 6);
    setColor(cr, pal::kPink, 0.6);
    cairo_fill(cr);
  }
  // The magnifying glass, searching.
  const double gx = photo.cx() + 95, gy = photo.cy() - 25;
  cairo_move_to(cr, gx + 28, gy + 28);
  cairo_line_to(cr, gx + 60, gy + 62);
  setColor(cr, pal::kWoodDeep);
  cairo_set_line_width(cr, 14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  circle(cr, gx, gy, 38);
  setColor(cr, pal::kWhite, 0.55);
  cairo_fill_preserve(cr);
  setColor(cr, pal::kBlue);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  TextStyle q;
  q.size = 44;
  q.fill = pal::kBlue;
  drawText(cr, "?", gx, gy, q);
  for (const Pt& s : {Pt{photo.x + 40, photo.y + 50}, Pt{photo.x + photo.w - 36, photo.y + photo.h - 44},
                      Pt{photo.x + photo.w - 60, photo.y + 40}}) {
    sparkle(cr, s.x, s.y, 26);
    setColor(cr, pal::kSunDeep);
    cairo_fill(cr);
  }
}

}  // namespace

void genGalleryViewer(Output& out) {
  out.png(kImg + "gallery/share_btn.png", 80, 70, drawShareButton);
  out.png(kImg + "gallery/frame_btn.png", 80, 70, drawFrameButton);
  out.png(kImg + "gallery/share_panel.png", 70, 167, drawSharePanel);
  out.png(kImg + "gallery/fb.png", 80, 70, drawFacebookIcon);
  out.png(kImg + "gallery/email.png", 80, 70, drawEmailIcon);
  out.png(kImg + "gallery/framebg.png", kWideW, 126, drawFrameShelf);
  out.png(kImg + "gallery/photo_missing.png", 630, 474, drawMissingPhoto);
}

}  // namespace artgen
