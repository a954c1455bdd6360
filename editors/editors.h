// SPDX-License-Identifier: MIT
// The creation editors: registers their overlay scenes.
#pragma once

namespace app {
class App;
}

namespace editors {

/// Registers the scenes "assets.shared.pages." texturecanvas, textureedit, bgedit,
/// accessedit, particleedit and outlinegallery.
void registerScenes(app::App& app);

}  // namespace editors
