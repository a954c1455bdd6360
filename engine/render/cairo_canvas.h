// SPDX-License-Identifier: MIT
// A canvas that draws straight into a CPU raster with cairo (masked subtrees).
#pragma once

#include "engine/render/canvas.h"
#include "engine/render/font_book.h"

namespace engine::render {

class CairoCanvas final : public Canvas {
 public:
  /// Draws into `target` (world transforms map to its pixels).
  CairoCanvas(RasterRef target, FontBook& fonts);
  ~CairoCanvas() override;

  /// Renders `draw` into a new raster covering `region` (local units) at `scale` pixels per
  /// unit; `draw` gets the base transform to use as its world.
  static RasterRef renderRegion(FontBook& fonts, const core::Bounds& region, double scale,
                                const std::function<void(Canvas&, const core::Affine&)>& draw);
  /// The slot geometry of a raster covering `region` (local units) at `scale`.
  static RasterSlot placeRaster(const Raster& raster, const core::Bounds& region, double scale);
  /// Mask step shared by all canvases: content times the mask image's luminance.
  static RasterRef masked(const RasterRef& content, const core::Bounds& region, double scale, ImageEntry& mask,
                          const core::Affine& maskTransform, double maskW, double maskH);

  void drawImage(ImageEntry& image, const core::Bounds& rect, Fit fit, const DrawParams& p) override;
  void drawShape(const ShapeSpec& spec, RasterSlot& slot, std::uint64_t revision, const DrawParams& p) override;
  void drawText(const TextSpec& spec, RasterSlot& slot, std::uint64_t revision, const DrawParams& p) override;
  void drawSlot(const RasterSlot& slot, const DrawParams& p) override;
  void drawQuads(ImageEntry& image, const Vertex* vertices, std::size_t count, BlendMode blend) override;
  void pushClip(const core::Bounds& rect, const core::Affine& world) override;
  void popClip() override;
  RasterRef rasterizeSubtree(const core::Bounds& region, double scale,
                             const std::function<void(Canvas&, const core::Affine&)>& draw) override;
  RasterSlot applyMask(const RasterRef& content, const core::Bounds& region, double scale, ImageEntry& mask,
                       const core::Affine& maskTransform, double maskW, double maskH) override;

 private:
  void setMatrix(const core::Affine& world);
  RasterRef m_target;
  FontBook& m_fonts;
  _cairo* m_cr;
};

/// Source rectangle (in image pixels) and destination rectangle (local) for a fit mode.
struct FitRects {
  double sx, sy, sw, sh;  // source, image pixels
  core::Bounds dest;      // destination, local points
};
FitRects fitRects(int imageW, int imageH, const core::Bounds& rect, Fit fit);

}  // namespace engine::render
