// SPDX-License-Identifier: MIT
// Draws every level picture as a bare black silhouette on a numbered, shuffled sheet, so that
// a reviewer names the animals without seeing a title; the key goes to a separate file.
// Also prints each picture's rule breaks and the most alike pairs of the set.
#include <CLI/CLI.hpp>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "play/model/layout_rules.h"
#include "play/model/picture_measures.h"

namespace pm = play::model;

namespace {

struct Level {
  int pack = 0;  // 0: a candidate layout file, not a shipped level
  int level = 0;
  std::string file;
  pm::LevelLayout layout;
  std::vector<pm::Polygon> pieces;
};

struct SheetStyle {
  int cols = 6;
  int cell = 260;
  bool named = false;     // titles under each picture, for the designer's own look only
  bool outlined = false;  // each piece edged in white, to see how a picture is built
  int only = 0;           // draw just this pack (1..3); 0 draws all
  int perPage = 0;        // pictures a page; 0 puts them all on one sheet
};

void drawCell(cairo_t* cr, const Level& lv, int number, double x0, double y0, double scale, const SheetStyle& st) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x0 + 2, y0 + 2, st.cell - 4, st.cell - 4);
  cairo_fill(cr);
  const pm::Box box = pm::boundsOf(lv.pieces);
  cairo_save(cr);
  cairo_translate(cr, x0 + st.cell / 2.0, y0 + st.cell / 2.0 + 8);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -(box.x0 + box.x1) / 2, -(box.y0 + box.y1) / 2);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const auto& p : lv.pieces) {
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
  }
  cairo_fill_preserve(cr);
  // A hairline stroke closes the sub-point seams between pieces: one solid shape.
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
  if (st.outlined) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.5 / scale);
    for (const auto& p : lv.pieces) {
      cairo_move_to(cr, p[0].x, p[0].y);
      for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
      cairo_close_path(cr);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 20);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
  cairo_move_to(cr, x0 + 10, y0 + 26);
  cairo_show_text(cr, std::to_string(number).c_str());
  if (st.named) {
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, x0 + 10, y0 + st.cell - 10);
    cairo_show_text(cr, lv.layout.name.c_str());
  }
}

double commonSpan(const std::vector<Level>& levels, const std::vector<size_t>& order) {
  double span = 1.0;
  for (size_t i : order) {
    const pm::Box box = pm::boundsOf(levels[i].pieces);
    span = std::max({span, box.x1 - box.x0, box.y1 - box.y0});
  }
  return span;
}

// Draws order[first, last) numbered from first + 1, every picture at `scale`.
bool drawPage(const std::vector<Level>& levels, const std::vector<size_t>& order, size_t first, size_t last,
              double scale, const std::string& file, const SheetStyle& st) {
  const size_t count = last - first;
  const int rows = static_cast<int>((count + st.cols - 1) / st.cols);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, st.cols * st.cell, rows * st.cell), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()), &cairo_destroy);
  cairo_set_source_rgb(cr.get(), 0.8, 0.8, 0.82);
  cairo_paint(cr.get());
  for (size_t i = 0; i < count; ++i) {
    drawCell(cr.get(), levels[order[first + i]], static_cast<int>(first + i + 1),
             static_cast<double>(i % st.cols) * st.cell, static_cast<double>(i / st.cols) * st.cell, scale, st);
  }
  cairo_surface_flush(s.get());
  return cairo_surface_write_to_png(s.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// One sheet, or with perPage set, pages named <out>-1.png, <out>-2.png, ... numbered on
// through the pages. One scale for all: the pieces keep their true relative size, as on the
// puzzle screen.
bool drawSheets(const std::vector<Level>& levels, const std::vector<size_t>& order, const std::string& out,
                const SheetStyle& st) {
  const double scale = (st.cell - 40) / commonSpan(levels, order);
  if (st.perPage <= 0) return drawPage(levels, order, 0, order.size(), scale, out, st);
  std::string stem = out;
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  const size_t per = static_cast<size_t>(st.perPage);
  for (size_t first = 0, page = 1; first < order.size(); first += per, ++page) {
    const std::string file = stem + "-" + std::to_string(page) + ".png";
    if (!drawPage(levels, order, first, std::min(order.size(), first + per), scale, file, st)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Numbered, shuffled silhouettes of the level pictures, and their checks"};
  std::string assets = "assets", out, key;
  unsigned seed = 1;
  int worst = 12;
  SheetStyle style;
  cli.add_option("--assets", assets, "the source assets folder holding packs/pack*/levelsnap");
  cli.add_option("--out", out, "the sheet to write (PNG)");
  cli.add_option("--key", key, "where to write which number is which level");
  cli.add_option("--seed", seed, "shuffle seed; 0 keeps the level order");
  cli.add_option("--worst", worst, "how many of the most alike pairs to list");
  cli.add_flag("--named", style.named, "write each title under its picture (not for blind review)");
  cli.add_flag("--outlined", style.outlined, "edge every piece in white (not for blind review)");
  cli.add_option("--pack", style.only, "draw only this pack of the shipped levels, in level order");
  cli.add_option("--cols", style.cols, "pictures a row")->check(CLI::Range(1, 40));
  cli.add_option("--cell", style.cell, "cell size in pixels")->check(CLI::Range(60, 2000));
  cli.add_option("--per-page", style.perPage, "split the sheet into pages of this many pictures")
      ->check(CLI::NonNegativeNumber);
  std::vector<std::string> candidates;
  cli.add_option("--layout", candidates,
                 "draw these layout files instead of the shipped levels; each is checked and compared "
                 "against the shipped pictures of other names");
  CLI11_PARSE(cli, argc, argv);

  std::vector<Level> levels;
  int broken = 0;
  for (int pack = 1; pack <= 3; ++pack) {
    for (int level = 1; level <= 12; ++level) {
      std::string error;
      auto layout = pm::loadLayout(std::filesystem::path(assets) / pm::layoutRelPath(pack, level), &error);
      if (!layout) {
        std::fprintf(stderr, "pack %d level %d: %s\n", pack, level, error.c_str());
        ++broken;
        continue;
      }
      for (const std::string& p : pm::validateLayout(*layout)) {
        std::printf("pack %d level %d (%s): %s\n", pack, level, layout->name.c_str(), p.c_str());
        ++broken;
      }
      levels.push_back({pack, level, {}, *layout, pm::placedPieces(*layout)});
    }
  }
  std::vector<pm::NamedPicture> set;
  for (const Level& lv : levels) set.push_back({lv.layout.name, lv.pieces});
  const auto pairs = pm::pairOverlaps(set);
  int over = 0;
  for (const auto& p : pairs) over += p.overlap > 0.6 ? 1 : 0;
  std::printf("pairs over 60 %%: %d\n", over);
  for (size_t i = 0; i < pairs.size() && static_cast<int>(i) < worst; ++i) {
    std::printf("  %5.1f %%  %s / %s\n", pairs[i].overlap * 100, set[pairs[i].first].name.c_str(),
                set[pairs[i].second].name.c_str());
  }
  const size_t shipped = levels.size();
  std::vector<std::vector<pm::Polygon>> shippedCentred;
  if (!candidates.empty()) {
    for (const Level& lv : levels) shippedCentred.push_back(pm::centredPieces(lv.pieces));
  }
  for (size_t c = 0; c < candidates.size(); ++c) {
    std::string error;
    auto layout = pm::loadLayout(candidates[c], &error);
    if (!layout) {
      std::fprintf(stderr, "%s: %s\n", candidates[c].c_str(), error.c_str());
      ++broken;
      continue;
    }
    for (const std::string& p : pm::validateLayout(*layout)) {
      std::printf("%s (%s): %s\n", candidates[c].c_str(), layout->name.c_str(), p.c_str());
      ++broken;
    }
    Level lv{0, static_cast<int>(c + 1), candidates[c], *layout, pm::placedPieces(*layout)};
    // Its closest shipped picture, leaving out the one it would replace (same name).
    const auto centred = pm::centredPieces(lv.pieces);
    double most = 0;
    std::string closest;
    for (size_t i = 0; i < shipped; ++i) {
      if (levels[i].layout.name == lv.layout.name) continue;
      const double overlap = pm::silhouetteOverlap(centred, shippedCentred[i]);
      if (overlap > most) most = overlap, closest = levels[i].layout.name;
    }
    std::printf("%s (%s): closest shipped %s at %.1f %%\n", candidates[c].c_str(), lv.layout.name.c_str(),
                closest.c_str(), most * 100);
    levels.push_back(std::move(lv));
  }
  if (!out.empty()) {
    std::vector<size_t> order;
    const size_t from = candidates.empty() ? 0 : shipped;
    for (size_t i = from; i < levels.size(); ++i) {
      // --pack picks among the shipped levels; candidate files (pack 0) are always drawn.
      if (style.only == 0 || levels[i].pack == 0 || levels[i].pack == style.only) order.push_back(i);
    }
    if (seed != 0) std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    if (!drawSheets(levels, order, out, style)) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      return 1;
    }
    if (!key.empty()) {
      std::ofstream k(key);
      for (size_t i = 0; i < order.size(); ++i) {
        const Level& lv = levels[order[i]];
        k << (i + 1) << "\t";
        if (lv.pack == 0) {
          k << lv.file;
        } else {
          k << "pack " << lv.pack << " level " << lv.level;
        }
        k << "\t" << lv.layout.name << "\n";
      }
    }
  }
  return broken == 0 && over == 0 ? 0 : 2;
}
