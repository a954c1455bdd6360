// SPDX-License-Identifier: MIT
#include "editors/editors.h"

#include "app/app.h"
#include "editors/bg_edit.h"
#include "editors/drawing_editor.h"
#include "editors/outline_gallery.h"
#include "editors/texture_canvas.h"
#include "editors/texture_edit.h"

namespace editors {

// Hands the scene manager one factory per overlay name, so an editor is built when its factory
// runs, not here. The factories hold app by reference, so it must outlive them.
void registerScenes(app::App& app) {
  auto& scenes = app.engine().scenes();
  // One thumbnail worker and cache for the whole run: the picker opens warm the second time.
  auto cache = std::make_shared<PhotoCache>(app);
  scenes.registerScene("assets.shared.pages.texturecanvas", [&app] { return std::make_unique<TextureCanvas>(app); });
  // Once this function returns, the copies of cache in this lambda and the bgedit one own the
  // object; the scene gets *cache without a share in it.
  scenes.registerScene("assets.shared.pages.textureedit",
                       [&app, cache] { return std::make_unique<TextureEdit>(app, *cache); });
  scenes.registerScene("assets.shared.pages.bgedit", [&app, cache] { return std::make_unique<BgEdit>(app, *cache); });
  scenes.registerScene("assets.shared.pages.accessedit",
                       [&app] { return std::make_unique<DrawingEditor>(app, stickerKind()); });
  scenes.registerScene("assets.shared.pages.particleedit",
                       [&app] { return std::make_unique<DrawingEditor>(app, particleKind()); });
  scenes.registerScene("assets.shared.pages.outlinegallery", [&app] { return std::make_unique<OutlineGallery>(app); });
}

}  // namespace editors
