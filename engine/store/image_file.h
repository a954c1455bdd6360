// SPDX-License-Identifier: MIT
// Saving RGBA8 pixel buffers as PNG or JPEG files, atomically.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/image_data.h"

namespace engine::store {

enum class ImageFormat { Png, Jpeg };

/// Encodes `image` as a PNG that is quick to make: zlib's fastest level and one cheap row
/// filter, several times faster than `saveImage`'s PNGs (which are a little smaller), for
/// pictures written while a child waits. Every pixel and its alpha are kept. False (with
/// `error`) for a bad buffer or an encoder failure; `out` is then unspecified.
bool encodePngFast(const core::ImageData& image, std::string& out, std::string* error = nullptr);

/// Encodes `image` and writes it through a temporary file and rename, so a failed save
/// leaves any old file intact. `quality` (1..100, clamped) matters for JPEG only; JPEG has no
/// alpha channel, so the colour values are written as if every pixel were opaque.
bool saveImage(const std::filesystem::path& path, const core::ImageData& image, ImageFormat format,
               int quality = 90, std::string* error = nullptr);

/// Guesses the format from the extension (".jpg"/".jpeg" case-insensitive = JPEG, else PNG).
[[nodiscard]] ImageFormat imageFormatFor(const std::filesystem::path& path);

}  // namespace engine::store
