// SPDX-License-Identifier: MIT
// One painted stroke on screen (or, after a flattening, the merged picture of many): a
// display node showing a PaintRaster laid on the output pixel grid. Painting updates only
// the changed pixels of its texture when the next frame is drawn.
#pragma once

#include <memory>

#include "engine/display/node.h"
#include "engine/render/paint_raster.h"

namespace engine::render {
class Renderer;
}

namespace magic {

class PaintStroke final : public engine::display::Node {
 public:
  /// A surface on `renderer`'s current output grid (canvas metrics at the time of the call).
  explicit PaintStroke(engine::render::Renderer& renderer);
  [[nodiscard]] const char* typeName() const override { return "paint"; }

  void dot(engine::core::Vec2 c, double diameter, engine::core::Color color);
  void segment(engine::core::Vec2 a, engine::core::Vec2 b, double width, engine::core::Color color);
  /// Merges another stroke's (or surface's) pixels over this one's.
  void paintOver(const PaintStroke& other) { paintOver(other.m_paint); }
  void paintOver(const engine::render::PaintRaster& other);
  [[nodiscard]] const engine::render::PaintRaster& surface() const { return m_paint; }
  [[nodiscard]] engine::core::Bounds localContentBounds() const override;

 protected:
  void drawContent(engine::render::Canvas& canvas, const DrawState& state) override;
  [[nodiscard]] bool containsLocal(engine::core::Vec2) const override { return false; }

 private:
  void changed();

  engine::render::Renderer& m_renderer;
  engine::render::PaintRaster m_paint;
  engine::render::RasterSlot m_slot;
  engine::render::PixelRect m_pending;  // pixels not yet in the texture
  bool m_reupload = true;
};

}  // namespace magic
