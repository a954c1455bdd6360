// SPDX-License-Identifier: MIT
// The texture canvas over the puzzle scene: painting, panels, undo, the empty alert, the
// save of the seven skins and the report back to the scene.
#include "editors/texture_canvas.h"

#include <gtest/gtest.h>

#include "tests/editors/editor_fixture.h"

namespace {

using editors::PaintingBoard;
using Panel = PaintingBoard::Panel;
constexpr const char* kCanvas = "assets.shared.pages.texturecanvas";

class TextureCanvasTest : public ::testing::Test, public editors_testing::EditorFixture {
 protected:
  void SetUp() override {
    app()._gbl.TextureId = 13;
    app()._gbl.isTexture = true;
    scene().showTextureCanvas();
    f.wait(400);
  }
  editors::TextureCanvas& canvas() { return overlay<editors::TextureCanvas>(kCanvas); }
  PaintingBoard& board() { return *canvas().board(); }
  engine::display::Node& named(const std::string& n) {
    auto* node = canvas().view().findDeep(n);
    if (!node) throw std::runtime_error("no " + n);
    return *node;
  }
  void pickColour(int id) {
    tapNode(named("brushcolorbtn"));
    f.wait(150);
    auto* panel = board().panelGroup(Panel::Colour).get();
    tapNode(*panel->find("color" + std::to_string(id)));
    f.wait(150);
  }
};

TEST_F(TextureCanvasTest, PaintsOnlyOnceABrushIsChosenAndPanelsToggle) {
  stroke({450, 300}, {560, 340});
  EXPECT_EQ(board().strokeCount(), 0) << "no size or colour chosen yet";

  tapNode(named("brushsizebtn"));
  f.wait(150);
  EXPECT_EQ(board().openPanel(), Panel::Size);
  EXPECT_DOUBLE_EQ(board().panelGroup(Panel::Size)->y(), PaintingBoard::kPanelOpenY);
  tapNode(named("brushsizebtn"));
  f.wait(150);
  EXPECT_EQ(board().openPanel(), Panel::None);
  EXPECT_DOUBLE_EQ(board().panelGroup(Panel::Size)->y(), PaintingBoard::kPanelClosedY);

  tapNode(named("brushsizebtn"));
  f.wait(150);
  tapNode(named("brushcolorbtn"));  // swaps the panels
  f.wait(150);
  EXPECT_EQ(board().openPanel(), Panel::Colour);
  EXPECT_DOUBLE_EQ(board().panelGroup(Panel::Size)->y(), PaintingBoard::kPanelClosedY);
  tapNode(*board().panelGroup(Panel::Colour)->find("color1"));
  f.wait(150);
  EXPECT_TRUE(board().drawingEnabled());
  EXPECT_DOUBLE_EQ(board().brushSize(), 5) << "only a colour chosen: width 5";
  EXPECT_FLOAT_EQ(board().brushColour().r, 1);
  EXPECT_EQ(board().openPanel(), Panel::None);

  stroke({450, 300}, {560, 340});
  ASSERT_EQ(board().strokeCount(), 1);
  // The painted pixels are red, under the stroke only.
  const auto px = board().surface()->pixels();
  const auto at = [&](engine::core::Vec2 canvasPt) {
    const auto local = board().surface()->contentToLocal(canvasPt);
    const int x = static_cast<int>((local.x + 181) * 2), y = static_cast<int>((local.y + 181) * 2);
    return &px.rgba[(static_cast<size_t>(y) * px.width + x) * 4];
  };
  EXPECT_EQ(at({505, 320})[0], 255);
  EXPECT_EQ(at({505, 320})[3], 255);
  EXPECT_EQ(at({505, 400})[3], 0);
}

TEST_F(TextureCanvasTest, StillFingerDrawsOneDotAndUndoStopsAfterFive) {
  pickColour(3);
  f.down(500, 300);
  f.move(500, 300);
  f.move(500, 300);
  f.up(500, 300);
  f.frames();
  ASSERT_EQ(board().strokeCount(), 1);
  EXPECT_EQ(board().strokes()[0].points.size(), 1u);
  for (int i = 0; i < 5; ++i) stroke({420.0 + i * 20, 250}, {420.0 + i * 20, 380});
  ASSERT_EQ(board().strokeCount(), 6);
  for (int i = 0; i < 6; ++i) tapNode(named("undobtn"));
  EXPECT_EQ(board().strokeCount(), 1) << "five in a row at most";
  stroke({420, 250}, {600, 380});
  tapNode(named("undobtn"));
  tapNode(named("undobtn"));
  EXPECT_EQ(board().strokeCount(), 0) << "a new stroke opens a new window";
  tapNode(named("ok_btn"));
  ASSERT_NE(f.alerts->top(), nullptr);
  EXPECT_EQ(f.alerts->top()->title, "Ops!");
  EXPECT_EQ(f.alerts->top()->message,
            "You can't save an empty canvas. Tap on the cancel button (top right corner) to go back.");
  f.alerts->press("OK");
  EXPECT_FALSE(app().db().slot("txtre", 13)->filled);
}

TEST_F(TextureCanvasTest, SaveWritesTheSkinSetFillsTheSlotAndReportsBack) {
  pickColour(4);
  stroke({380, 200}, {640, 450});
  tapNode(named("ok_btn"));
  f.wait(100);
  EXPECT_FALSE(app().db().slot("txtre", 13)->filled) << "not before the set is complete";
  tapNode(named("par_cancel"));  // ignored while saving
  f.wait(600);
  ASSERT_NE(f.alerts->top(), nullptr);
  EXPECT_EQ(f.alerts->top()->title, "Skins Saved");
  EXPECT_TRUE(app().db().slot("txtre", 13)->filled);
  std::set<std::string> expected = {"texture13.png", "image13_3_1.png", "image13_6_1.png"};
  for (int i = 1; i <= 7; ++i) expected.insert("image13_" + std::to_string(i) + ".png");
  EXPECT_EQ(documentFiles(), expected);
  f.alerts->press("OK");
  f.wait(700);
  EXPECT_EQ(scenes().find(kCanvas), nullptr);
  EXPECT_FALSE(app()._gbl.isTexture);
  EXPECT_TRUE(f.log.contains("Magic panel txtre slot 13 saved")) << "the scene applied the slot";
}

TEST_F(TextureCanvasTest, CancelAfterPaintingWritesNothing) {
  pickColour(1);
  stroke({400, 250}, {600, 400});
  tapNode(named("par_cancel"));
  f.wait(700);
  EXPECT_EQ(scenes().find(kCanvas), nullptr);
  EXPECT_TRUE(documentFiles().empty());
  EXPECT_FALSE(app().db().slot("txtre", 13)->filled);
  EXPECT_FALSE(f.log.contains("Magic panel txtre slot 13 saved"));
  EXPECT_FALSE(app()._gbl.isTexture);
}

}  // namespace
