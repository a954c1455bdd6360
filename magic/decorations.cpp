// SPDX-License-Identifier: MIT
#include "magic/decorations.h"

#include <filesystem>

#include "app/app.h"
#include "magic/user_images.h"

namespace magic {

using engine::display::Group;
using engine::display::Image;

void showBackground(app::App& app, Host& host, std::unique_ptr<Image> picture) {
  Group* group = host.BackGroundGroup().get();
  if (!group || !picture) return;
  picture->setSize(1024 * app._gbl.scaleX, 768);
  picture->setFit(engine::render::Fit::Cover);
  picture->setPosition(512, 384);
  picture->setName("Image");
  // The new picture takes the old one's place in the group (below anything above it).
  size_t index = group->numChildren();
  if (Image* old = host.BackGroundImage().get()) {
    const int at = group->indexOf(*old);
    if (at >= 0) index = static_cast<size_t>(at);
    old->removeSelf();
  }
  auto& placed = group->insertAt(index, std::move(picture));
  host.setBackGroundImage(placed.handle<Image>());
}

bool showSkins(app::App& app, Host& host, const std::array<std::string, 7>& files, bool document) {
  for (const std::string& file : files)
    if (document ? !userImageExists(app, file) : !std::filesystem::exists(app.resource(file))) return false;
  for (int i = 1; i <= 7; ++i) {
    Image* piece = host.piece(i).get();
    Group* parent = piece ? piece->parent() : nullptr;
    if (!parent) continue;
    if (auto* old = host.pieceImg(i).get()) old->removeSelf();
    const std::string& file = files[static_cast<size_t>(i - 1)];
    auto skin = document ? loadUserImage(app, file, piece->width(), piece->height())
                         : app.engine().display().makeImage(file, piece->width(), piece->height());
    skin->setPosition(piece->x(), piece->y());
    skin->setRotation(piece->rotation());
    skin->setAlpha(piece->alpha());
    if (document) skin->setScale(1.02);
    skin->setName("skin" + std::to_string(i));
    // Just above its piece, so pieces dragged later still cover it as before.
    const int at = parent->indexOf(*piece);
    auto& placed = parent->insertAt(static_cast<size_t>(at + 1), std::move(skin));
    host.setPieceImg(i, placed.handle());
    // The piece stays touchable under its skin.
    piece->setVisible(false);
    piece->setHitTestable(true);
  }
  return true;
}

void removeSkins(Host& host) {
  for (int i = 1; i <= 7; ++i) {
    if (auto* old = host.pieceImg(i).get()) old->removeSelf();
    host.setPieceImg(i, {});
    if (Image* piece = host.piece(i).get()) {
      piece->setVisible(true);
      piece->setHitTestable(false);
    }
  }
}

}  // namespace magic
