// SPDX-License-Identifier: MIT
// An image made from pixels in memory (a camera frame, a painting tile) rather than a file.
#pragma once

#include <string>

#include "engine/core/image_data.h"
#include "engine/render/image_cache.h"

namespace engine::render {

/// A drawable image of `pixels` (straight RGBA) at `density` pixels per point, named
/// `name` for dumps. It keeps its CPU copy, so CPU canvases (screenshots) draw it too.
/// Empty pixels give an image that draws nothing.
ImageRef imageFromPixels(const core::ImageData& pixels, double density = 1, std::string name = "(pixels)");

}  // namespace engine::render
