// SPDX-License-Identifier: MIT
// Pictures from outside the app (the photo library, files the camera wrote) as plain pixels
// for the photo picker and the editors. The reading itself is the guarded loader's
// (engine/render/outside_image.h): header first, limits before any decoding, big photos
// scaled down while they are decoded. This adds the log line a refusal leaves.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/image_data.h"

namespace engine::core {
class Log;
}

namespace engine::platform {

/// `file` scaled to fit `fitSide` pixels on its longer side (never up; 0: its own size).
/// Nothing, with one log line naming the file and the reason, for a file over the limits,
/// one that is not a PNG or JPEG, or one that fails to decode. Any thread.
[[nodiscard]] std::optional<core::ImageData> loadOutsideImage(const std::filesystem::path& file, int fitSide,
                                                              core::Log& log);

}  // namespace engine::platform
