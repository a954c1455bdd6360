// SPDX-License-Identifier: MIT
#include "play/scene_ui.h"

#include "app/app.h"
#include "play/access_settings.h"
#include "play/level_catalogue.h"

namespace play {

using engine::display::Group;
using engine::display::Image;

const ThumbSpec& thumbSpec(int k) {
  static constexpr ThumbSpec kThumbs[7] = {
      {"image_1.png", 82, 60, 46, "triangle"},  {"image_2.png", 82, 60, 111, "triangle"},
      {"image_3.png", 88, 90, 187, "square"},   {"image_4.png", 106, 77, 272, "triangle"},
      {"image_5.png", 86, 101, 359, "triangle"}, {"image_6.png", 90, 93, 462, "triangle"},
      {"image_7.png", 76, 123, 575, "parallelogram"},
  };
  return kThumbs[(k < 1 || k > 7) ? 0 : k - 1];
}

UiLayout sceneUI(app::App& app, int pack, int local) {
  auto& f = app.engine().display();
  const double sx = app._gbl.scaleX;
  const std::string img = app._gbl.imgDir;
  UiLayout ui;
  ui.group = std::make_unique<Group>();
  ui.group->setName("GameIconGroup");

  auto& screen = f.newRect(*ui.group, 512, 384, 1024 * sx, 768, {1, 1, 1, 1});
  screen.setAlpha(0);
  ui.screen = screen.handle<engine::display::Rect>();
  ui.leftEdge = 512 - 512 * sx;
  ui.rightEdge = 512 + 512 * sx;

  auto& panel = f.newGroup(*ui.group);
  panel.setName("panelgroup");
  ui.panelgroup = panel.handle<Group>();
  const double px = ui.leftEdge + 72;
  auto& uipanel = f.newImage(panel, img + "uipanel/uipanel.png", px, 190, 146, 646);
  uipanel.setName("uipanel");
  ui.uipanel = uipanel.handle<Image>();
  struct Btn {
    const char* name;
    const char* file;
    double h, y;
    engine::display::Handle<Image>* out;
  };
  const Btn buttons[] = {
      {"kwkhomebtn", "button/kwkhomebtn.png", 109, 59, &ui.kwkhomebtn},
      {"tnailbtn", "button/tnailbtn.png", 105, 159, &ui.tnailbtn},
      {"kwkmagic", "button/magicbtn.png", 113, 262, &ui.kwkmagic},
      {"kwknext", "button/nextpuzzle.png", 105, 369, &ui.kwknext},
  };
  for (const Btn& b : buttons) {
    auto& im = f.newImage(panel, img + b.file, px, b.y, 110, b.h);
    im.setScale(0.85);
    im.setName(b.name);
    *b.out = im.handle<Image>();
  }
  auto& tab = f.newGroup(panel);
  tab.setName("panelhit");
  tab.setPosition(px, 476);
  ui.panelhit = tab.handle<Group>();
  auto& up = f.newImage(tab, img + "uipanel/panelhit_hide.png", 0, 0, 115, 58);
  up.setName("up");
  up.setVisible(false);
  auto& show = f.newImage(tab, img + "uipanel/panelhit_show.png", 0, 0, 115, 58);
  show.setName("show");
  ui.up = up.handle<Image>();
  ui.show = show.handle<Image>();

  const std::string dir = levelImageDir(pack, local);
  auto& hint = f.newGroup(*ui.group);
  hint.setName("tnailpanel");
  hint.setAlpha(0);
  ui.tnailpanel = hint.handle<Group>();
  auto& blocker = f.newRect(hint, 512, 384, 1024 * sx, 768, {1, 1, 1, 1});
  blocker.setAlpha(0);
  blocker.setHitTestable(true);
  blocker.setName("tnailblocker");
  ui.tnailblocker = blocker.handle<engine::display::Rect>();
  auto& picture = f.newImage(hint, dir + "tnailpanel" + std::to_string(local) + ".png", 540, 378, 683, 645);
  picture.setName("tnailimage");
  ui.tnailimage = picture.handle<Image>();

  for (int k = 1; k <= 7; ++k) {
    const ThumbSpec& t = thumbSpec(k);
    auto& b = f.newImage(*ui.group, dir + pieceArtFile(app, t.file), ui.rightEdge - 52, t.y, t.width, t.height);
    b.setName("kwkbtn" + std::to_string(k));
    ui.kwkbtn[static_cast<size_t>(k - 1)] = b.handle<Image>();
  }
  return ui;
}

}  // namespace play
