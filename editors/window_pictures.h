// SPDX-License-Identifier: MIT
// What the texture editor's piece windows draw while they are dragged: the photo at the
// screen's own pixel density and each window's mask at its exact pixel size, made once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image_cache.h"

namespace engine::render {
class FontBook;
}

namespace editors {

/// A masked window is rasterised again whenever its mask moves. Drawn from the full-size
/// photo and mask art, that is a resample of both every frame; drawn from these, it is a
/// copy and a mask at matching pixels (the same pixels wherever the window sits on whole
/// screen pixels). The full-size pictures stay what the skins are captured from.
class WindowPictures {
 public:
  /// `photo` as a window shows it, `size` points large, at `scale` pixels per point.
  WindowPictures(engine::render::FontBook& fonts, const engine::render::ImageEntry& photo, engine::core::Vec2 size,
                 double scale);
  [[nodiscard]] const engine::render::ImageRef& photo() const { return m_photo; }
  /// Mask `art` (its own size `artSize` points) drawn `piece` points large: made on first
  /// use, then shared by every window of that mask and size.
  const engine::render::ImageRef& mask(const engine::render::ImageRef& art, engine::core::Vec2 artSize,
                                       engine::core::Vec2 piece);
  [[nodiscard]] double scale() const { return m_scale; }

 private:
  struct Mask {
    const engine::render::ImageEntry* art;
    engine::core::Vec2 piece;
    engine::render::ImageRef image;
  };
  double m_scale;
  engine::render::ImageRef m_photo;
  std::vector<Mask> m_masks;
};

}  // namespace editors
