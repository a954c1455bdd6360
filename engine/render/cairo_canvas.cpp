// SPDX-License-Identifier: MIT
#include "engine/render/cairo_canvas.h"

#include <cairo.h>

#include <cmath>

#include "engine/render/image_cache.h"
#include "engine/render/quad_raster.h"
#include "engine/render/shape_raster.h"

namespace engine::render {

FitRects fitRects(int imageW, int imageH, const core::Bounds& rect, Fit fit) {
  FitRects r{0, 0, static_cast<double>(imageW), static_cast<double>(imageH), rect};
  if (imageW <= 0 || imageH <= 0 || rect.empty() || fit == Fit::Stretch) return r;
  const double ra = rect.width() / rect.height();
  const double ia = static_cast<double>(imageW) / imageH;
  if (fit == Fit::Cover) {
    if (ia > ra) {
      r.sw = imageH * ra;
      r.sx = (imageW - r.sw) / 2;
    } else {
      r.sh = imageW / ra;
      r.sy = (imageH - r.sh) / 2;
    }
  } else {  // Contain
    const core::Vec2 c = rect.center();
    double w = rect.width(), h = rect.height();
    if (ia > ra) h = w / ia;
    else w = h * ia;
    r.dest = core::Bounds{c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
  }
  return r;
}

CairoCanvas::CairoCanvas(RasterRef target, FontBook& fonts)
    : m_target(std::move(target)), m_fonts(fonts), m_cr(cairo_create(m_target->surface())) {}

CairoCanvas::~CairoCanvas() {
  cairo_destroy(m_cr);
  cairo_surface_flush(m_target->surface());
}

void CairoCanvas::setMatrix(const core::Affine& w) {
  cairo_matrix_t m{w.a, w.b, w.c, w.d, w.tx, w.ty};
  cairo_set_matrix(m_cr, &m);
}

static cairo_operator_t op(BlendMode b) {
  switch (b) {
    case BlendMode::Add: return CAIRO_OPERATOR_ADD;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Normal: break;
  }
  return CAIRO_OPERATOR_OVER;
}

void CairoCanvas::drawImage(ImageEntry& image, const core::Bounds& rect, Fit fit, const DrawParams& p) {
  RasterRef src = image.raster();
  if (!src || rect.empty()) return;
  const FitRects f = fitRects(image.pixelWidth(), image.pixelHeight(), rect, fit);
  cairo_save(m_cr);
  setMatrix(p.world);
  cairo_set_operator(m_cr, op(p.blend));
  cairo_rectangle(m_cr, f.dest.xMin, f.dest.yMin, f.dest.width(), f.dest.height());
  cairo_clip(m_cr);
  cairo_translate(m_cr, f.dest.xMin, f.dest.yMin);
  cairo_scale(m_cr, f.dest.width() / f.sw, f.dest.height() / f.sh);
  const bool tinted = p.mod.r < 1 || p.mod.g < 1 || p.mod.b < 1;
  if (tinted) {
    // Colour tint: the image multiplied by the colour, kept to the image's own alpha.
    cairo_push_group(m_cr);
    cairo_set_source_surface(m_cr, src->surface(), -f.sx, -f.sy);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_paint(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(m_cr, p.mod.r, p.mod.g, p.mod.b);
    cairo_paint(m_cr);
    cairo_pattern_t* colored = cairo_pop_group(m_cr);
    cairo_set_source(m_cr, colored);
    cairo_push_group(m_cr);
    cairo_paint(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(m_cr, src->surface(), -f.sx, -f.sy);
    cairo_paint(m_cr);
    cairo_pop_group_to_source(m_cr);
    cairo_pattern_destroy(colored);
    cairo_set_operator(m_cr, op(p.blend));
    cairo_paint_with_alpha(m_cr, p.mod.a);
    cairo_restore(m_cr);
    return;
  }
  cairo_set_source_surface(m_cr, src->surface(), -f.sx, -f.sy);
  cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(m_cr, p.mod.a);
  cairo_restore(m_cr);
}

void CairoCanvas::drawShape(const ShapeSpec& spec, RasterSlot&, std::uint64_t, const DrawParams& p) {
  cairo_save(m_cr);
  setMatrix(p.world);
  cairo_set_operator(m_cr, op(p.blend));
  drawShapeCairo(m_cr, spec, p.mod);
  cairo_restore(m_cr);
}

void CairoCanvas::drawText(const TextSpec& spec, RasterSlot&, std::uint64_t, const DrawParams& p) {
  cairo_save(m_cr);
  setMatrix(p.world);
  TextSpec s = spec;
  s.color = core::Color{spec.color.r * p.mod.r, spec.color.g * p.mod.g, spec.color.b * p.mod.b, spec.color.a * p.mod.a};
  m_fonts.draw(m_cr, s);
  cairo_restore(m_cr);
}

void CairoCanvas::drawSlot(const RasterSlot& slot, const DrawParams& p) {
  if (!slot.cpu) return;
  cairo_save(m_cr);
  setMatrix(p.world);
  cairo_translate(m_cr, slot.originX, slot.originY);
  cairo_scale(m_cr, slot.width / slot.cpu->width(), slot.height / slot.cpu->height());
  cairo_set_source_surface(m_cr, slot.cpu->surface(), 0, 0);
  cairo_paint_with_alpha(m_cr, p.mod.a);
  cairo_restore(m_cr);
}

void CairoCanvas::drawQuads(ImageEntry& image, const Vertex* vertices, std::size_t count, BlendMode blend) {
  RasterRef src = image.raster();
  if (!src || count < 4) return;
  // Our own rasteriser, not cairo: one pass over the batch, as the GPU does it.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_save(m_cr);
  cairo_identity_matrix(m_cr);
  cairo_clip_extents(m_cr, &x0, &y0, &x1, &y1);
  cairo_restore(m_cr);
  const PixelClip clip{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
                       static_cast<int>(std::ceil(y1))};
  rasterQuads(m_target->surface(), *src, vertices, count, blend, clip);
}

void CairoCanvas::pushClip(const core::Bounds& rect, const core::Affine& world) {
  // The saved state holds the clip; draws save and restore inside it, so it stays until popClip.
  cairo_save(m_cr);
  setMatrix(world);
  if (rect.empty()) cairo_rectangle(m_cr, 0, 0, 0, 0);
  else cairo_rectangle(m_cr, rect.xMin, rect.yMin, rect.width(), rect.height());
  cairo_clip(m_cr);
}

void CairoCanvas::popClip() { cairo_restore(m_cr); }

RasterRef CairoCanvas::renderRegion(FontBook& fonts, const core::Bounds& region, double scale,
                                    const std::function<void(Canvas&, const core::Affine&)>& draw) {
  const int w = std::max(1, static_cast<int>(std::ceil(region.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(region.height() * scale)));
  auto target = std::make_shared<Raster>(w, h);
  {
    CairoCanvas sub(target, fonts);
    draw(sub, core::Affine::scale(scale, scale) * core::Affine::translate(-region.xMin, -region.yMin));
  }
  return target;
}

RasterRef CairoCanvas::masked(const RasterRef& content, const core::Bounds& region, double scale, ImageEntry& mask,
                              const core::Affine& maskTransform, double maskW, double maskH) {
  RasterRef alpha = mask.maskAlpha();
  if (!content || !alpha || maskW <= 0 || maskH <= 0) return nullptr;
  return maskRaster(*content, region, scale, *alpha, maskTransform, maskW, maskH);
}

RasterRef CairoCanvas::rasterizeSubtree(const core::Bounds& region, double scale,
                                        const std::function<void(Canvas&, const core::Affine&)>& draw) {
  return renderRegion(m_fonts, region, scale, draw);
}

RasterSlot CairoCanvas::placeRaster(const Raster& raster, const core::Bounds& region, double scale) {
  RasterSlot slot;
  slot.scale = scale;
  slot.originX = region.xMin;
  slot.originY = region.yMin;
  slot.width = raster.width() / scale;
  slot.height = raster.height() / scale;
  return slot;
}

RasterSlot CairoCanvas::applyMask(const RasterRef& content, const core::Bounds& region, double scale, ImageEntry& mask,
                                  const core::Affine& maskTransform, double maskW, double maskH) {
  RasterRef out = masked(content, region, scale, mask, maskTransform, maskW, maskH);
  if (!out) return {};
  RasterSlot slot = placeRaster(*out, region, scale);
  slot.cpu = std::move(out);
  return slot;
}

}  // namespace engine::render
