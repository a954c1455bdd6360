// SPDX-License-Identifier: MIT
// The slot panels: notes, built-in decorations applied at once, user slots filled from the
// documents folder and deleted through the delete panel, stickers placed and removed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/audio_list.h"
#include "tests/play/magic_fixture.h"

using magic::PanelId;
using play_testing::MagicFixture;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(MagicSlots, EverySlotPlaysItsNote) {
  const struct {
    int slot, entry;
  } cases[] = {{1, 11}, {5, 15}, {8, 18}, {9, 17}, {12, 14}, {15, 11}, {16, 10}};
  MagicFixture p;
  p.registerStandIn("assets.shared.pages.particleedit");
  p.openWithToolbar(2, true);
  p.press(6);  // the particle panel: applying a slot changes nothing else on screen
  p.f.wait(200);
  auto& audio = p.app().audio();
  const auto* list = p.app()._gbl.audiolist;
  for (const auto& c : cases) {
    audio.stopAll();
    const auto at = MagicFixture::slotPoint(PanelId::Particle, c.slot);
    p.f.tap(at.x, at.y);
    EXPECT_TRUE(audio.isPlaying(list->entry(c.entry).channel)) << "slot " << c.slot;
    p.f.wait(200);
    p.scenes().hideOverlay();  // an empty user slot opened its editor
    p.f.wait(600);
    if (p.magic().openPanel() != PanelId::Particle) {
      p.press(6);
      p.f.wait(200);
    }
  }
}

TEST(MagicSlots, BuiltInSlotsApplyTheirDecorationAtOnce) {
  MagicFixture p;
  p.openWithToolbar(2, true);
  auto& m = p.magic();
  // Background 2 replaces the scene's picture, full screen.
  p.applySlot(PanelId::Bg, 2);
  const auto* bg = p.scene().BackGroundImage().get();
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(endsWith(bg->path(), "packs/pack1/magic/background/bg2.png")) << bg->path();
  EXPECT_NEAR(bg->width(), 1024 * p.app()._gbl.scaleX, 1e-9);
  EXPECT_EQ(m.openPanel(), PanelId::Bg) << "choosing a slot leaves its panel open";
  // Skins 3: every piece hidden under its own skin at its place.
  p.applySlot(PanelId::Texture, 3);
  for (int i = 1; i <= 7; ++i) {
    const auto* piece = p.scene().piece(i).get();
    const auto* skin = dynamic_cast<const engine::display::Image*>(p.scene().pieceImg(i).get());
    ASSERT_NE(skin, nullptr) << i;
    EXPECT_TRUE(endsWith(skin->path(), "texture/image3_1" + std::to_string(i) + ".png")) << skin->path();
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(skin->x(), piece->x());
    EXPECT_EQ(skin->width(), piece->width());
  }
  // Skins 5 replace them, one skin a piece.
  p.tapSlot(PanelId::Texture, 5);
  int skins = 0;
  const auto* pieces = p.scene().GameImageGroup().get();
  for (size_t i = 0; i < pieces->numChildren(); ++i) skins += pieces->child(i)->name().rfind("skin", 0) == 0;
  EXPECT_EQ(skins, 7);
  // Effect 4 starts preset 4 in the particle group and shows the control panel.
  p.applySlot(PanelId::Particle, 4);
  EXPECT_EQ(m.particle().preset(), 4);
  EXPECT_TRUE(m.particle_controlpanel()->isVisible());
  p.f.tapOn("pause");
  EXPECT_TRUE(m.particle().frozen());
  p.f.tapOn("play");
  EXPECT_FALSE(m.particle().frozen());
  p.f.tapOn("stop");
  EXPECT_TRUE(m.particle().cleared());
  EXPECT_FALSE(m.particle_controlpanel()->isVisible());
  EXPECT_EQ(m.openPanel(), PanelId::None);
}

TEST(MagicSlots, StickersStartNearTheirPlaceNewestOnTopAndGoLikePieces) {
  MagicFixture p;
  p.openWithToolbar(2);
  auto& m = p.magic();
  for (int n : {1, 5, 2, 7}) p.applySlot(PanelId::Access, n);
  const auto placed = m.stickers().placed();
  ASSERT_EQ(placed.size(), 4u);
  const engine::core::Vec2 expected[] = {{280, 180}, {280, 180}, {779, 180}, {794, 482}};
  for (size_t i = 0; i < placed.size(); ++i) {
    const auto* s = placed[i].node.get();
    EXPECT_LE(std::abs(s->x() - expected[i].x), 20) << i;
    EXPECT_LE(std::abs(s->y() - expected[i].y), 20) << i;
    EXPECT_EQ(s->name(), "access");
  }
  const auto* group = m.acessgroup().get();
  EXPECT_EQ(group->child(group->numChildren() - 1), placed.back().node.get()) << "newest on top";
  // A running effect stops when a sticker is touched; the sticker follows the finger and
  // the ring shows around it.
  p.applySlot(PanelId::Particle, 2);
  auto* sticker = placed[2].node.get();
  const double x0 = sticker->x(), y0 = sticker->y();
  p.f.down(x0, y0);
  p.f.move(x0 + 40, y0 + 60);
  p.f.up(x0 + 40, y0 + 60);
  p.f.wait(200);
  EXPECT_TRUE(m.particle().cleared());
  EXPECT_FALSE(m.particle_controlpanel()->isVisible());
  EXPECT_EQ(sticker->x(), x0 + 40);
  EXPECT_EQ(p.app()._gbl.ActiveImage.object.get(), sticker);
  EXPECT_EQ(m.offset(), magic::MagicLayer::kHiddenOffset) << "back to the picture";
  // A double tap removes it as it removes a piece.
  p.f.wait(2500);
  p.f.tap(x0 + 40, y0 + 60);
  p.f.tap(x0 + 40, y0 + 60);
  p.f.wait(200);
  EXPECT_EQ(sticker->alpha(), 0);
}

TEST(MagicSlots, UserSlotsFillFromTheDocumentsFolder) {
  MagicFixture p;
  p.registerStandIn("assets.shared.pages.bgedit");
  p.writeDocument("bg13.png");
  p.writeDocument("accs14.png");
  p.fillRecord("bg", 13);
  p.fillRecord("acess", 14);
  p.fillRecord("par", 15);  // its file is gone
  p.openWithToolbar(2, true);
  const auto* bg13 = p.magic().slots().slot(PanelId::Bg, 13);
  EXPECT_EQ(bg13->value, 13);
  ASSERT_TRUE(bg13->img.alive());
  ASSERT_TRUE(bg13->srcimg.alive());
  EXPECT_TRUE(bg13->srcimg->hasMask());
  EXPECT_NEAR(bg13->srcimg->maskScaleX(), 0.91, 1e-9);
  EXPECT_EQ(bg13->src, "bg13.png");
  EXPECT_EQ(p.magic().slots().slot(PanelId::Access, 14)->value, 14);
  EXPECT_EQ(p.magic().slots().slot(PanelId::Particle, 15)->value, 0);
  EXPECT_FALSE(p.app().db().slot("par", 15)->filled) << "a missing file empties its slot";
  // A filled user slot applies the child's picture; an empty one opens its editor.
  p.applySlot(PanelId::Bg, 13);
  EXPECT_TRUE(endsWith(p.scene().BackGroundImage()->path(), "bg13.png"));
  p.applySlot(PanelId::Access, 14);
  const auto placed = p.magic().stickers().placed();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].parid, 14);
  EXPECT_NEAR(placed[0].node->xScale(), 0.7, 1e-9);
  EXPECT_EQ(placed[0].node->width(), 250);
  p.applySlot(PanelId::Bg, 16);
  EXPECT_EQ(p.app()._gbl.BgId, 16);
  EXPECT_TRUE(std::filesystem::exists(p.app().temp("image_thumb.png")));
  p.f.wait(600);
  EXPECT_EQ(p.scenes().overlayName(), "assets.shared.pages.bgedit");
}

TEST(MagicSlots, EditorSavedSlotsAreFilledAndShown) {
  MagicFixture p;
  p.openWithToolbar(2);
  p.writeDocument("texture14.png");
  for (int i = 1; i <= 7; ++i) p.writeDocument("image14_" + std::to_string(i) + ".png");
  p.app()._gbl.TextureId = 14;
  p.fillRecord("txtre", 14);
  p.magic().setTexturePanelImg();
  EXPECT_EQ(p.magic().slots().slot(PanelId::Texture, 14)->value, 14);
  for (int i = 1; i <= 7; ++i) {
    const auto* skin = dynamic_cast<const engine::display::Image*>(p.scene().pieceImg(i).get());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(endsWith(skin->path(), "image14_" + std::to_string(i) + ".png"));
    EXPECT_NEAR(skin->xScale(), 1.02, 1e-9);
  }
  // A set with a piece image missing is not applied at all.
  p.writeDocument("texture15.png");
  for (int i = 1; i <= 6; ++i) p.writeDocument("image15_" + std::to_string(i) + ".png");
  p.app()._gbl.TextureId = 15;
  p.fillRecord("txtre", 15);
  p.magic().setTexturePanelImg();
  for (int i = 1; i <= 7; ++i) {
    const auto* skin = dynamic_cast<const engine::display::Image*>(p.scene().pieceImg(i).get());
    EXPECT_TRUE(endsWith(skin->path(), "image14_" + std::to_string(i) + ".png")) << "never half a set";
  }
}

TEST(MagicSlots, DoubleTapDeletesAUserSlotThroughTheDeletePanel) {
  MagicFixture p;
  p.writeDocument("bg13.png");
  p.writeDocument("accs13.png");
  p.writeDocument("accs14.png");
  p.fillRecord("bg", 13);
  p.fillRecord("acess", 13);
  p.fillRecord("acess", 14);
  p.openWithToolbar(2);
  auto& del = p.app().deletePanel();
  // Built-in slots never ask.
  p.applySlot(PanelId::Bg, 2);
  p.tapSlot(PanelId::Bg, 2, 2);
  EXPECT_FALSE(del.isShowing());
  // A filled user slot applies on the first tap and asks on the second.
  p.tapSlot(PanelId::Bg, 13, 2);
  EXPECT_TRUE(endsWith(p.scene().BackGroundImage()->path(), "bg13.png"));
  ASSERT_TRUE(del.isShowing());
  const auto at = MagicFixture::slotPoint(PanelId::Bg, 13);
  EXPECT_EQ(del.grp()->x(), at.x);
  EXPECT_EQ(del.grp()->y(), 535 - 104);
  p.f.tapOn("no");
  EXPECT_FALSE(del.isShowing());
  EXPECT_TRUE(std::filesystem::exists(p.f.documents() / "bg13.png"));
  // Yes: slot emptied, record cleared, file gone, the pack's own background back.
  p.tapSlot(PanelId::Bg, 13, 2);
  p.f.tapOn("yes");
  EXPECT_FALSE(del.isShowing());
  EXPECT_EQ(p.magic().slots().slot(PanelId::Bg, 13)->value, 0);
  EXPECT_FALSE(p.magic().slots().slot(PanelId::Bg, 13)->img.alive());
  EXPECT_FALSE(p.app().db().slot("bg", 13)->filled);
  EXPECT_FALSE(std::filesystem::exists(p.f.documents() / "bg13.png"));
  EXPECT_TRUE(endsWith(p.scene().BackGroundImage()->path(), "packs/pack1/images/background/puzzlebg1.png"));
  // Deleting sticker slot 13 removes only the stickers placed from it.
  p.applySlot(PanelId::Access, 13);
  p.tapSlot(PanelId::Access, 14);
  p.tapSlot(PanelId::Access, 3);
  p.tapSlot(PanelId::Access, 13, 2);
  p.f.tapOn("yes");
  const auto left = p.magic().stickers().placed();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].parid, 14);
  EXPECT_EQ(left[1].parid, 0);
  EXPECT_FALSE(std::filesystem::exists(p.f.documents() / "accs13.png"));
}

TEST(MagicSlots, ABrokenSlotTableNeverBreaksTheLayer) {
  MagicFixture p;
  auto& custom = p.app().db().custom;
  custom["bg"].resize(3);
  custom.erase("txtre");
  custom["par"][14] = app::Slot{"par15", true, "Resource"};  // a filled "user" slot with a built-in origin
  p.openWithToolbar(2);
  p.applySlot(PanelId::Texture, 14);  // empty user slot: its editor
  EXPECT_EQ(p.app()._gbl.TextureId, 14);
  p.scenes().hideOverlay();
  p.f.wait(600);
  p.applySlot(PanelId::Bg, 5);
  EXPECT_TRUE(endsWith(p.scene().BackGroundImage()->path(), "background/bg5.png"));
}
