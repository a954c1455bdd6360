// SPDX-License-Identifier: MIT
// The drawing board: brush choices, strokes, undo at most ten in a row, flattening that
// keeps the picture, what switches drawing off and how a stroke ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/play/magic_fixture.h"

using magic::PanelId;
using play_testing::MagicFixture;

namespace {

std::vector<engine::core::Vec2> line(double x0, double y0, double x1, double y1, int moves) {
  std::vector<engine::core::Vec2> pts;
  for (int i = 0; i <= moves; ++i) pts.push_back({x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves});
  return pts;
}

}  // namespace

TEST(MagicBoard, BrushChoicesTurnDrawingOnAndCloseTheirPanel) {
  MagicFixture p;
  p.openWithToolbar();
  auto& b = p.magic().board();
  EXPECT_EQ(b.brushSize(), 5);
  EXPECT_EQ(b.brushColor().r, 0);
  EXPECT_FALSE(b.drawEnabled());
  p.press(2);
  p.f.wait(200);
  p.f.tapOn("size1");
  EXPECT_EQ(b.brushSize(), 25);
  EXPECT_TRUE(b.drawEnabled());
  p.f.wait(200);
  EXPECT_EQ(p.magic().openPanel(), PanelId::None);
  p.press(1);  // touching a toolbar button switches drawing off
  EXPECT_FALSE(b.drawEnabled());
  p.f.wait(200);
  p.f.tapOn("color5");
  EXPECT_TRUE(b.drawEnabled());
  EXPECT_NEAR(b.brushColor().r, 144 / 255.0, 1e-6);
  EXPECT_NEAR(p.magic().drawonoff()->find("imgclr")->tint().g, 99 / 255.0, 1e-6);
  EXPECT_FALSE(p.magic().drawonoff()->find("imgoff")->isVisible());
}

TEST(MagicBoard, StrokesUndoAtMostTenInARow) {
  const struct {
    const char* label;
    const char* steps;  // S: a stroke, U: undo
    size_t left;        // strokes still on the board
  } cases[] = {
      {"one undone", "SSU", 1},
      {"ten in a row", "SSSSSSSSSSSSUUUUUUUUUU", 2},
      {"the eleventh ignored", "SSSSSSSSSSSSUUUUUUUUUUU", 2},
      {"a new stroke allows ten more", "SSSSSSSSSSSSSUUUUUUUUUUSUUUUUUUUUU", 0},
      {"nothing to undo", "UUS", 1},
  };
  MagicFixture p;
  for (const auto& c : cases) {
    p.scenes().gotoScene(app::scenes::kMenu);  // left and opened again: a fresh board
    p.f.wait(300);
    p.openWithToolbar();
    auto& b = p.magic().board();
    b.setDrawEnabled(true);
    for (const char* s = c.steps; *s; ++s) {
      if (*s == 'S') p.stroke(line(300, 300, 340, 320, 3));
      else b.undo();
    }
    EXPECT_EQ(b.undoableStrokes(), c.left) << c.label;
    size_t strokes = 0;
    const auto* paint = p.magic().paintgroup().get();
    for (size_t i = 0; i < paint->numChildren(); ++i) strokes += paint->child(i)->name() == "stroke";
    EXPECT_EQ(strokes, c.left) << c.label;
  }
}

TEST(MagicBoard, AStrokeStopsEffectsAndPushesTheToolbarDown) {
  MagicFixture p;
  p.openWithToolbar();
  p.applySlot(PanelId::Particle, 3);
  ASSERT_FALSE(p.magic().particle().cleared());
  p.magic().board().setDrawEnabled(true);
  p.stroke({{400, 300}});  // a touch without movement: one dot
  EXPECT_TRUE(p.magic().particle().cleared());
  EXPECT_FALSE(p.magic().particle_controlpanel()->isVisible());
  EXPECT_EQ(p.magic().openPanel(), PanelId::None);
  p.f.wait(200);
  EXPECT_EQ(p.magic().offset(), magic::MagicLayer::kHiddenOffset);
  EXPECT_EQ(p.magic().board().segmentCount(), 0);
  EXPECT_EQ(p.magic().board().undoableStrokes(), 1u);
}

TEST(MagicBoard, DrawingOffLetsTouchesThroughAndACancelledStrokeLetsGo) {
  MagicFixture p;
  p.openWithToolbar();
  p.applySlot(PanelId::Access, 1);
  auto* sticker = p.magic().stickers().placed()[0].node.get();
  auto& b = p.magic().board();
  // Off: the sticker under the board takes the finger.
  const double x0 = sticker->x(), y0 = sticker->y();
  p.stroke({{x0, y0}, {x0 + 30, y0}});
  EXPECT_EQ(sticker->x(), x0 + 30);
  EXPECT_EQ(b.undoableStrokes(), 0u);
  // On: a stroke; a sticker touch by another finger switches drawing off mid-stroke, the
  // stroke draws no more, and a cancelled touch still ends it.
  b.setDrawEnabled(true);
  p.f.down(500, 400, 3);
  p.f.move(520, 400, 3);
  EXPECT_TRUE(b.stroking());
  b.setDrawEnabled(false);
  p.f.move(540, 400, 3);
  EXPECT_EQ(b.segmentCount(), 1);
  p.app().engine().input().touch(engine::display::TouchPhase::Cancelled, 3, 540, 400);
  EXPECT_FALSE(b.stroking());
  b.setDrawEnabled(true);
  p.stroke({{600, 400}, {620, 410}});
  EXPECT_EQ(b.undoableStrokes(), 2u) << "the board takes new strokes after the cancelled one";
}

TEST(MagicBoard, FlatteningKeepsThePicturePixelForPixel) {
  MagicFixture p;
  p.openWithToolbar();
  auto& m = p.magic();
  auto& b = m.board();
  b.setDrawEnabled(true);
  p.stroke(line(250, 200, 750, 260, 600));
  b.chooseColor(1);
  b.chooseSize(1);
  m.push();
  p.f.wait(300);
  // The second stroke passes 1000 segments: its release merges the board into one picture.
  p.f.down(260, 500);
  for (int i = 1; i <= 450; ++i) p.f.move(260 + i, 500 - 0.4 * i);
  p.f.frames();
  engine::core::ImageData before, after;
  ASSERT_TRUE(p.app().engine().screenshot(before));
  p.f.up(710, 320);
  p.f.frames();
  ASSERT_TRUE(p.app().engine().screenshot(after));
  EXPECT_EQ(b.segmentCount(), 0);
  EXPECT_EQ(b.undoableStrokes(), 0u);
  ASSERT_EQ(m.paintgroup()->numChildren(), 2u) << "the transparent base and the merged picture";
  EXPECT_TRUE(std::filesystem::exists(p.app().temp("paint" + std::to_string(p.app()._gbl.paintk - 1) + ".png")));
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  int worst = 0, differing = 0;
  for (size_t i = 0; i < before.rgba.size(); ++i) {
    const int d = std::abs(before.rgba[i] - after.rgba[i]);
    worst = std::max(worst, d);
    differing += d != 0;
  }
  EXPECT_LE(worst, 1) << differing << " channel values differ";
  b.undo();
  EXPECT_EQ(m.paintgroup()->numChildren(), 2u) << "merged strokes cannot be undone";
}

TEST(MagicBoard, UndoGivesBackThePictureOfTheStrokesBefore) {
  MagicFixture p;
  p.openWithToolbar();
  auto& b = p.magic().board();
  b.chooseColor(3);
  p.stroke(line(300, 300, 500, 350, 12));
  p.f.wait(300);
  engine::core::ImageData one, undone;
  ASSERT_TRUE(p.app().engine().screenshot(one));
  b.chooseColor(1);
  b.setDrawEnabled(true);
  p.stroke(line(320, 280, 480, 380, 12));
  b.undo();
  p.f.wait(300);
  ASSERT_TRUE(p.app().engine().screenshot(undone));
  EXPECT_EQ(one.rgba, undone.rgba);
}
