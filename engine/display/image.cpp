// SPDX-License-Identifier: MIT
#include "engine/display/image.h"

#include <cmath>

#include "engine/render/cairo_canvas.h"
#include "engine/render/canvas.h"

namespace engine::display {

// Paints an image into a box in local points; a dimension that is not positive falls back to the
// image's own size, or to 0 without an image. Changes to image, box or fit go through
// markContentDirty, which raises the revisions that cached rasters are checked against. Drawing,
// the cover test and the hit test all start from localRect and m_fit, so a change to one must be
// matched in the others.
Image::Image(render::ImageRef image, double w, double h)
    : m_image(std::move(image)),
      m_w(w > 0 ? w : (m_image ? m_image->pointWidth() : 0)),
      m_h(h > 0 ? h : (m_image ? m_image->pointHeight() : 0)) {}

void Image::setSize(double w, double h) {
  if (w == m_w && h == m_h) return;
  m_w = w;
  m_h = h;
  markContentDirty();
}

void Image::setFit(render::Fit f) {
  if (f == m_fit) return;
  m_fit = f;
  markContentDirty();
}

// The box keeps its size, even when that size came from the previous image.
void Image::setImage(render::ImageRef image) {
  m_image = std::move(image);
  markContentDirty();
}

void Image::drawContent(render::Canvas& canvas, const DrawState& st) {
  if (!m_image || !m_image->ok()) return;
  const core::Color t = tint();
  canvas.drawImage(*m_image, localRect(), m_fit,
                   render::DrawParams{st.world, core::Color{t.r, t.g, t.b, t.a * static_cast<float>(st.alpha)}, blendMode()});
}

bool Image::contentCoversCull(const DrawState& st) const {
  const core::Affine& m = st.world;
  if (!m_image || !m_image->ok() || !m_image->opaque() || m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
  const core::Bounds d = render::fitRects(m_image->pixelWidth(), m_image->pixelHeight(), localRect(), m_fit).dest;
  const core::Bounds px = m.mapRect(d.xMin, d.yMin, d.width(), d.height());
  // Upright copies land on whole pixels: the start is cut down, and so is the width.
  const double x0 = std::trunc(px.xMin), y0 = std::trunc(px.yMin);
  // A start of 10.6 and a width of 20.7 give 10 to 30, so a cull edge at 31 is not claimed as
  // covered.
  const double x1 = x0 + std::trunc(px.width()), y1 = y0 + std::trunc(px.height());
  const core::Bounds& c = st.cullPixels;
  return x0 <= c.xMin && y0 <= c.yMin && x1 >= c.xMax && y1 >= c.yMax;
}

bool Image::containsLocal(core::Vec2 p) const {
  if (m_fit != render::Fit::Contain || !m_image || !m_image->ok()) return Node::containsLocal(p);
  return render::fitRects(m_image->pixelWidth(), m_image->pixelHeight(), localRect(), m_fit).dest.contains(p);
}

}  // namespace engine::display
