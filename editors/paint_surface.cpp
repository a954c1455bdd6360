// SPDX-License-Identifier: MIT
#include "editors/paint_surface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace editors {

using engine::core::Bounds;
using engine::core::Color;
using engine::core::ImageData;
using engine::core::Vec2;

// Keeps a painting as one premultiplied cairo picture and shows it through a grid of 128 pixel
// tiles. Strokes arrive in local points with the origin at the centre, are shifted to the top-left
// corner and laid down as a path, which is then filled, through the clip if there is one. The
// tiles a stroke may have touched are marked dirty and rebuilt at the next draw, not during the
// stroke. The cairo context takes points, while boxes, tiles and the clip count pixels, so density
// has to be applied when passing between them.
PaintSurface::PaintSurface(double w, double h, double density)
    : m_w(w),
      m_h(h),
      m_density(density),
      m_pw(std::max(1, static_cast<int>(std::lround(w * density)))),
      m_ph(std::max(1, static_cast<int>(std::lround(h * density)))),
      m_cols((m_pw + kTile - 1) / kTile),
      m_rows((m_ph + kTile - 1) / kTile) {
  m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_pw, m_ph);
  m_cr = cairo_create(m_surface);
  // Points in, pixels out: (0, 0) is the painting's top-left corner.
  cairo_scale(m_cr, m_density, m_density);
  // The counts round up, so a partial tile covers the remainder: 300 pixels give (300 + 127) / 128
  // = 3 columns, the last with 44 pixels of its own.
  m_tiles.resize(static_cast<size_t>(m_cols) * m_rows);
}

PaintSurface::~PaintSurface() {
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
  if (m_clip) cairo_surface_destroy(m_clip);
}

// Replaces the previous clip. Paint already laid down stays; later strokes and touch tests follow
// the new mask.
void PaintSurface::setClip(const ImageData& mask) {
  if (m_clip) cairo_surface_destroy(m_clip);
  m_clip = nullptr;
  if (mask.empty()) return;
  m_clip = cairo_image_surface_create(CAIRO_FORMAT_A8, m_pw, m_ph);
  cairo_surface_flush(m_clip);
  unsigned char* dst = cairo_image_surface_get_data(m_clip);
  const int stride = cairo_image_surface_get_stride(m_clip);
  for (int y = 0; y < m_ph; ++y) {
    const int my = std::min(mask.height - 1, y * mask.height / m_ph);
    for (int x = 0; x < m_pw; ++x) {
      const int mx = std::min(mask.width - 1, x * mask.width / m_pw);
      const std::uint8_t* p = &mask.rgba[(static_cast<size_t>(my) * mask.width + mx) * 4];
      const double lum = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      // Luminance scaled by alpha, rounded: opaque pure red gives 76, and a fully transparent
      // pixel gives 0 whatever its colour.
      dst[static_cast<ptrdiff_t>(y) * stride + x] = static_cast<unsigned char>(lum * p[3] / 255.0 + 0.5);
    }
  }
  cairo_surface_mark_dirty(m_clip);
}

double PaintSurface::clipAt(Vec2 local) const {
  const double px = (local.x + m_w / 2) * m_density, py = (local.y + m_h / 2) * m_density;
  // Tested before the clip, so a point outside gives 0 even without one, and the index below stays
  // within the picture.
  if (px < 0 || py < 0 || px >= m_pw || py >= m_ph) return 0;
  if (!m_clip) return 1;
  const unsigned char* d = cairo_image_surface_get_data(m_clip);
  return d[static_cast<ptrdiff_t>(py) * cairo_image_surface_get_stride(m_clip) + static_cast<int>(px)] / 255.0;
}

bool PaintSurface::containsLocal(Vec2 p) const {
  // A clip byte of 13 or more takes touches, since 12 / 255 is below 0.05. Without a clip the
  // whole rectangle does.
  return m_touchOutsideClip ? clipAt(p) >= 0 && Node::containsLocal(p) : clipAt(p) > 0.05;
}

// Expects the path to be current in m_cr, and pixelBox to enclose it in pixels. Filling or
// clipping uses the path up.
void PaintSurface::paintPath(Color c, const Bounds& pixelBox) {
  cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a);
  if (m_clip) {
    // Paint only inside the path and only where the clip is light: a finger that wanders
    // past the edge of a shape never colours outside it.
    cairo_save(m_cr);
    cairo_clip(m_cr);
    // The mask is in pixels, so the points scale must go or density 2 would draw it at double
    // size. The clip path set above keeps its place, and the restore brings the scale back.
    cairo_identity_matrix(m_cr);
    cairo_mask_surface(m_cr, m_clip, 0, 0);
    cairo_restore(m_cr);
  } else {
    cairo_fill(m_cr);
  }
  markPixels(pixelBox);
}

void PaintSurface::dot(Vec2 p, double r, Color c) {
  const Vec2 q{p.x + m_w / 2, p.y + m_h / 2};
  // Drops any leftover path, which cairo_arc would otherwise join to the circle with a line.
  cairo_new_path(m_cr);
  cairo_arc(m_cr, q.x, q.y, r, 0, 2 * M_PI);
  paintPath(c, Bounds{(q.x - r) * m_density, (q.y - r) * m_density, (q.x + r) * m_density, (q.y + r) * m_density});
}

void PaintSurface::segment(Vec2 a, Vec2 b, double width, Color c) {
  const Vec2 p{a.x + m_w / 2, a.y + m_h / 2}, q{b.x + m_w / 2, b.y + m_h / 2};
  const double len = std::hypot(q.x - p.x, q.y - p.y);
  // Two equal points have no direction and would divide by zero, so a mark for a tap has to come
  // from dot.
  if (len <= 0) return;
  // The line as a filled quadrilateral, so that the clip above applies to it as to a dot.
  const double nx = -(q.y - p.y) / len * width / 2, ny = (q.x - p.x) / len * width / 2;
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, p.x + nx, p.y + ny);
  cairo_line_to(m_cr, q.x + nx, q.y + ny);
  cairo_line_to(m_cr, q.x - nx, q.y - ny);
  cairo_line_to(m_cr, p.x - nx, p.y - ny);
  cairo_close_path(m_cr);
  const double r = width / 2;
  paintPath(c, Bounds{(std::min(p.x, q.x) - r) * m_density, (std::min(p.y, q.y) - r) * m_density,
                      (std::max(p.x, q.x) + r) * m_density, (std::max(p.y, q.y) + r) * m_density});
}

void PaintSurface::clear() {
  cairo_save(m_cr);
  cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
  // Blank tiles are skipped when drawing, so the old images can go without building empty ones.
  for (Tile& t : m_tiles) {
    t.image.reset();
    t.blank = true;
    t.dirty = false;
  }
  markContentDirty();
}

void PaintSurface::markPixels(const Bounds& box) {
  // The extra pixel on each side matches the tiles' overlap. A box ending at 126.5 reaches 128
  // here and so marks the second tile too, whose image starts at pixel 127.
  const int x0 = std::clamp(static_cast<int>(std::floor(box.xMin)) - 1, 0, m_pw - 1) / kTile;
  const int y0 = std::clamp(static_cast<int>(std::floor(box.yMin)) - 1, 0, m_ph - 1) / kTile;
  const int x1 = std::clamp(static_cast<int>(std::ceil(box.xMax)) + 1, 0, m_pw - 1) / kTile;
  const int y1 = std::clamp(static_cast<int>(std::ceil(box.yMax)) + 1, 0, m_ph - 1) / kTile;
  // Clamping has pulled a box lying wholly outside onto an edge tile, so it is turned away here.
  if (box.xMax < 0 || box.yMax < 0 || box.xMin >= m_pw || box.yMin >= m_ph) return;
  for (int ty = y0; ty <= y1; ++ty)
    for (int tx = x0; tx <= x1; ++tx) {
      Tile& t = m_tiles[static_cast<size_t>(ty) * m_cols + tx];
      t.dirty = true;
      t.blank = false;
    }
  markContentDirty();
}

void PaintSurface::buildTile(int tx, int ty, Tile& t) {
  t.dirty = false;
  // Each tile reaches one pixel into its neighbours: where one tile's filtered edge fades
  // out, the next one still covers, so no seam shows between them at any scale.
  const int x0 = std::max(0, tx * kTile - 1), y0 = std::max(0, ty * kTile - 1);
  // Tile 0 spans pixels 0 to 128, 129 wide; an inner tile such as 1 spans 127 to 256, 130 wide.
  const int w = std::min(tx * kTile + kTile + 1, m_pw) - x0, h = std::min(ty * kTile + kTile + 1, m_ph) - y0;
  t.x0 = x0;
  t.y0 = y0;
  cairo_surface_flush(m_surface);
  const unsigned char* src = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    // With no image the tile is left out of this frame, and drawContent tries to build it again at
    // the next.
    t.image.reset();
    return;
  }
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(src + static_cast<ptrdiff_t>(y0 + y) * stride) + x0;
    auto* out = static_cast<std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      std::uint8_t* o = out + 4 * x;
      o[3] = static_cast<std::uint8_t>(a);
      if (a == 0) {
        o[0] = o[1] = o[2] = 0;
      } else {
        // Undoes the premultiplication: red 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0
        // is handled apart, as it would divide by zero.
        o[0] = static_cast<std::uint8_t>(std::min(255u, ((p >> 16) & 0xff) * 255 / a));
        o[1] = static_cast<std::uint8_t>(std::min(255u, ((p >> 8) & 0xff) * 255 / a));
        o[2] = static_cast<std::uint8_t>(std::min(255u, (p & 0xff) * 255 / a));
      }
    }
  }
  t.image = std::make_shared<engine::render::ImageEntry>("", s, m_density);
  // The CPU copy is made now, while the pixels are in memory: screenshots and captures
  // drawn by the CPU canvas need it after the GPU upload has freed the surface.
  (void)t.image->raster();
  ++m_tileBuilds;
}

void PaintSurface::drawContent(engine::render::Canvas& canvas, const DrawState& state) {
  const Color tnt = tint();
  const engine::render::DrawParams params{state.world, Color{tnt.r, tnt.g, tnt.b, tnt.a * static_cast<float>(state.alpha)},
                                          blendMode()};
  const double left = -anchorX() * m_w, top = -anchorY() * m_h;
  for (int ty = 0; ty < m_rows; ++ty) {
    for (int tx = 0; tx < m_cols; ++tx) {
      Tile& t = m_tiles[static_cast<size_t>(ty) * m_cols + tx];
      if (t.blank) continue;
      if (t.dirty || !t.image) buildTile(tx, ty, t);
      if (!t.image || !t.image->ok()) continue;
      // Tile origins turn back into points: at density 2, pixel 127 lies 63.5 points from the left
      // edge.
      const double x0 = left + t.x0 / m_density, y0 = top + t.y0 / m_density;
      const Bounds rect{x0, y0, x0 + t.image->pixelWidth() / m_density, y0 + t.image->pixelHeight() / m_density};
      canvas.drawImage(*t.image, rect, engine::render::Fit::Stretch, params);
    }
  }
}

ImageData straightPixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  ImageData out{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
  const unsigned char* src = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(src + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      std::uint8_t* o = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
      o[3] = static_cast<std::uint8_t>(a);
      // The buffer starts zeroed, so a transparent pixel is already complete.
      if (a == 0) continue;
      o[0] = static_cast<std::uint8_t>(std::min(255u, ((p >> 16) & 0xff) * 255 / a));
      o[1] = static_cast<std::uint8_t>(std::min(255u, ((p >> 8) & 0xff) * 255 / a));
      o[2] = static_cast<std::uint8_t>(std::min(255u, (p & 0xff) * 255 / a));
    }
  }
  return out;
}

// Reads the picture itself, not the tiles, so strokes not yet drawn on screen are included.
ImageData PaintSurface::pixels() const { return straightPixels(m_surface); }

}  // namespace editors
