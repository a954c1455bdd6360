// SPDX-License-Identifier: MIT
#include "engine/render/paint_raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Paints strokes with cairo into a raster that covers only part of the output and is replaced by a
// larger one when a stroke leaves it. Drawing first computes a pixel box, has ensure() make room
// for it, draws shifted by the raster's origin, then adds the box to the dirty area. Boxes and the
// placement are in output pixels, while the dirty area is relative to the raster, so ensure() must
// run before an offset is taken from the placement. An uploader collects the changes with
// takeDirty(), which also resets them.
PixelRect unite(PixelRect a, PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle wholly outside comes back with a zero width or height, never a negative one, so
// empty() catches it.
PixelRect clampTo(PixelRect r, int w, int h) {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(w, r.x + r.w), y1 = std::min(h, r.y + r.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Growth step (pixels) of a raster that must grow.
constexpr int kGrow = 64;

}  // namespace

PaintRaster::PaintRaster(double scale, double offsetX, double offsetY, int outputW, int outputH)
    : m_scale(scale), m_offX(offsetX), m_offY(offsetY), m_outW(std::max(1, outputW)), m_outH(std::max(1, outputH)) {}

PaintRaster::~PaintRaster() = default;

void PaintRaster::ensure(PixelRect need) {
  need = clampTo(need, m_outW, m_outH);
  if (need.empty()) return;
  if (m_raster && need.x >= m_place.x && need.y >= m_place.y && need.x + need.w <= m_place.x + m_place.w &&
      need.y + need.h <= m_place.y + m_place.h)
    return;
  // A first dot gets just its own pixels (a board of taps stays small); a growing stroke
  // gets room ahead, so that it reallocates a few times only.
  PixelRect grown = unite(m_raster ? m_place : PixelRect{}, need);
  // For example, a raster at (100, 100) of 20 x 20 that needs (115, 100) of 20 x 20 unites to 35 x
  // 20, then grows to (36, 36) of 163 x 148 if the output is large enough.
  if (m_raster)
    grown = clampTo({grown.x - kGrow, grown.y - kGrow, grown.w + 2 * kGrow, grown.h + 2 * kGrow}, m_outW, m_outH);
  auto next = std::make_shared<Raster>(grown.w, grown.h);
  if (m_raster) {
    cairo_t* cr = cairo_create(next->surface());
    // The old pixels keep their place on the output: with the origin moving from 100 to 36, they
    // land 64 pixels in.
    cairo_set_source_surface(cr, m_raster->surface(), m_place.x - grown.x, m_place.y - grown.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, m_place.x - grown.x, m_place.y - grown.y, m_place.w, m_place.h);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  m_raster = std::move(next);
  m_place = grown;
  m_reallocated = true;
  // The old dirty area was relative to the old origin, so it is replaced by the whole new raster,
  // which needs uploading anyway.
  m_dirty = {0, 0, grown.w, grown.h};
}

void PaintRaster::markDirty(PixelRect r) {
  r = clampTo({r.x - m_place.x, r.y - m_place.y, r.w, r.h}, m_place.w, m_place.h);
  m_dirty = unite(m_dirty, r);
}

void PaintRaster::dot(core::Vec2 c, double diameter, core::Color color) { segment(c, c, diameter, color); }

void PaintRaster::segment(core::Vec2 a, core::Vec2 b, double width, core::Color color) {
  const double ax = m_offX + a.x * m_scale, ay = m_offY + a.y * m_scale;
  const double bx = m_offX + b.x * m_scale, by = m_offY + b.y * m_scale;
  const double r = width * m_scale / 2 + 2;  // antialiasing reaches a pixel past the edge
  // Floor can move the start back by almost a pixel, hence the extra 1 in the size. A dot 4 pixels
  // wide at (10, 10) has r = 4 and gives a box from 6, 9 pixels wide.
  const PixelRect box{static_cast<int>(std::floor(std::min(ax, bx) - r)), static_cast<int>(std::floor(std::min(ay, by) - r)),
                      static_cast<int>(std::ceil(std::abs(bx - ax) + 2 * r)) + 1,
                      static_cast<int>(std::ceil(std::abs(by - ay) + 2 * r)) + 1};
  ensure(box);
  // Still null when nothing has been painted yet and the box misses the output.
  if (!m_raster) return;
  cairo_t* cr = cairo_create(m_raster->surface());
  cairo_translate(cr, -m_place.x, -m_place.y);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(0.5, width * m_scale));
  cairo_move_to(cr, ax, ay);
  // When a equals b the line has no length, but the round cap still paints a full disc; dot()
  // relies on this.
  cairo_line_to(cr, bx, by);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(m_raster->surface());
  markDirty(box);
}

void PaintRaster::paintOver(const PaintRaster& other) {
  if (!other.m_raster) return;
  const PixelRect o = other.m_place;
  // May move this raster's origin, so the source offset below is worked out afterwards.
  ensure(o);
  if (!m_raster) return;
  cairo_t* cr = cairo_create(m_raster->surface());
  cairo_set_source_surface(cr, other.m_raster->surface(), o.x - m_place.x, o.y - m_place.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(m_raster->surface());
  markDirty(o);
}

PixelRect PaintRaster::takeDirty(bool* reallocated) {
  if (reallocated) *reallocated = m_reallocated;
  m_reallocated = false;
  const PixelRect d = m_dirty;
  m_dirty = {};
  return d;
}

core::ImageData PaintRaster::toImage() const {
  core::ImageData out;
  out.width = m_outW;
  out.height = m_outH;
  out.rgba.assign(static_cast<size_t>(m_outW) * m_outH * 4, 0);
  if (!m_raster) return out;
  cairo_surface_t* s = m_raster->surface();
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < m_place.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < m_place.w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // Avoids dividing by zero below and leaves the pixel transparent black as filled. Otherwise
      // alpha 128 with red 64 gives (64 * 255 + 64) / 128 = 128.
      if (a == 0) continue;
      uint8_t* o = &out.rgba[(static_cast<size_t>(y + m_place.y) * m_outW + (x + m_place.x)) * 4];
      // Premultiplied to straight alpha, rounded to nearest.
      o[0] = static_cast<uint8_t>(std::min(255u, (((p >> 16) & 0xff) * 255 + a / 2) / a));
      o[1] = static_cast<uint8_t>(std::min(255u, (((p >> 8) & 0xff) * 255 + a / 2) / a));
      o[2] = static_cast<uint8_t>(std::min(255u, ((p & 0xff) * 255 + a / 2) / a));
      o[3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

}  // namespace engine::render
