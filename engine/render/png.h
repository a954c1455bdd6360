// SPDX-License-Identifier: MIT
// Writing captured pixels to PNG (atomically: temporary file, then rename).
#pragma once

#include <string>

#include "engine/core/image_data.h"

namespace engine::render {

bool savePng(const core::ImageData& image, const std::string& path, std::string* error = nullptr);
/// Reads a PNG (or any format SDL_image knows) as straight RGBA; false with `error` on failure.
bool loadPng(const std::string& path, core::ImageData& out, std::string* error = nullptr);

}  // namespace engine::render
