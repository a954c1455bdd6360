// SPDX-License-Identifier: MIT
#include "play/paper_puzzle.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "play/model/layout_rules.h"

namespace play {

namespace {

using model::Polygon;
using model::Shape;
using model::Vec2;

constexpr double kMm = 72.0 / 25.4;   // PDF points per millimetre
constexpr double kMargin = 7 * kMm;   // printers keep about 5 mm clear
constexpr double kTitleBand = 9 * kMm;  // above the drawing: the title
constexpr double kCaptionBand = 7 * kMm;  // below it: one line for the grown-up
constexpr const char* kFont = "Comic Neue";
// The silhouette is one dark shape, as on a tangram card; the cut lines a soft grey.
constexpr std::array<double, 3> kInk{0.23, 0.18, 0.35};
constexpr std::array<double, 3> kCutLine{0.35, 0.35, 0.38};

struct Page {
  double width, height;
};

struct CairoDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Box {
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  void add(Vec2 v) {
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  [[nodiscard]] double w() const { return x1 - x0; }
  [[nodiscard]] double h() const { return y1 - y0; }
};

void addPath(cairo_t* cr, const Polygon& poly, double s, double dx, double dy) {
  for (size_t i = 0; i < poly.size(); ++i) {
    const double x = dx + poly[i].x * s, y = dy + poly[i].y * s;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void path(cairo_t* cr, const Polygon& poly, double s, double dx, double dy) {
  cairo_new_path(cr);
  addPath(cr, poly, s, dx, dy);
}

void centredText(cairo_t* cr, const std::string& text, double size, double cx, double baseline, bool bold) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
  cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
  cairo_show_text(cr, text.c_str());
}

// The seven pieces cut from one square of side 2 x 100 x sqrt(2) canvas points, the way a
// wooden tangram set is cut: two big triangles, the medium one, the square, two small
// triangles and the parallelogram (leaning the way the game's piece leans).
struct CutPiece {
  Shape shape;
  Polygon poly;
};
std::array<CutPiece, 7> tangramSquare() {
  const double S = 200 * std::sqrt(2.0);
  const Vec2 A{0, 0}, B{S, 0}, C{S, S}, D{0, S}, O{S / 2, S / 2};
  const Vec2 E{S, S / 2}, F{S / 2, S}, G{3 * S / 4, S / 4}, H{3 * S / 4, 3 * S / 4}, M{S / 4, 3 * S / 4};
  return {{{Shape::TriangleBig, {A, B, O}},
           {Shape::TriangleBig, {A, O, D}},
           {Shape::TriangleMedium, {E, C, F}},
           {Shape::Square, {G, E, H, O}},
           {Shape::TriangleSmall, {B, E, G}},
           {Shape::TriangleSmall, {O, H, M}},
           {Shape::Parallelogram, {M, H, F, D}}}};
}

std::string cmText(double scale) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 100 * scale / kMm / 10);
  return text;
}

void silhouettePage(cairo_t* cr, const model::LevelLayout& layout, const Page& page, double s, const Box& box) {
  centredText(cr, layout.name, 20, page.width / 2, kMargin + 6 * kMm, true);
  const double areaTop = kMargin + kTitleBand;
  const double areaH = page.height - areaTop - kMargin - kCaptionBand;
  const double dx = page.width / 2 - (box.x0 + box.w() / 2) * s;
  const double dy = areaTop + areaH / 2 - (box.y0 + box.h() / 2) * s;
  cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // One path for all seven, filled once: touching edges leave no hair-line seams, and a thin
  // stroke of the same ink closes the sub-point gaps the pieces' sizes leave.
  cairo_new_path(cr);
  for (const Polygon& poly : model::placedPieces(layout)) addPath(cr, poly, s, dx, dy);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_line_width(cr, 0.6);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  centredText(cr, "Cut out the seven pieces on the next page and cover the shape with them.", 10,
              page.width / 2, page.height - kMargin - 2 * kMm, false);
  cairo_show_page(cr);
}

void scissors(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 20, size / 20);
  cairo_set_source_rgb(cr, kCutLine[0], kCutLine[1], kCutLine[2]);
  cairo_set_line_width(cr, 1.6);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, -6, side * 5, 3.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, -3, side * 3.5);
    cairo_line_to(cr, 12, -side * 2.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void piecesPage(cairo_t* cr, const model::LevelLayout& layout, const Page& page, double s) {
  centredText(cr, "Cut along the dashed lines", 20, page.width / 2, kMargin + 6 * kMm, true);
  const auto pieces = tangramSquare();
  const double side = 200 * std::sqrt(2.0) * s;
  const double areaTop = kMargin + kTitleBand;
  const double areaH = page.height - areaTop - kMargin - kCaptionBand;
  const double dx = (page.width - side) / 2, dy = areaTop + (areaH - side) / 2;
  for (const CutPiece& p : pieces) {
    const auto rgb = model::parseHexColor(layout.colors.of(p.shape)).value_or(model::Rgb{200, 200, 200});
    path(cr, p.poly, s, dx, dy);
    cairo_set_source_rgb(cr, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
    cairo_fill(cr);
  }
  const double dash[] = {4, 3};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 0.9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_source_rgb(cr, kCutLine[0], kCutLine[1], kCutLine[2]);
  for (const CutPiece& p : pieces) {
    path(cr, p.poly, s, dx, dy);
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  scissors(cr, dx - 8 * kMm, dy + 4 * kMm, 7 * kMm);
  centredText(cr, "Print at actual size: the square piece is " + cmText(s) + " cm wide.", 10, page.width / 2,
              page.height - kMargin - 2 * kMm, false);
  cairo_show_page(cr);
}

// The largest scale up to kTrueScale at which the silhouette fits the drawing area.
double fitScale(const Box& box, const Page& page) {
  const double w = page.width - 2 * kMargin;
  const double h = page.height - 2 * kMargin - kTitleBand - kCaptionBand;
  return std::min({kTrueScale, w / box.w(), h / box.h()});
}

constexpr std::array<std::string_view, 14> kLetterTerritories = {"US", "CA", "MX", "PH", "CL", "CO", "VE",
                                                                 "CR", "GT", "PA", "SV", "NI", "DO", "PR"};

}  // namespace

PaperSize paperSize(Paper paper) {
  return paper == Paper::Letter ? PaperSize{612, 792} : PaperSize{210 * kMm, 297 * kMm};
}

Paper paperForLocale(const engine::platform::EnvLookup& env) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    if (auto v = env(name)) {
      locale = *v;
      break;
    }
  }
  // language[_TERRITORY][.codeset][@modifier]
  const auto underscore = locale.find('_');
  if (underscore == std::string::npos) return Paper::A4;
  const std::string territory = locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1);
  return std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) != kLetterTerritories.end()
             ? Paper::Letter
             : Paper::A4;
}

std::optional<PaperPuzzle> paperPuzzlePdf(const model::LevelLayout& layout, Paper paper, std::string* error) {
  Box box;
  for (const Polygon& poly : model::placedPieces(layout))
    for (const Vec2& v : poly) box.add(v);
  const PaperSize size = paperSize(paper);
  const Page portrait{size.width, size.height}, landscape{size.height, size.width};
  PaperPuzzle out;
  const double sp = fitScale(box, portrait), sl = fitScale(box, landscape);
  out.landscape = sl > sp;
  out.scale = std::max(sp, sl);
  const Page page = out.landscape ? landscape : portrait;

  std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
      cairo_pdf_surface_create_for_stream(&appendTo, &out.pdf, page.width, page.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, layout.name.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Orvel");
  {
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
    silhouettePage(cr.get(), layout, page, out.scale, box);
    piecesPage(cr.get(), layout, page, out.scale);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      if (error) *error = cairo_status_to_string(cairo_status(cr.get()));
      return std::nullopt;
    }
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return std::nullopt;
  }
  return out;
}

std::string paperPuzzleFileName(const std::string& appName, const model::LevelLayout& layout) {
  std::string name;
  for (const char c : layout.name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || u == 0x7f) continue;
    name += c;
  }
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(name.begin());
  if (name.empty()) name = "tangram";
  return appName + " puzzle - " + name + ".pdf";
}

}  // namespace play
