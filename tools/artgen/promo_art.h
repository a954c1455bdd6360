// SPDX-License-Identifier: MIT
// Promotion art for the maker's (fictional) other children's apps, shared by every banner.
#pragma once

#include <filesystem>
#include <vector>

#include <cairo.h>

#include "tools/artgen/buttons.h"

namespace artgen::kit {

/// The maker's other apps that the promotions show.
enum class OtherApp { BubbleFish, LittleTrain, PaintGarden, CountingStars };

/// The app's name as printed on its banners.
const char* otherAppName(OtherApp app);
/// The apps of "promotedApps" in the settings (the order every promotion shows them), by
/// name; throws when the list is missing or names an app with no drawing here.
std::vector<OtherApp> promotedApps(const std::filesystem::path& settingsFile);

/// The app's scene (fish under water, a train on the hills...) filling `area`.
void drawAppScene(cairo_t* cr, OtherApp app, const Rect& area);

/// A complete promotion card of w x h: rounded card, scene, the app's name and a big play
/// badge. Works for portrait and landscape cards.
void drawPromoCard(cairo_t* cr, double w, double h, OtherApp app);

/// A thin strip banner (468 x 60 and the like): small scene on the left, name, play badge.
void drawPromoStrip(cairo_t* cr, double w, double h, OtherApp app);

/// This app's own invitation: the mascot cat and flying pieces under the "Orvel" name,
/// with a big play badge. `night` gives the starry variant of the house promotion.
void drawOrvelCard(cairo_t* cr, double w, double h, bool night);

/// A round green "play" badge (the promotions' call to tap), radius r.
void playBadge(cairo_t* cr, double cx, double cy, double r);

}  // namespace artgen::kit
