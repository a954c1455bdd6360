// SPDX-License-Identifier: MIT
// Batched textured quads drawn straight into a CPU raster: the CPU canvas's twin of
// SDL_RenderGeometry, so screenshots show particles exactly as the window does.
#pragma once

#include <cstddef>

#include "engine/render/types.h"

namespace engine::render {

/// Integer pixel rectangle [x0, x1) x [y0, y1) of the target that may be written.
struct PixelClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Draws `count / 4` quads of `texture` into the image surface `target` (both premultiplied ARGB32) with
/// bilinear sampling and per-corner colours. Each quad must be an affine image of a
/// rectangle (a parallelogram), which is what batched sprites are: corners 0, 1, 3 span it.
void rasterQuads(_cairo_surface* target, const Raster& texture, const Vertex* vertices, std::size_t count, BlendMode blend,
                 PixelClip clip);

}  // namespace engine::render
