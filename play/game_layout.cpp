// SPDX-License-Identifier: MIT
#include "play/game_layout.h"

#include "app/app.h"
#include "play/access_settings.h"
#include "play/level_catalogue.h"

namespace play {

using engine::display::Group;
using engine::display::Handle;

BaseLayout createUI(app::App& app) {
  auto& f = app.engine().display();
  BaseLayout out;
  out.group = std::make_unique<Group>();
  out.group->setName("ui.game");
  auto& r = f.newRect(*out.group, 512, 384, 1024 * app._gbl.scaleX, 768, {0, 0, 0, 1});
  r.setName("background");
  out.background = r.handle<engine::display::Rect>();
  return out;
}

BackgroundLayout sceneBackground(app::App& app, int pack) {
  auto& f = app.engine().display();
  BackgroundLayout out;
  out.group = std::make_unique<Group>();
  out.group->setName("BackGroundGroup");
  const std::string p = std::to_string(pack);
  auto& img = f.newImage(*out.group, "assets/packs/pack" + p + "/images/background/puzzlebg" + p + ".png", 512, 384,
                         1024 * app._gbl.scaleX, 768);
  img.setFit(engine::render::Fit::Cover);
  img.setName("Image");
  out.Image = img.handle<engine::display::Image>();
  return out;
}

const PieceSpec& pieceSpec(int k) {
  static constexpr PieceSpec kPieces[7] = {
      {1, "TrinagleSmall", "image_11.png", 142, 72, 236, 77},
      {2, "TrinagleSmall", "image_12.png", 142, 72, 542, 77},
      {3, "Square", "image_13.png", 101, 101, 848, 76},
      {4, "TrinagleBig", "image_14.png", 282, 142, 326, 600},
      {5, "TrinagleBig", "image_15.png", 282, 142, 755, 600},
      // The medium triangle's piece is one point narrower than its target.
      {6, "TrinagleMedium", "image_16.png", 199, 100, 264, 374},
      {7, "Rect", "image_17.png", 212, 71, 786, 374},
  };
  return kPieces[(k < 1 || k > 7) ? 0 : k - 1];
}

PiecesLayout scenePuzzles(app::App& app, int pack, int local) {
  auto& f = app.engine().display();
  PiecesLayout out;
  out.group = std::make_unique<Group>();
  out.group->setName("GameImageGroup");
  auto& blank = f.newRect(*out.group, 512, 384, 1024 * app._gbl.scaleX, 768, {1, 1, 1, 1});
  blank.setAlpha(0);
  const std::string dir = levelImageDir(pack, local);
  for (int k = 7; k >= 1; --k) {
    const PieceSpec& s = pieceSpec(k);
    auto& img = f.newImage(*out.group, dir + pieceArtFile(app, s.file), s.x, s.y, s.width, s.height);
    img.setAlpha(0);
    img.setName("kwkplay" + std::to_string(k));
    out.kwkplay[static_cast<size_t>(k - 1)] = img.handle<engine::display::Image>();
  }
  return out;
}

}  // namespace play
