// SPDX-License-Identifier: MIT
// A free-hand painting surface: round dots and round-capped segments drawn straight into
// a CPU raster laid on the output pixel grid, which grows with what is painted and
// remembers the pixels changed since the last upload (so a long stroke costs one small
// texture update per move, never a re-rasterisation of the whole stroke).
#pragma once

#include <memory>

#include "engine/core/image_data.h"
#include "engine/core/math.h"
#include "engine/render/types.h"

namespace engine::render {

/// A rectangle of pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
};

class PaintRaster {
 public:
  /// Canvas point p lands on output pixel (offsetX + scale * p.x, offsetY + scale * p.y);
  /// nothing is painted outside outputW x outputH pixels.
  PaintRaster(double scale, double offsetX, double offsetY, int outputW, int outputH);
  ~PaintRaster();
  PaintRaster(const PaintRaster&) = delete;
  PaintRaster& operator=(const PaintRaster&) = delete;

  /// A filled circle of `diameter` points centred on `c` (canvas points).
  void dot(core::Vec2 c, double diameter, core::Color color);
  /// A straight line from a to b, `width` points wide, with round caps (so joints are round).
  void segment(core::Vec2 a, core::Vec2 b, double width, core::Color color);
  /// Paints `other` over this surface (same pixel grid), growing to hold it.
  void paintOver(const PaintRaster& other);

  /// The pixels, or null before anything was painted.
  [[nodiscard]] const std::shared_ptr<Raster>& raster() const { return m_raster; }
  /// Where the raster lies on the output (pixels).
  [[nodiscard]] PixelRect placement() const { return m_place; }
  /// Pixels (raster coordinates) changed since the last call; the raster may have been
  /// replaced meanwhile, which `reallocated` reports.
  PixelRect takeDirty(bool* reallocated);
  [[nodiscard]] double scale() const { return m_scale; }
  [[nodiscard]] double offsetX() const { return m_offX; }
  [[nodiscard]] double offsetY() const { return m_offY; }
  /// The whole output-sized picture (straight RGBA, transparent where nothing is painted).
  [[nodiscard]] core::ImageData toImage() const;

 private:
  void ensure(PixelRect need);
  void markDirty(PixelRect r);

  double m_scale, m_offX, m_offY;
  int m_outW, m_outH;
  std::shared_ptr<Raster> m_raster;
  PixelRect m_place;
  PixelRect m_dirty;
  bool m_reallocated = false;
};

}  // namespace engine::render
