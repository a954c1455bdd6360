// SPDX-License-Identifier: MIT
// The list of image families. Each family lives in its own source file.
#include "tools/artgen/art.h"
#include "tools/artgen/level_gen.h"
#include "tools/artgen/magic_art.h"
#include "tools/artgen/particle_art.h"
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
      {"magic-bg-1", &genMagicBackgrounds1},
      {"magic-bg-2", &genMagicBackgrounds2},
      {"magic-bg-3", &genMagicBackgrounds3},
      {"magic-panels", &genMagicPanels},
      {"magic-skins", &genMagicSkins},
      {"magic-stickers", &genMagicStickers},
      {"magic-shared", &genMagicShared},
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
      {"gallery-viewer", &genGalleryViewer},
      {"level-bg", &genLevelBackground},
      {"server-full", &genServerFullAd},
      {"puzzle-panel", &genPuzzlePanel},
      {"ring-hand", &genRingAndHand},
      {"turn-buttons", &genTurnButtons},
      {"play-help", &genPlayHelp},
      {"celebration", &genCelebration},
      {"delete-panel", &genDeletePanel},
      {"level-select", &genLevelSelect},
      {"crosspromo-banners", &genCrossPromoBanners},
      {"start-art", &genStartPageArt},
      {"server-ads", &genServerAds},
      {"menu-buttons", &genMenuButtons},
      {"parents-buttons", &genParentsButtons},
      {"rating", &genRating},
      {"grownup-gate", &genGrownUpGate},
      {"app-icons", &genAppIcons},
      {"frames-medium", &genFramesMedium},
      {"frames-small", &genFramesSmall},
      {"fonts", &genFonts},
      {"particles-dogs", &genParticlesPack1},
      {"particles-cats", &genParticlesPack2},
      {"particles-farm", &genParticlesPack3},
      {"editors", &genEditors},
  };
  return kAll;
}

}  // namespace artgen
