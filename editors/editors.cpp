// SPDX-License-Identifier: MIT
#include "editors/editors.h"

#include "app/app.h"
#include "editors/texture_canvas.h"

namespace editors {

void registerScenes(app::App& app) {
  auto& scenes = app.engine().scenes();
  scenes.registerScene("assets.shared.pages.texturecanvas", [&app] { return std::make_unique<TextureCanvas>(app); });
}

}  // namespace editors
