// SPDX-License-Identifier: MIT
// What a slot puts on the solved picture: a background in the scene's background group,
// or a set of seven skins over the pieces (never half a set).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/display/image.h"
#include "magic/magic_host.h"

namespace app {
class App;
}

namespace magic {

/// Puts `picture` in place of the scene's background picture, full screen and centred.
void showBackground(app::App& app, Host& host, std::unique_ptr<engine::display::Image> picture);
/// The seven skin files (resource paths, or documents names when `document`); each piece i
/// gets file i at its own size and place (user skins 1.02 times larger) and hides under it.
/// False, changing nothing, when any of the seven is missing.
bool showSkins(app::App& app, Host& host, const std::array<std::string, 7>& files, bool document);
/// Every piece shown plain again, whichever skin it wore.
void removeSkins(Host& host);

}  // namespace magic
