// SPDX-License-Identifier: MIT
// An image file shown at a size in points (like an image rect), tinted and blended.
#pragma once

#include <memory>

#include "engine/display/node.h"
#include "engine/render/image_cache.h"

namespace engine::display {

class Image : public Node {
 public:
  /// Shows `image` at w x h points; a size of 0 takes the file's own size in points.
  Image(render::ImageRef image, double w = 0, double h = 0);
  [[nodiscard]] const char* typeName() const override { return "image"; }

  [[nodiscard]] double width() const override { return m_w; }
  [[nodiscard]] double height() const override { return m_h; }
  void setSize(double w, double h);
  [[nodiscard]] render::Fit fit() const { return m_fit; }
  void setFit(render::Fit f);
  [[nodiscard]] const render::ImageRef& image() const { return m_image; }
  void setImage(render::ImageRef image);
  /// Path of the file shown (for dumps and tests).
  [[nodiscard]] const std::string& path() const { return m_image->path(); }

 protected:
  void drawContent(render::Canvas& canvas, const DrawState& state) override;
  [[nodiscard]] bool contentCoversCull(const DrawState& state) const override;
  /// A contained picture takes touches only where it is drawn, not in the empty bands of
  /// its box: what a child sees is what a child taps.
  [[nodiscard]] bool containsLocal(core::Vec2 p) const override;

 private:
  render::ImageRef m_image;
  double m_w, m_h;
  render::Fit m_fit = render::Fit::Stretch;
};

}  // namespace engine::display
