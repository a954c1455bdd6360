// SPDX-License-Identifier: MIT
// What display nodes draw onto. Two kinds: the GPU canvas of the window/headless renderer
// and a cairo (CPU) canvas used for masked subtrees.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/core/math.h"
#include "engine/render/types.h"

namespace engine::render {

class ImageEntry;

struct DrawParams {
  core::Affine world;        // canvas (or raster) coordinates from the content's local ones
  core::Color mod{1, 1, 1, 1};  // multiplied into the pixels; a is the accumulated alpha
  BlendMode blend = BlendMode::Normal;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Every `world` transform handed to a canvas maps local units to the canvas's own
  // output pixels, so world.maxScale() is the pixels-per-unit a raster needs.

  /// Rasters are made at discrete scales (quarter steps up to 4x) so that small scale
  /// animations do not re-rasterise every frame.
  static double scaleBucket(double s) {
    s = std::max(0.25, std::min(s, 4.0));
    return std::ceil(s * 4.0 - 1e-6) / 4.0;
  }

  /// Image into the local rectangle `rect`, filling it as `fit` says.
  virtual void drawImage(ImageEntry& image, const core::Bounds& rect, Fit fit, const DrawParams& p) = 0;
  /// Shape drawn in its own box (0, 0, width, height); `p.world` maps that box.
  virtual void drawShape(const ShapeSpec& spec, RasterSlot& slot, std::uint64_t revision, const DrawParams& p) = 0;
  /// Text laid out from its top-left corner (0, 0); `p.world` maps it.
  virtual void drawText(const TextSpec& spec, RasterSlot& slot, std::uint64_t revision, const DrawParams& p) = 0;
  /// A raster previously made by this canvas (masked subtree).
  virtual void drawSlot(const RasterSlot& slot, const DrawParams& p) = 0;
  /// Many quads of one image in one draw call (particles): `count` vertices, four a quad,
  /// corners in order round the quad (top-left, top-right, bottom-right, bottom-left of
  /// the image). Positions are already in this canvas's output pixels.
  virtual void drawQuads(ImageEntry& image, const Vertex* vertices, std::size_t count, BlendMode blend) = 0;

  /// Limits later drawing to the local rectangle `rect` mapped by `world`, intersected with
  /// any clip already pushed; every push is paired with a popClip(). The GPU canvas clips
  /// to the rectangle's axis-aligned bounds in output pixels, the CPU canvas exactly.
  virtual void pushClip(const core::Bounds& rect, const core::Affine& world) {
    (void)rect;
    (void)world;
  }
  virtual void popClip() {}

  /// Renders `draw` on a CPU canvas covering `region` (local coordinates) at `scale`
  /// pixels per unit. `draw` receives the base transform to use as the world.
  virtual RasterRef rasterizeSubtree(const core::Bounds& region, double scale,
                                     const std::function<void(Canvas&, const core::Affine&)>& draw) = 0;
  /// Multiplies `content` by the mask's luminance and makes it drawable by this canvas.
  virtual RasterSlot applyMask(const RasterRef& content, const core::Bounds& region, double scale,
                               ImageEntry& mask, const core::Affine& maskTransform, double maskW, double maskH) = 0;
};

}  // namespace engine::render
