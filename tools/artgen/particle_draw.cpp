// SPDX-License-Identifier: MIT
// Drawing of the particle images: soft glows are radial gradients with a bell-shaped
// fall-off that reaches zero before the image edge, so no particle ever shows a square.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/draw_kit.h"
#include "tools/artgen/particle_art.h"

namespace artgen::particle {

using namespace kit;

namespace {

void bell(cairo_pattern_t* p, Rgb c, double alpha) {
  const double tail = std::exp(-4.0);
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0;
    const double a = alpha * (std::exp(-4.0 * t * t) - tail) / (1 - tail);
    cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, std::max(0.0, a));
  }
}

// A stroke tapering from width w0 to w1 along a quadratic curve a -> b via control c.
void taperedCurve(cairo_t* cr, Pt a, Pt ctl, Pt b, double w0, double w1) {
  const int n = 24;
  std::vector<Pt> left, right;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const Pt p{u * u * a.x + 2 * u * t * ctl.x + t * t * b.x, u * u * a.y + 2 * u * t * ctl.y + t * t * b.y};
    const Pt d{2 * u * (ctl.x - a.x) + 2 * t * (b.x - ctl.x), 2 * u * (ctl.y - a.y) + 2 * t * (b.y - ctl.y)};
    const double len = std::max(1e-6, std::hypot(d.x, d.y));
    const double w = (w0 + (w1 - w0) * t) * std::sin(kPi * std::min(1.0, 0.15 + t * 0.85)) / 2 + 0.2;
    left.push_back({p.x - d.y / len * w, p.y + d.x / len * w});
    right.push_back({p.x + d.y / len * w, p.y - d.x / len * w});
  }
  cairo_move_to(cr, left[0].x, left[0].y);
  for (const Pt& p : left) cairo_line_to(cr, p.x, p.y);
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  cairo_close_path(cr);
}

// A blob whose edge wobbles: radius r, `lobes` bumps of relative size `wobble`.
void blob(cairo_t* cr, double cx, double cy, double r, int lobes, double wobble, Rng& rng) {
  const int n = 72;
  std::vector<double> phase(static_cast<size_t>(lobes));
  for (auto& p : phase) p = rng.range(0, 2 * kPi);
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * kPi * i / n;
    double k = 1;
    for (int l = 0; l < lobes; ++l) k += wobble / lobes * std::sin(a * (l + 2) + phase[static_cast<size_t>(l)]);
    const double x = cx + std::cos(a) * r * k, y = cy + std::sin(a) * r * k;
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// A point spread evenly over the disc of radius r about (cx, cy).
Pt inDisc(Rng& rng, double cx, double cy, double r) {
  const double a = rng.range(0, 2 * kPi), d = r * std::sqrt(rng.next());
  return {cx + std::cos(a) * d, cy + std::sin(a) * d};
}

// A white four-pointed twinkle of size s on its own soft glow.
void glowingTwinkle(cairo_t* cr, Pt at, double s, double glowRadius, double glowAlpha) {
  glow(cr, at.x, at.y, glowRadius, pal::kWhite, glowAlpha);
  sparkle(cr, at.x, at.y, s);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

}  // namespace

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  bell(p, c, alpha);
  cairo_set_source(cr, p);
  circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void windWisp(cairo_t* cr, double w, double h, const PackTint& t, int seed) {
  Rng rng(static_cast<std::uint32_t>(seed));
  // Two curls of air, white and half clear, that read as a gust on any picture.
  for (int i = 0; i < 3; ++i) {
    const double y = h * (0.3 + 0.2 * i) + rng.range(-4, 4);
    taperedCurve(cr, {w * 0.08, y + 8}, {w * 0.5, y - 18 - 6 * i}, {w * 0.9, y + 2}, 5 - i, 1.5);
    setColor(cr, pal::kWhite, 0.75 - 0.15 * i);
    cairo_fill(cr);
  }
  // The curl at the front end.
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, w * 0.82, h * 0.36, h * 0.08, deg(200), deg(520));
  setColor(cr, pal::kWhite, 0.7);
  cairo_stroke(cr);
  // What the wind carries: the pack's leaf, petal or straw.
  const Saved s(cr);
  cairo_translate(cr, w * 0.36, h * 0.62);
  cairo_rotate(cr, deg(-25));
  if (t.carriedKind == 3) {
    cairo_rectangle(cr, -w * 0.16, -2.5, w * 0.32, 5);
    fillVertical(cr, -2.5, 2.5, lighter(t.carried, 0.3), t.carriedDeep);
    for (int k = 0; k < 4; ++k) {
      ellipse(cr, -w * 0.16 - 5 - k * 0.0, -4 + k * 2.5, 6, 2.2);
      setColor(cr, t.carried);
      cairo_fill(cr);
    }
  } else {
    const double L = t.carriedKind == 1 ? w * 0.17 : w * 0.12;
    cairo_move_to(cr, -L, 0);
    cairo_curve_to(cr, -L * 0.4, -L * 0.75, L * 0.5, -L * 0.6, L, 0);
    cairo_curve_to(cr, L * 0.5, L * 0.6, -L * 0.4, L * 0.75, -L, 0);
    cairo_close_path(cr);
    fillVertical(cr, -L * 0.6, L * 0.6, lighter(t.carried, 0.25), t.carriedDeep, true);
    setColor(cr, darker(t.carriedDeep, 0.2), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (t.carriedKind == 1) {
      cairo_move_to(cr, -L * 0.9, 0);
      cairo_line_to(cr, L * 0.8, 0);
      setColor(cr, darker(t.carriedDeep, 0.25), 0.8);
      cairo_stroke(cr);
    }
  }
}

void snowflake(cairo_t* cr, double w, double h, int seed) {
  Rng rng(static_cast<std::uint32_t>(seed));
  const double cx = w / 2, cy = h / 2, r = w * 0.4;
  glow(cr, cx, cy, w * 0.5, pal::kWhite, 0.35);
  const Saved s(cr);
  cairo_translate(cr, cx, cy);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double b1 = rng.range(0.35, 0.5), b2 = rng.range(0.62, 0.75);
  for (int arm = 0; arm < 6; ++arm) {
    cairo_save(cr);
    cairo_rotate(cr, deg(60 * arm));
    cairo_set_line_width(cr, w * 0.045);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -r);
    for (double at : {b1, b2}) {
      const double len = r * (at < 0.5 ? 0.3 : 0.2);
      cairo_move_to(cr, 0, -r * at);
      cairo_line_to(cr, -len * 0.8, -r * at - len);
      cairo_move_to(cr, 0, -r * at);
      cairo_line_to(cr, len * 0.8, -r * at - len);
    }
    setColor(cr, pal::kWhite, 0.95);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  circle(cr, 0, 0, w * 0.06);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void lightOrb(cairo_t* cr, double w, double h, Rgb c, int style) {
  const double cx = w / 2, cy = h / 2;
  glow(cr, cx, cy, w * 0.5, c, 0.55);
  // A bokeh disc: a clear body with a brighter rim, and a hot centre.
  const double r = w * (0.24 + 0.03 * style);
  circle(cr, cx, cy, r);
  setColor(cr, lighter(c, 0.35), 0.45);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, w * 0.025);
  setColor(cr, lighter(c, 0.6), 0.7);
  cairo_stroke(cr);
  glow(cr, cx, cy, r * 0.9, lighter(c, 0.85), 0.8);
}

void paintSplat(cairo_t* cr, double w, double h, int seed) {
  Rng rng(static_cast<std::uint32_t>(seed));
  const Rgb paint = hex(0xE8E8E8);
  const double cx = w / 2, cy = h / 2;
  setColor(cr, paint);
  blob(cr, cx, cy, w * 0.3, 6, 0.35, rng);
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {  // spikes of flung paint, each ending in a drop
    const double a = 2 * kPi * i / 9 + rng.range(-0.25, 0.25), len = w * rng.range(0.32, 0.44);
    const Pt tip{cx + std::cos(a) * len, cy + std::sin(a) * len};
    taperedCurve(cr, {cx, cy}, {(cx + tip.x) / 2, (cy + tip.y) / 2}, tip, w * 0.12, w * 0.03);
    cairo_fill(cr);
    circle(cr, tip.x, tip.y, w * rng.range(0.022, 0.036));
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {  // loose drops
    const double a = rng.range(0, 2 * kPi), d = w * rng.range(0.4, 0.47);
    circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, w * rng.range(0.012, 0.025));
    cairo_fill(cr);
  }
  // A wet shine, so the splat still looks like paint once it is tinted.
  ellipse(cr, cx - w * 0.08, cy - w * 0.09, w * 0.1, w * 0.05);
  setColor(cr, pal::kWhite, 0.75);
  cairo_fill(cr);
}

void paintDroplets(cairo_t* cr, double w, double h, int seed) {
  Rng rng(static_cast<std::uint32_t>(seed));
  const double cx = w / 2, cy = h / 2;
  for (int i = 0; i < 7; ++i) {
    const double a = rng.range(0, 2 * kPi), d = w * rng.range(0, 0.3), r = w * rng.range(0.04, 0.1);
    const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
    blob(cr, x, y, r, 3, 0.25, rng);
    setColor(cr, hex(0xE8E8E8));
    cairo_fill(cr);
    circle(cr, x - r * 0.3, y - r * 0.35, r * 0.28);
    setColor(cr, pal::kWhite, 0.7);
    cairo_fill(cr);
  }
}

void trail(cairo_t* cr, double w, double h, double head) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, head * 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, head, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_move_to(cr, w / 2, 0);
  cairo_curve_to(cr, w * 0.95, h * head * 0.5, w * 0.7, h * 0.5, w / 2, h);
  cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.05, h * head * 0.5, w / 2, 0);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  glow(cr, w / 2, h * head * 0.5, w * 0.5, pal::kWhite, 1);
}

void glitter(cairo_t* cr, double w, double h, int seed, int count) {
  Rng rng(static_cast<std::uint32_t>(seed));
  glow(cr, w / 2, h / 2, w * 0.5, pal::kWhite, 0.25);
  for (int i = 0; i < count; ++i) {
    const Pt at = inDisc(rng, w / 2, h / 2, w * 0.38);
    const double s = w * rng.range(0.05, 0.12);
    glowingTwinkle(cr, at, s, s * 0.8, 0.6);
  }
}

void sparkDot(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, w * 0.5, pal::kWhite, 0.9);
  glow(cr, w / 2, h / 2, w * 0.2, pal::kWhite, 1);
}

void sparkBurst(cairo_t* cr, double w, double h, int seed) {
  Rng rng(static_cast<std::uint32_t>(seed));
  const Rgb warm = hex(0xFFF2CC);
  glow(cr, w / 2, h / 2, w * 0.3, warm, 0.7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 10; ++i) {
    const double a = deg(36 * i + rng.range(-8, 8)), len = w * rng.range(0.25, 0.45);
    taperedCurve(cr, {w / 2, h / 2}, {w / 2 + std::cos(a) * len * 0.5, h / 2 + std::sin(a) * len * 0.5},
                 {w / 2 + std::cos(a) * len, h / 2 + std::sin(a) * len}, w * 0.035, w * 0.005);
    setColor(cr, warm, 0.9);
    cairo_fill(cr);
  }
  glow(cr, w / 2, h / 2, w * 0.12, pal::kWhite, 1);
}

void smokePuff(cairo_t* cr, double w, double h, int seed, Rgb top, Rgb bottom, double alpha) {
  Rng rng(static_cast<std::uint32_t>(seed));
  for (int i = 0; i < 9; ++i) {
    const double a = rng.range(0, 2 * kPi), d = w * rng.range(0.02, 0.2);
    const double x = w / 2 + std::cos(a) * d, y = h / 2 + std::sin(a) * d;
    const double t = std::clamp((y - h * 0.3) / (h * 0.4), 0.0, 1.0);
    glow(cr, x, y, w * rng.range(0.2, 0.3), mix(top, bottom, t), alpha * rng.range(0.45, 0.7));
  }
}

void pondRing(cairo_t* cr, double w, double h, Rgb c) {
  // Rings on water are seen from above at a slant: flattened circles.
  const Saved s(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1, 0.45);
  for (int i = 0; i < 2; ++i) {
    const double r = w * (0.42 - 0.14 * i);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_set_line_width(cr, w * (0.05 - 0.015 * i));
    setColor(cr, lighter(c, 0.3), 0.35 - 0.1 * i);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * (0.018 - 0.006 * i));
    setColor(cr, lighter(c, 0.8), 0.9 - 0.25 * i);
    cairo_stroke(cr);
  }
}

void twinkle(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, w * 0.5, pal::kWhite, 0.6);
  sparkle(cr, w / 2, h / 2, w * 0.95);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void soapBubble(cairo_t* cr, double w, double h, const PackTint& t) {
  const double cx = w / 2, cy = h / 2, r = w * 0.45;
  cairo_pattern_t* body = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.04);
  cairo_pattern_add_color_stop_rgba(body, 0.8, t.water.r, t.water.g, t.water.b, 0.25);
  cairo_pattern_add_color_stop_rgba(body, 1, 1, 1, 1, 0.75);
  cairo_set_source(cr, body);
  circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // Rainbow sheen along the rim, in the pack's own soft colours.
  cairo_set_line_width(cr, w * 0.035);
  const Rgb sheen[3] = {t.lights[0], t.lights[1], t.lights[2]};
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, cx, cy, r * 0.93, deg(20 + 70 * i), deg(70 + 70 * i));
    setColor(cr, lighter(sheen[i], 0.4), 0.45);
    cairo_stroke(cr);
  }
  ellipse(cr, cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12);
  setColor(cr, pal::kWhite, 0.9);
  cairo_fill(cr);
  circle(cr, cx + r * 0.45, cy + r * 0.4, r * 0.06);
  setColor(cr, pal::kWhite, 0.7);
  cairo_fill(cr);
}

void rainStreaks(cairo_t* cr, double w, double h, int seed, Rgb c) {
  Rng rng(static_cast<std::uint32_t>(seed));
  for (int i = 0; i < 9; ++i) {
    const double x = w * (0.08 + 0.1 * i) + rng.range(-6, 6), y = h * rng.range(0.05, 0.45), len = h * rng.range(0.3, 0.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + len);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    roundedRect(cr, x - 2.2, y, 4.4, len, 2.2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void waterSplash(cairo_t* cr, double w, double h, Rgb c) {
  ellipse(cr, w / 2, h * 0.8, w * 0.42, h * 0.18);
  setColor(cr, lighter(c, 0.5), 0.55);
  cairo_fill(cr);
  for (int i = -2; i <= 2; ++i) {  // the crown of drops thrown up
    circle(cr, w / 2 + i * w * 0.13, h * (0.35 + 0.09 * std::abs(i)), h * 0.09);
    setColor(cr, lighter(c, 0.7), 0.85);
    cairo_fill(cr);
  }
}

void starField(cairo_t* cr, double w, double h, int seed, int small, int big) {
  Rng rng(static_cast<std::uint32_t>(seed));
  for (int i = 0; i < small; ++i) {
    const Pt at = inDisc(rng, w / 2, h / 2, w * 0.42);
    glow(cr, at.x, at.y, w * rng.range(0.015, 0.03), pal::kWhite, rng.range(0.6, 1));
  }
  for (int i = 0; i < big; ++i) {
    const Pt at = inDisc(rng, w / 2, h / 2, w * 0.32);
    const double s = w * rng.range(0.08, 0.16);
    glowingTwinkle(cr, at, s, s * 0.7, 0.5);
  }
}

void starCloud(cairo_t* cr, double w, double h, int seed) {
  smokePuff(cr, w, h, seed, pal::kWhite, hex(0xDDDDDD), 0.55);
  starField(cr, w, h, seed + 7, 14, 0);
}

void colouredStars(cairo_t* cr, double w, double h, const PackTint& t, int seed) {
  Rng rng(static_cast<std::uint32_t>(seed));
  for (int i = 0; i < 9; ++i) {
    const Pt at = inDisc(rng, w / 2, h / 2, w * 0.36);
    const double x = at.x, y = at.y, r = w * rng.range(0.05, 0.1);
    const Rgb c = t.confetti[i % 5];
    glow(cr, x, y, r * 2, c, 0.5);
    star(cr, x, y, r, r * 0.48, r * 0.15, 5, rng.range(-110, -70));
    setColor(cr, lighter(c, 0.35));
    cairo_fill(cr);
  }
}

void flare(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, w * 0.5, pal::kWhite, 0.45);
  glow(cr, w / 2, h / 2, w * 0.22, pal::kWhite, 0.9);
  // Four soft rays.
  for (int i = 0; i < 2; ++i) {
    const Saved s(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, deg(90 * i));
    cairo_scale(cr, 1, 0.06);
    glow(cr, 0, 0, w * 0.48, pal::kWhite, 0.8);
  }
}

void fireball(cairo_t* cr, double w, double h, bool bright, int seed) {
  Rng rng(static_cast<std::uint32_t>(seed));
  const Rgb outer = bright ? hex(0xFFC53D) : hex(0xFF6A2A), inner = bright ? hex(0xFFFBE6) : hex(0xFFD23F);
  glow(cr, w / 2, h / 2, w * 0.5, outer, 0.7);
  for (int i = 0; i < 6; ++i) {  // licks of flame round the ball
    const double a = rng.range(0, 2 * kPi), d = w * 0.14;
    glow(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, w * 0.2, mix(outer, inner, 0.3), 0.6);
  }
  glow(cr, w / 2, h / 2, w * 0.3, inner, 0.95);
}

}  // namespace artgen::particle
