// SPDX-License-Identifier: MIT
// What a fresh puzzle scene shows: layers, names, art of the level, edges on wide screens.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/display/image.h"
#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;
using play_testing::PlayOptions;

namespace {

// The file an image shows, relative to the resources folder.
std::string imagePath(engine::display::Node* n) {
  // dynamic_cast also yields null for a null node, so a missing node and one that is no image both
  // give an empty path.
  auto* img = dynamic_cast<engine::display::Image*>(n);
  if (!img) return {};
  const std::string& path = img->path();
  // The cut makes the comparison independent of where the resources folder lies:
  // "/x/assets/packs/a.png" becomes "assets/packs/a.png". A path without that part is returned
  // whole.
  const auto at = path.find("assets/");
  return at == std::string::npos ? path : path.substr(at);
}

}  // namespace

TEST(PuzzleBuild, LayersBottomToTop) {
  PlayFixture p;
  p.open(1);
  const auto& v = p.visit();
  auto& view = p.scene().view();
  const std::vector<const engine::display::Node*> expected = {
      v.baseGroup.get(),
      v.bgGroup.get(),
      v.magnet.get(),
      v.piecesGroup.get(),
      v.magic->acessgroup().get(),
      v.magic->drawboard().get(),
      v.magic->particlegroup().get(),
      v.ring.get(),
      v.ui.tnailpanel.get(),
      v.magic->particle_controlpanel().get(),
      v.magic->drawonoff().get(),
      v.magic->displayObject().get(),
      v.uiGroup.get(),
      v.hand.get(),
      v.timerText.get(),
      v.congrat->Stage().get(),
  };
  // Further children above the listed ones are allowed, but fewer must stop the test here, before
  // child(i) is asked for an index that does not exist.
  ASSERT_GE(view.numChildren(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NE(expected[i], nullptr) << i;
    EXPECT_EQ(view.child(i), expected[i]) << "layer " << i + 1 << " is " << view.child(i)->name();
  }
  EXPECT_EQ(v.magic->displayObject()->y(), 150) << "the Magic layer starts below the screen";
  // The app globals have to refer to the very objects of this visit, not to equal ones, so handles
  // and addresses are compared.
  EXPECT_EQ(p.app()._gbl.orb, engine::display::NodeHandle(v.ring));
  EXPECT_EQ(p.app()._gbl.magic, v.magic.get());
  EXPECT_EQ(p.app()._gbl.audiolist, v.audiolist.get());
  EXPECT_TRUE(p.f.log.contains("-- [ Audio List Loaded ] --"));
}

TEST(PuzzleBuild, FreshPiecesAreHiddenAtTheirStartPlaces) {
  PlayFixture p;
  p.open(1);
  // Row k - 1 holds the x and y of piece k, in canvas points.
  const double start[7][2] = {{236, 77}, {542, 77}, {848, 76}, {326, 600}, {755, 600}, {264, 374}, {786, 374}};
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    auto& piece = p.piece(k);
    EXPECT_EQ(piece.name(), "kwkplay" + std::to_string(k));
    // A fresh piece is hidden by its alpha alone. Its node already exists, which is why piece(k)
    // can return it before the piece has been called.
    EXPECT_EQ(piece.alpha(), 0);
    EXPECT_EQ(piece.rotation(), 0);
    EXPECT_EQ(piece.x(), start[k - 1][0]);
    EXPECT_EQ(piece.y(), start[k - 1][1]);
    const auto& info = p.visit().piece[static_cast<size_t>(k - 1)];
    EXPECT_EQ(info.Type, k);
    EXPECT_EQ(info.myName, "kwkplay" + std::to_string(k));
    EXPECT_FALSE(info.isPlaced);
  }
  // Piece 1 lies on top, piece 7 lowest.
  auto* pieces = p.visit().piecesGroup.get();
  EXPECT_LT(pieces->indexOf(p.piece(7)), pieces->indexOf(p.piece(1)));
  EXPECT_EQ(p.visit().piece[5].Shape, "TrinagleMedium");
  // The target of piece 6 is 200 points wide, as the size table of the next test shows.
  EXPECT_EQ(p.piece(6).width(), 199) << "one point narrower than its target";
}

TEST(PuzzleBuild, TargetsFollowTheLayoutFile) {
  PlayFixture p;
  p.open(1);
  // Position and angle are compared with the loaded layout, so editing a layout file does not
  // break them. The sizes come from the table below and would have to be changed with the art.
  const auto& layout = *p.visit().levelModule->layout();
  EXPECT_EQ(p.visit().levelModule->name(), "assets.packs.pack1.levelsnap.level1");
  const double sizes[7][2] = {{142, 72}, {142, 72}, {101, 101}, {282, 142}, {282, 142}, {200, 100}, {212, 71}};
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    const auto& t = p.target(k);
    const auto& src = layout.targets[static_cast<size_t>(k - 1)];
    EXPECT_EQ(t.image->name(), "shape" + std::to_string(k));
    EXPECT_EQ(t.image->x(), src.x);
    EXPECT_EQ(t.image->y(), src.y);
    EXPECT_EQ(t.image->rotation(), src.rotation);
    EXPECT_EQ(t.image->width(), sizes[k - 1][0]);
    EXPECT_EQ(t.image->height(), sizes[k - 1][1]);
    EXPECT_FALSE(t.isHold);
    // solvePiece() turns a piece to exactly this angle, so an angle missing from the accepted list
    // would leave the level unsolvable for the helpers.
    EXPECT_NE(std::find(t.rotate.begin(), t.rotate.end(), t.rotation), t.rotate.end()) << "drawn at an accepted angle";
  }
  // Shapes 1 and 2 share one picture, as do 4 and 5, which agrees with their equal rows in the
  // size table.
  EXPECT_EQ(imagePath(p.target(2).image.get()), imagePath(p.target(1).image.get()));
  EXPECT_EQ(imagePath(p.target(5).image.get()), imagePath(p.target(4).image.get()));
}

TEST(PuzzleBuild, LevelTwentyUsesPackTwoLevelEightArt) {
  PlayFixture p;
  // Pack 1 ends with level 12, so level 20 is number 20 - 12 = 8 of pack 2, and the art folder and
  // the layout module both use that 8.
  p.open(20, "hard");
  const auto& v = p.visit();
  const std::string dir = "assets/packs/pack2/images/game/level8/";
  EXPECT_EQ(imagePath(v.piece[0].node.get()), dir + "image_11.png");
  EXPECT_EQ(imagePath(v.ui.kwkbtn[6].get()), dir + "image_7.png");
  EXPECT_EQ(imagePath(v.ui.tnailimage.get()), dir + "tnailpanel8.png");
  EXPECT_EQ(imagePath(p.target(3).image.get()), dir + "shape3.png");
  EXPECT_EQ(imagePath(v.background.Image.get()), "assets/packs/pack2/images/background/puzzlebg2.png");
  EXPECT_EQ(v.levelModule->name(), "assets.packs.pack2.levelsnap.level8");
}

TEST(PuzzleBuild, WideScreenPanelsHugTheScreenEdges) {
  PlayFixture p({.width = 1366, .height = 768});
  p.open(1);
  const auto& v = p.visit();
  const double sx = p.app()._gbl.scaleX;
  // The window is about 1.78 times as wide as high and the canvas 1.33 times, so the ratio is
  // about 1.334. Without a clearly wider screen the edge checks below would prove nothing.
  ASSERT_GT(sx, 1.3);
  // The canvas is centred on x = 512 and grows to both sides: with a scale of 1.334 the edges lie
  // near -171 and 1195, which puts the button panel at about -99.
  const double left = 512 - 512 * sx, right = 512 + 512 * sx;
  EXPECT_DOUBLE_EQ(v.ui.uipanel->x(), left + 72);
  EXPECT_DOUBLE_EQ(v.ui.kwkbtn[0]->x(), right - 52);
  EXPECT_LT(v.ui.uipanel->contentBounds().xMin, 0) << "outside the 1024-point canvas";
  EXPECT_GT(v.ui.kwkbtn[0]->contentBounds().xMax, 1024);
  const auto bg = v.background.Image->contentBounds();
  EXPECT_NEAR(bg.xMin, left, 1e-6);
  EXPECT_NEAR(bg.xMax, right, 1e-6);
  EXPECT_DOUBLE_EQ(v.hand->x(), right - 140);
}

TEST(PuzzleBuild, ButtonPanelAndThumbnailColumn) {
  PlayFixture p;
  p.open(1);
  const auto& ui = p.visit().ui;
  // y 0 is the lowered position that openLeftPanel() looks for, so the buttons of a fresh scene
  // can be tapped without using the tab first.
  EXPECT_EQ(ui.panelgroup->y(), 0);
  EXPECT_EQ(ui.kwkhomebtn->y(), 59);
  EXPECT_EQ(ui.tnailbtn->y(), 159);
  EXPECT_EQ(ui.kwkmagic->y(), 262);
  EXPECT_EQ(ui.kwknext->y(), 369);
  EXPECT_EQ(ui.kwknext->xScale(), 0.85);
  EXPECT_EQ(ui.panelhit->y(), 476);
  EXPECT_TRUE(ui.show->isVisible());
  EXPECT_FALSE(ui.up->isVisible());
  EXPECT_EQ(ui.tnailpanel->alpha(), 0);
  // The gaps between the thumbnails grow from 65 to 113 points, so each place is listed and none
  // can be worked out from an even spacing.
  const double ys[7] = {46, 111, 187, 272, 359, 462, 575};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(ui.kwkbtn[static_cast<size_t>(k - 1)]->y(), ys[k - 1]);
  EXPECT_FALSE(p.visit().timerText->isVisible()) << "the timer text is off in this build";
  EXPECT_EQ(p.visit().timerText->text(), "00:00");
}

// A test that reaches for the puzzle before it is on screen fails with a message instead of
// crashing the whole test program.
TEST(PlayFixtureCheck, AMissingPuzzleSceneFailsTheTestWithAMessage) {
  // The macro passes only if the block records exactly one non-fatal failure containing the text.
  // No level is opened, so piece() fails inside scene(), and the exception that follows is caught
  // within the block to keep it from ending the outer test.
  EXPECT_NONFATAL_FAILURE(
      {
        play_testing::PlayFixture p;
        try {
          (void)p.piece(1);
        } catch (const std::runtime_error&) {
        }
      },
      "the puzzle scene is not loaded");
}
