// SPDX-License-Identifier: MIT
// The creation editors: registers their overlay scenes.
#pragma once

namespace app {
class App;
}

namespace editors {

/// Registers "assets.shared.pages.texturecanvas", "textureedit" and "bgedit".
void registerScenes(app::App& app);

}  // namespace editors
