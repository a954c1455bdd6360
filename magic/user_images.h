// SPDX-License-Identifier: MIT
// The child's own pictures in the documents folder (decoration slots), read and removed
// through one place, and pictures of display objects written to files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/image.h"

namespace app {
class App;
}

namespace magic {

/// A picture the child made exists under `name` in the documents folder.
[[nodiscard]] bool userImageExists(app::App& app, const std::string& name);
/// An image node showing documents file `name` at w x h points (an unreadable file shows nothing).
[[nodiscard]] std::unique_ptr<engine::display::Image> loadUserImage(app::App& app, const std::string& name, double w,
                                                                    double h);
/// Deletes documents file `name`; a file already gone is fine.
void removeUserImage(app::App& app, const std::string& name);
/// Writes a picture of `node` (its bounds, at the screen's pixel density) to `file`.
bool savePicture(app::App& app, engine::display::Node& node, const std::filesystem::path& file);

}  // namespace magic
