// SPDX-License-Identifier: MIT
// The list of image families. Each family lives in its own source file.
#include "tools/artgen/art.h"
#include "tools/artgen/level_gen.h"
#include "tools/artgen/shared_art.h"

namespace artgen {

const std::vector<Generator>& allGenerators() {
  // The full-screen pictures are the slowest; they come first so the thread pool
  // starts them early and the small families fill the gaps.
  static const std::vector<Generator> kAll = {
      {"outlines-generic-a", &genOutlinesGenericA},
      {"outlines-generic-b", &genOutlinesGenericB},
      {"pack-backgrounds", &generatePackBackgrounds},
      {"levels-dogs", &generateLevelArtPack1},
      {"levels-cats", &generateLevelArtPack2},
      {"levels-farm", &generateLevelArtPack3},
      {"frames-large-a", &genFramesLargeA},
      {"frames-large-b", &genFramesLargeB},
      {"outlines-christmas", &genOutlinesChristmas},
      {"gate", &genGate},
      {"help", &genHelp},
      {"menu-bg", &genMenuBackground},
      {"crosspromo-bg", &genCrossPromoBackground},
      {"start-bg", &genStartPageBackground},
      {"parents-bg", &genParentsBackground},
      {"gallery", &genGallery},
      {"level-bg", &genLevelBackground},
      {"server-full", &genServerFullAd},
      {"puzzle-panel", &genPuzzlePanel},
      {"ring-hand", &genRingAndHand},
      {"celebration", &genCelebration},
      {"delete-panel", &genDeletePanel},
      {"level-select", &genLevelSelect},
      {"crosspromo-banners", &genCrossPromoBanners},
      {"start-art", &genStartPageArt},
      {"server-ads", &genServerAds},
      {"menu-buttons", &genMenuButtons},
      {"parents-buttons", &genParentsButtons},
      {"rating", &genRating},
      {"app-icons", &genAppIcons},
      {"frames-medium", &genFramesMedium},
      {"frames-small", &genFramesSmall},
      {"fonts", &genFonts},
      {"editors", &genEditors},
  };
  return kAll;
}

}  // namespace artgen
