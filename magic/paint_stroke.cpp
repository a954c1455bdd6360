// SPDX-License-Identifier: MIT
#include "magic/paint_stroke.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "engine/render/renderer.h"

namespace magic {

using engine::render::PixelRect;

// Paints dots, segments and other rasters into a raster in memory and brings a texture up to date
// when the node is drawn. Each painting call ends in changed(), which gathers the altered pixels
// in m_pending, refreshes the slot's place and size, and marks the content dirty. drawContent then
// uploads the whole raster or just the pending rectangle. The output grid is read once, at
// construction.
PaintStroke::PaintStroke(engine::render::Renderer& renderer)
    : m_renderer(renderer),
      m_paint(renderer.metrics().scale, renderer.metrics().offsetX, renderer.metrics().offsetY,
              renderer.metrics().outputWidth, renderer.metrics().outputHeight) {}

void PaintStroke::dot(engine::core::Vec2 c, double diameter, engine::core::Color color) {
  m_paint.dot(c, diameter, color);
  changed();
}

void PaintStroke::segment(engine::core::Vec2 a, engine::core::Vec2 b, double width, engine::core::Color color) {
  m_paint.segment(a, b, width, color);
  changed();
}

void PaintStroke::paintOver(const engine::render::PaintRaster& other) {
  m_paint.paintOver(other);
  changed();
}

void PaintStroke::changed() {
  bool realloc = false;
  const PixelRect d = m_paint.takeDirty(&realloc);
  // After a reallocation the existing texture no longer matches the raster, so a partial update
  // would not do.
  if (realloc) m_reupload = true;
  if (!d.empty()) {
    if (m_pending.empty()) {
      m_pending = d;
    } else {
      // Grows to the smallest rectangle holding both: {10, 10, 20, 20} and {50, 40, 10, 10} give
      // {10, 10, 50, 40}.
      const int x0 = std::min(m_pending.x, d.x), y0 = std::min(m_pending.y, d.y);
      const int x1 = std::max(m_pending.x + m_pending.w, d.x + d.w), y1 = std::max(m_pending.y + m_pending.h, d.y + d.h);
      m_pending = {x0, y0, x1 - x0, y1 - y0};
    }
  }
  // The slot places the raster in canvas points: pixel (px, py) of the output is canvas
  // point ((px - offsetX) / scale, (py - offsetY) / scale).
  const PixelRect p = m_paint.placement();
  const double s = m_paint.scale();
  m_slot.cpu = m_paint.raster();
  m_slot.scale = s;
  // With scale 2 and offset 100, pixel 300 lands at canvas point 100.
  m_slot.originX = (p.x - m_paint.offsetX()) / s;
  m_slot.originY = (p.y - m_paint.offsetY()) / s;
  m_slot.width = p.w / s;
  m_slot.height = p.h / s;
  markContentDirty();
}

engine::core::Bounds PaintStroke::localContentBounds() const {
  if (!m_slot.cpu) return {};
  return {m_slot.originX, m_slot.originY, m_slot.originX + m_slot.width, m_slot.originY + m_slot.height};
}

void PaintStroke::drawContent(engine::render::Canvas& canvas, const DrawState& state) {
  const auto& raster = m_paint.raster();
  if (!raster) return;
  // Bring the texture up to date with the pixels painted since the last frame.
  if (m_reupload || !m_slot.texture) {
    m_slot.texture = m_renderer.upload(*raster);
    m_reupload = false;
  } else if (!m_pending.empty()) {
    m_renderer.updateRegion(*m_slot.texture, *raster, m_pending.x, m_pending.y, m_pending.w, m_pending.h);
  }
  // Cleared after either branch, since a full upload covers the pending pixels as well.
  m_pending = {};
  const engine::core::Color t = tint();
  canvas.drawSlot(m_slot, engine::render::DrawParams{state.world, engine::core::Color{t.r, t.g, t.b, t.a * static_cast<float>(state.alpha)},
                                                     blendMode()});
}

}  // namespace magic
