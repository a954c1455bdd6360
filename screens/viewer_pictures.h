// SPDX-License-Identifier: MIT
// Pictures of the gallery viewer: reading a gallery photo (an image from outside the app's
// own assets) and capturing the framed photo as it stands on screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/display/node.h"
#include "engine/render/image_cache.h"

namespace app {
class App;
}

namespace screens {

/// Biggest photo file the viewer reads (a whole-screen capture is a few megabytes).
inline constexpr std::uintmax_t kMaxPhotoBytes = 64u << 20;
/// Biggest side, in pixels, of a photo the viewer decodes.
inline constexpr int kMaxPhotoSide = 8192;

/// The one door through which the viewer reads a gallery photo. Null for a file that is
/// missing, not a PNG/JPEG, too big (bytes or a PNG's stated size) or undecodable; the
/// decoded photo is shared through the image cache until releaseGalleryPhoto().
engine::render::ImageRef loadGalleryPhoto(app::App& app, const std::string& src);
/// The decoded photo (megabytes) leaves the image cache.
void releaseGalleryPhoto(app::App& app, const std::string& src);

/// Draws `node` and its subtree as they stand on screen, at the screen's pixel density, on an
/// opaque white page, and writes the picture to `file` (JPEG for ".jpg", else PNG).
bool captureNode(app::App& app, engine::display::Node& node, const std::filesystem::path& file,
                 std::string* error = nullptr);

}  // namespace screens
