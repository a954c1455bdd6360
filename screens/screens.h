// SPDX-License-Identifier: MIT
// Menus, level selection and the parents page: scene registration.
#pragma once

#include <functional>

namespace app {
class App;
}

namespace screens {

struct MenuOptions {
  /// Which levels can be played; empty: those whose layout file passes validation (checked
  /// once, when the level selection is first built).
  std::function<bool(int level)> levelAvailable;
};

/// Registers "assets.shared.pages.menu", "assets.shared.pages.help",
/// "assets.shared.pages.gameoptions" and its gallery viewer "assets.shared.pages.screenshot".
void registerMenus(app::App& app, MenuOptions options = {});

/// Registers "assets.shared.pages.moreapp" (the parents page).
void registerParentsPage(app::App& app);

}  // namespace screens
