// SPDX-License-Identifier: MIT
// Pictures from outside the app (the photo library, files the camera wrote) come in through
// here: the size is read from the file header first, oversized files are refused without
// being decoded, and what is decoded is scaled down to the size the app will show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/image_data.h"

namespace engine::core {
class Log;
}

namespace engine::platform {

struct OutsideImageLimits {
  int maxSide = 8192;                              // pixels, either side
  std::uintmax_t maxBytes = 64ull * 1024 * 1024;   // file size
};

/// Width and height from a PNG or JPEG header, or nothing for any other or damaged file.
[[nodiscard]] std::optional<std::pair<int, int>> imageHeaderSize(const std::filesystem::path& file);

/// Decodes `file` and scales it to fit `fitSide` pixels (never up). Nothing, with one log
/// line, for a file over the limits, one that is not a PNG or JPEG, or one that fails to
/// decode.
[[nodiscard]] std::optional<core::ImageData> loadOutsideImage(const std::filesystem::path& file, int fitSide,
                                                              core::Log& log, const OutsideImageLimits& limits = {});

/// Scales `image` to fit `fitSide` pixels on its longer side (box filter; never up).
[[nodiscard]] core::ImageData fitImage(const core::ImageData& image, int fitSide);

}  // namespace engine::platform
