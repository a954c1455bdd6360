// SPDX-License-Identifier: MIT
#include "magic/stickers.h"

#include "app/app.h"
#include "magic/drawing_board.h"
#include "magic/magic_layer.h"
#include "magic/user_images.h"

namespace magic {

using engine::display::Image;

// Puts stickers on the picture near one of four fixed places and passes their touches and taps to
// the scene's piece handlers. place() adds a node to the sticker group and notes it in m_placed
// with its user slot, which is how removeFromSlot() finds it later. The group owns the nodes, so
// entries can outlive them.
engine::core::Vec2 Stickers::startPlace(int n) {
  static constexpr engine::core::Vec2 kPlaces[4] = {{280, 180}, {779, 180}, {794, 482}, {264, 472}};
  // Adding 4 keeps the index valid for n below 1: n = 0 gives -1, then 3. Slot 13 gives 0, the
  // place at (280, 180).
  return kPlaces[((n - 1) % 4 + 4) % 4];
}

bool Stickers::place(int n, bool document) {
  app::App& app = m_layer.app();
  auto* group = m_layer.acessgroup().get();
  if (!group) return false;
  std::unique_ptr<Image> img;
  const std::string file = "accs" + std::to_string(n) + ".png";
  if (document) {
    if (!userImageExists(app, file)) return false;
    img = loadUserImage(app, file, 250, 250);
    // A 250 point picture appears at 175 points.
    img->setScale(0.7);
  } else {
    img = app.engine().display().makeImage(
        "assets/packs/pack" + std::to_string(app._gbl.pack) + "/magic/access/" + file);
  }
  // Both ends are included, so slot 13 lands at x 260..300 and y 160..200, and repeated stickers
  // seldom cover each other exactly.
  std::uniform_int_distribution<int> jitter(-20, 20);
  const engine::core::Vec2 p = startPlace(n);
  const int dx = jitter(m_rng);
  img->setPosition(p.x + dx, p.y + jitter(m_rng));
  img->setName("access");
  Image& placed = group->insert(std::move(img));
  placed.toFront();
  // Built-in stickers are noted with 0, so deleting a user slot leaves them alone.
  m_placed.push_back({placed.handle<Image>(), document ? n : 0});
  m_layer.registerTouch(placed.handle(), [this](const engine::display::TouchEvent& e) { return touch(e); });
  m_layer.registerTap(placed.handle(), [this](const engine::display::TapEvent& e) { return tap(e); });
  return true;
}

bool Stickers::touch(const engine::display::TouchEvent& e) {
  m_layer.stopEffect();
  // Drawing is switched off as the finger goes down, before the scene handles the touch as a drag.
  if (e.phase == engine::display::TouchPhase::Began) {
    m_layer.board().setDrawEnabled(false);
    m_layer.returnToPicture();
  }
  return m_layer.host().puzzleTouch(e);
}

bool Stickers::tap(const engine::display::TapEvent& e) {
  m_layer.stopEffect();
  const bool consumed = m_layer.host().puzzleTap(e);
  m_layer.returnToPicture();
  return consumed;
}

void Stickers::removeFromSlot(int n) {
  // Entries whose node is already gone are dropped too; only live nodes need removing.
  std::erase_if(m_placed, [n](const Placed& p) {
    if (p.parid != n) return false;
    if (auto* node = p.node.get()) node->removeSelf();
    return true;
  });
}

std::vector<Stickers::Placed> Stickers::placed() const {
  std::vector<Placed> out;
  for (const Placed& p : m_placed)
    if (p.node.alive()) out.push_back(p);
  return out;
}

}  // namespace magic
