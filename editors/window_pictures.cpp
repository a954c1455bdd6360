// SPDX-License-Identifier: MIT
#include "editors/window_pictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "editors/paint_surface.h"
#include "engine/render/cairo_canvas.h"
#include "engine/render/pixel_image.h"
#include "engine/render/shape_raster.h"

namespace editors {

namespace {

using engine::core::Bounds;
using engine::core::ImageData;
using engine::core::Vec2;
using engine::render::Raster;

/// A local rectangle of `size` points centred on the origin, as display nodes lay it out.
Bounds centred(Vec2 size) { return Bounds{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2}; }

}  // namespace

WindowPictures::WindowPictures(engine::render::FontBook& fonts, const engine::render::ImageEntry& photo, Vec2 size,
                               double scale)
    : m_scale(scale) {
  // Drawn exactly as a masked window draws its content, for the whole photo at once.
  auto& source = const_cast<engine::render::ImageEntry&>(photo);
  const Bounds rect = centred(size);
  const auto raster = engine::render::CairoCanvas::renderRegion(
      fonts, rect, scale, [&](engine::render::Canvas& canvas, const engine::core::Affine& base) {
        canvas.drawImage(source, rect, engine::render::Fit::Stretch, engine::render::DrawParams{base});
      });
  m_photo = engine::render::imageFromPixels(straightPixels(raster->surface()), scale, "(window photo)");
}

const engine::render::ImageRef& WindowPictures::mask(const engine::render::ImageRef& art, Vec2 artSize, Vec2 piece) {
  for (const Mask& m : m_masks)
    if (m.art == art.get() && m.piece.x == piece.x && m.piece.y == piece.y) return m.image;
  // The art scaled to the piece, sampled as the mask step samples it at an unmoved window.
  const Bounds region = centred(piece);
  const int w = std::max(1, static_cast<int>(std::ceil(piece.x * m_scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(piece.y * m_scale)));
  Raster white(w, h);
  cairo_t* cr = cairo_create(white.surface());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  ImageData pixels;
  if (const auto alpha = art->maskAlpha()) {
    const auto masked = engine::render::maskRaster(white, region, m_scale, *alpha,
                                                   engine::core::Affine::scale(piece.x / artSize.x, piece.y / artSize.y),
                                                   artSize.x, artSize.y);
    pixels = straightPixels(masked->surface());  // white, with the mask as alpha
  }
  m_masks.push_back(Mask{art.get(), piece, engine::render::imageFromPixels(pixels, m_scale, "(window mask)")});
  return m_masks.back().image;
}

}  // namespace editors
