// SPDX-License-Identifier: MIT
// Registers the main menu, the help screen, the level selection and the gallery viewer.
#include "screens/screens.h"

#include <memory>

#include "app/app.h"
#include "screens/gallery_viewer.h"
#include "screens/gameoptions_scene.h"
#include "screens/help_scene.h"
#include "screens/level_catalog.h"
#include "screens/menu_scene.h"

namespace screens {

void registerMenus(app::App& app, MenuOptions options) {
  auto& sm = app.engine().scenes();
  sm.registerScene(app::scenes::kMenu, [&app] { return std::make_unique<MenuScene>(app); });
  sm.registerScene(app::scenes::kHelp, [&app] { return std::make_unique<HelpScene>(app); });
  std::function<bool(int)> available = std::move(options.levelAvailable);
  if (!available) {
    // Owned by the registry's factory, so the layouts are validated once per run.
    auto levels = std::make_shared<LevelAvailability>(app.resource("assets"), app.log());
    available = [levels](int id) { return levels->available(id); };
  }
  sm.registerScene(app::scenes::kGameOptions,
                   [&app, available] { return std::make_unique<GameOptionsScene>(app, available); });
  sm.registerScene(app::scenes::kScreenshot, [&app] { return std::make_unique<GalleryViewer>(app); });
}

}  // namespace screens
