// SPDX-License-Identifier: MIT
// Draws how level pictures come alive: one row a level, a key (the pieces in their colours
// with target and vertex numbers) and then frames of the motion over the resting outline,
// so that a designer sees a tail that wags rather than a body that breaks apart.
#include <CLI/CLI.hpp>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "play/model/alive_motion.h"
#include "play/model/layout_rules.h"

namespace pm = play::model;

namespace {

struct Level {
  int pack = 0;
  int level = 0;
  pm::LevelLayout layout;
};

struct Frame {
  double x0, y0, cell, scale, cx, cy;  // cell corner and size; canvas point (cx, cy) at its middle
};

void path(cairo_t* cr, const pm::Polygon& p) {
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

void setColor(cairo_t* cr, const std::string& hex) {
  const auto c = pm::parseHexColor(hex).value_or(pm::Rgb{128, 128, 128});
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text.c_str());
}

// One picture at `t` ms (negative: the key with numbers) in the cell `f`.
void drawCell(cairo_t* cr, const Level& lv, double t, const Frame& f) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, f.x0 + 2, f.y0 + 2, f.cell - 4, f.cell - 4);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, f.x0 + f.cell / 2, f.y0 + f.cell / 2 + 6);
  cairo_scale(cr, f.scale, f.scale);
  cairo_translate(cr, -f.cx, -f.cy);
  const auto rest = pm::placedPieces(lv.layout);
  if (t >= 0) {  // the resting outline under the moving pieces shows how far they went
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.88);
    for (const auto& p : rest) path(cr, p);
    cairo_fill(cr);
  }
  for (int k = 1; k <= 7; ++k) {
    const pm::Target& target = lv.layout.targets[static_cast<size_t>(k - 1)];
    pm::Polygon poly = rest[static_cast<size_t>(k - 1)];
    if (t >= 0 && lv.layout.alive) {
      const pm::Pose pose = pm::alivePose(lv.layout, *lv.layout.alive, k, t);
      poly = pm::piecePolygon(target.shape, pose.rotation, pose.x, pose.y);
    }
    setColor(cr, lv.layout.colors.of(target.shape));
    path(cr, poly);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 1.2 / f.scale);
    cairo_stroke(cr);
    if (t < 0) {
      double mx = 0, my = 0;
      for (const auto& v : poly) mx += v.x / static_cast<double>(poly.size()), my += v.y / static_cast<double>(poly.size());
      cairo_set_source_rgb(cr, 0, 0, 0);
      label(cr, mx, my, std::to_string(k), 22 / f.scale);
      cairo_set_source_rgb(cr, 0.7, 0, 0.2);
      for (size_t v = 0; v < poly.size(); ++v) {
        // Vertex numbers sit a little inside their corner so that neighbours stay apart.
        const double ix = poly[v].x + (mx - poly[v].x) * 0.22, iy = poly[v].y + (my - poly[v].y) * 0.22;
        label(cr, ix, iy, std::to_string(v + 1), 12 / f.scale);
      }
    }
  }
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
  cairo_set_font_size(cr, 13);
  cairo_move_to(cr, f.x0 + 8, f.y0 + 18);
  const std::string caption = t < 0 ? std::to_string(lv.pack) + "/" + std::to_string(lv.level) + " " + lv.layout.name
                                    : std::to_string(static_cast<int>(t)) + " ms";
  cairo_show_text(cr, caption.c_str());
}

bool drawSheet(const std::vector<Level>& levels, const std::vector<double>& times, int cell, const std::string& file) {
  const int cols = static_cast<int>(times.size()) + 1;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, static_cast<int>(levels.size()) * cell),
      &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()), &cairo_destroy);
  cairo_set_source_rgb(cr.get(), 0.8, 0.8, 0.82);
  cairo_paint(cr.get());
  cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  for (size_t row = 0; row < levels.size(); ++row) {
    const Level& lv = levels[row];
    const pm::Box box = pm::boundsOf(pm::placedPieces(lv.layout));
    // Room around the picture for a hop or a swing past its resting box.
    const double scale = (cell - 20) / (std::max(box.x1 - box.x0, box.y1 - box.y0) + 90);
    const double y = static_cast<double>(row) * cell;
    for (int c = 0; c < cols; ++c) {
      const double t = c == 0 ? -1 : times[static_cast<size_t>(c - 1)];
      drawCell(cr.get(), lv, t, {static_cast<double>(c) * cell, y, static_cast<double>(cell), scale, (box.x0 + box.x1) / 2,
                                 (box.y0 + box.y1) / 2 - 15});
    }
  }
  cairo_surface_flush(s.get());
  return cairo_surface_write_to_png(s.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Frames of the level pictures coming alive"};
  std::string assets = "assets", out = "alive.png";
  std::vector<std::string> picks;
  std::vector<double> times;
  int frames = 8, cell = 220;
  cli.add_option("--assets", assets, "the source assets folder holding packs/pack*/levelsnap");
  cli.add_option("--out", out, "the sheet to write (PNG)");
  cli.add_option("levels", picks, "levels as PACK/LEVEL (default: every level with an entry)");
  cli.add_option("--frames", frames, "frames a row, evenly over the motion");
  cli.add_option("--times", times, "frame times in ms instead of --frames")->delimiter(',');
  cli.add_option("--cell", cell, "cell size in pixels");
  CLI11_PARSE(cli, argc, argv);

  std::vector<Level> levels;
  int broken = 0;
  for (int pack = 1; pack <= 3; ++pack) {
    for (int level = 1; level <= 12; ++level) {
      const std::string id = std::to_string(pack) + "/" + std::to_string(level);
      if (!picks.empty() && std::find(picks.begin(), picks.end(), id) == picks.end()) continue;
      std::string error;
      auto layout = pm::loadLayout(std::filesystem::path(assets) / pm::layoutRelPath(pack, level), &error);
      if (!layout) {
        std::fprintf(stderr, "%s: %s\n", id.c_str(), error.c_str());
        ++broken;
        continue;
      }
      if (picks.empty() && !layout->alive) continue;
      for (const std::string& p : pm::validateAlive(*layout)) {
        std::printf("%s (%s): %s\n", id.c_str(), layout->name.c_str(), p.c_str());
        ++broken;
      }
      if (layout->alive) {
        std::printf("%s (%s): %s, %.0f ms\n", id.c_str(), layout->name.c_str(), layout->alive->sound.c_str(),
                    pm::aliveDuration(*layout->alive));
      }
      levels.push_back({pack, level, *layout});
    }
  }
  if (levels.empty()) {
    std::fprintf(stderr, "no level to draw\n");
    return 1;
  }
  if (times.empty()) {
    double end = 0;
    for (const Level& lv : levels) end = std::max(end, lv.layout.alive ? pm::aliveDuration(*lv.layout.alive) : 0.0);
    for (int i = 0; i < frames; ++i) times.push_back(end * (i + 0.5) / frames);
  }
  if (!drawSheet(levels, times, cell, out)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return broken == 0 ? 0 : 2;
}
