// SPDX-License-Identifier: MIT
// Damaged canvas rectangles to the output-pixel rectangles a frame repaints.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace engine::render {

long long Renderer::lastPixels() const {
  long long n = 0;
  for (const PixelRect& r : m_lastRects) n += static_cast<long long>(r.w) * r.h;
  return n;
}

std::vector<Renderer::PixelRect> Renderer::toPixels(const FrameDamage& damage) const {
  const int ow = m_metrics.outputWidth, oh = m_metrics.outputHeight;
  if (damage.full || m_targetLost) return {PixelRect{0, 0, ow, oh}};
  std::vector<PixelRect> out;
  for (const core::Bounds& b : damage.rects) {
    if (b.empty()) continue;
    // One pixel more on every side: linear filtering and antialiased rims reach it.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.xMin * m_metrics.scale + m_metrics.offsetX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.yMin * m_metrics.scale + m_metrics.offsetY)) - 1);
    const int x1 = std::min(ow, static_cast<int>(std::ceil(b.xMax * m_metrics.scale + m_metrics.offsetX)) + 1);
    const int y1 = std::min(oh, static_cast<int>(std::ceil(b.yMax * m_metrics.scale + m_metrics.offsetY)) + 1);
    if (x1 <= x0 || y1 <= y0) continue;
    PixelRect r{x0, y0, x1 - x0, y1 - y0};
    // Rounding out may make neighbours overlap: overlapping pixels are drawn once.
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < out.size(); ++i) {
        const PixelRect& o = out[i];
        if (o.x < r.x + r.w && r.x < o.x + o.w && o.y < r.y + r.h && r.y < o.y + o.h) {
          const int nx = std::min(o.x, r.x), ny = std::min(o.y, r.y);
          r = PixelRect{nx, ny, std::max(o.x + o.w, r.x + r.w) - nx, std::max(o.y + o.h, r.y + r.h) - ny};
          out.erase(out.begin() + static_cast<ptrdiff_t>(i));
          merged = true;
          break;
        }
      }
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace engine::render
