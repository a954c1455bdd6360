// SPDX-License-Identifier: MIT
// Generators of the shared screens' art (every screen except the per-level pictures).
#pragma once

#include <string>

#include "tools/artgen/art.h"

namespace artgen {

/// Root of the shared images, as the app names it.
inline const std::string kImg = "assets/shared/images/";
/// Root of the shared Magic-mode images (the delete panel and the home button live there).
inline const std::string kMagic = "assets/shared/magic/";

// Full-screen art is drawn 1366 x 768 (16:9) with everything that matters inside the
// central 1024 points: the engine scales it to cover and crops the sides on 4:3 screens.
inline constexpr int kWideW = 1366;
inline constexpr int kScreenH = 768;
inline constexpr double kSafeX0 = (kWideW - 1024) / 2.0;  // left edge of the 4:3 part

void genGate(Output& out);
void genDeletePanel(Output& out);
void genPuzzlePanel(Output& out);
void genRingAndHand(Output& out);
void genTurnButtons(Output& out);
void genPlayHelp(Output& out);
void genCelebration(Output& out);
void genLevelSelect(Output& out);
void genLevelBackground(Output& out);
void genGallery(Output& out);
void genCrossPromoBackground(Output& out);
void genCrossPromoBanners(Output& out);
void genMenuBackground(Output& out);
void genMenuButtons(Output& out);
void genHelp(Output& out);
void genParentsBackground(Output& out);
void genParentsButtons(Output& out);
void genRating(Output& out);
void genGrownUpGate(Output& out);
void genStartPageBackground(Output& out);
void genStartPageArt(Output& out);
void genServerAds(Output& out);
void genServerFullAd(Output& out);
void genAppIcons(Output& out);
void genFonts(Output& out);
void genFramesSmall(Output& out);
void genFramesMedium(Output& out);
void genFramesLargeA(Output& out);
void genFramesLargeB(Output& out);
void genGalleryViewer(Output& out);
void genEditors(Output& out);
void genOutlinesGenericA(Output& out);
void genOutlinesGenericB(Output& out);
void genOutlinesChristmas(Output& out);

}  // namespace artgen
