// SPDX-License-Identifier: MIT
// Cutting a square painting into the seven piece skins of the tangram square.
#pragma once

#include <array>

#include "engine/core/image_data.h"
#include "engine/core/math.h"

namespace editors {

/// Size in points of the image each skin is drawn into on its puzzle piece (skin order).
inline constexpr std::array<engine::core::Vec2, 7> kSkinSizes = {{
    {142, 72}, {142, 72}, {101, 101}, {282, 142}, {282, 142}, {199, 100}, {212, 71}}};

/// The seven skins of `painting`, a square picture whose edges are the tangram square's.
/// Skin i shows what lies under piece i, turned back to the piece's own orientation and
/// framed by its skin size. Every painting pixel goes to exactly one piece: pixels near a
/// cut are shared out by 2 x 2 subsamples, so the skins put back together give the
/// painting again (up to resampling) with no seam and no doubled pixel. Pixels outside
/// the square stay transparent.
std::array<engine::core::ImageData, 7> cutSkins(const engine::core::ImageData& painting);

/// Pixels per point of the skins cut from a painting `paintingPixels` wide.
[[nodiscard]] double skinDensity(int paintingPixels);

/// The transform that places skin i's pixels (0..w, 0..h) onto the painting's pixels.
[[nodiscard]] engine::core::Affine skinToPainting(int index, int paintingPixels);

}  // namespace editors
