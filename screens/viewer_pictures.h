// SPDX-License-Identifier: MIT
// Pictures of the gallery viewer: reading a gallery photo (an image from outside the app's
// own assets) and capturing the framed photo as it stands on screen.
#pragma once

#include <filesystem>
#include <string>

#include "engine/display/node.h"
#include "engine/render/image_cache.h"

namespace app {
class App;
}

namespace screens {

/// The one door through which the viewer reads a gallery photo (the guarded loader, through
/// the image cache). Null for a file that is missing, not a PNG/JPEG, over the outside
/// picture limits or undecodable; the decoded photo is shared through the image cache until
/// releaseGalleryPhoto().
engine::render::ImageRef loadGalleryPhoto(app::App& app, const std::string& src);
/// The decoded photo (megabytes) leaves the image cache.
void releaseGalleryPhoto(app::App& app, const std::string& src);

/// Draws `node` and its subtree as they stand on screen, at the screen's pixel density, on an
/// opaque white page, and writes the picture to `file` (JPEG for ".jpg", else PNG).
bool captureNode(app::App& app, engine::display::Node& node, const std::filesystem::path& file,
                 std::string* error = nullptr);

}  // namespace screens
