// SPDX-License-Identifier: MIT
// The whole round trip a child makes from a solved picture: an empty user slot of a Magic
// panel opens its editor, the child makes something and saves it, and the now-filled slot
// puts the child's own work on the picture. One test per kind of slot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "editors/bg_edit.h"
#include "editors/drawing_editor.h"
#include "editors/editors.h"
#include "editors/outline_gallery.h"
#include "editors/painting_board.h"
#include "editors/photo_source.h"
#include "editors/texture_canvas.h"
#include "engine/particles/particle_layer.h"
#include "engine/platform/outside_image.h"
#include "engine/render/png.h"
#include "engine/runtime/script.h"
#include "engine/store/image_file.h"
#include "tests/play/magic_fixture.h"

namespace {

using magic::PanelId;

// The length is compared first because the sizes are unsigned: with a longer tail the subtraction
// would wrap and compare would throw.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/// Pixels of `img` inside the window rectangle [x0, x1) x [y0, y1) that `match`.
template <class Match>
int countPixels(const engine::core::ImageData& img, int x0, int y0, int x1, int y1, Match match) {
  int n = 0;
  // The rectangle is cut to the picture, so one that hangs over the edge is counted only where it
  // overlaps: columns -5 to 10 count as 0 to 9. An empty overlap gives 0.
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
      n += match(&img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]) ? 1 : 0;
  return n;
}

// Alpha is not looked at; the callers pass screenshots, where the visible colour is what matters.
bool isRed(const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

play_testing::PlayOptions halfCanvas() {
  play_testing::PlayOptions o;
  o.width = 512;
  o.height = 384;  // a canvas point is half a window pixel
  return o;
}

class RoundTripTest : public ::testing::Test, public play_testing::MagicFixture {
 protected:
  // The editors are registered before the level opens with its toolbar, so that an empty slot has
  // a scene to open.
  RoundTripTest() : MagicFixture(halfCanvas()) {
    editors::registerScenes(app());
    openWithToolbar(1, true);
  }

  // Parse errors and run errors are reported separately. Either one ends only this helper, not the
  // test that called it.
  void script(const std::string& text) {
    std::istringstream in(text);
    std::string err;
    auto parsed = engine::runtime::parseScript(in, &err);
    ASSERT_TRUE(parsed) << err;
    engine::runtime::ScriptRunner runner(f.engine());
    const auto result = runner.run(*parsed);
    ASSERT_TRUE(result.ok) << result.reason;
  }
  // The finger travels in equal moves that end on b; a stroke from x 380 to 650 in 12 steps
  // advances 22.5 points at a time.
  void stroke(engine::core::Vec2 a, engine::core::Vec2 b, int steps = 12) {
    f.down(a.x, a.y);
    for (int i = 1; i <= steps; ++i) f.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    f.up(b.x, b.y);
    f.frames();
  }
  void tapNode(engine::display::Node& node) {
    const auto c = node.contentBounds().center();
    f.tap(c.x, c.y);
    f.frames(2);
  }
  /// Chooses a brush colour and size with the board's own buttons, as a child does.
  void chooseBrush(engine::display::Group& view, editors::PaintingBoard& board, int colour) {
    using Panel = editors::PaintingBoard::Panel;
    // Each panel is opened by its button before a choice inside it is tapped, and the waits let
    // the board finish reacting before the next tap.
    tapNode(*view.findDeep("brushcolorbtn"));
    f.wait(150);
    tapNode(*board.panelGroup(Panel::Colour)->find("color" + std::to_string(colour)));
    f.wait(150);
    tapNode(*view.findDeep("brushsizebtn"));
    f.wait(150);
    tapNode(*board.panelGroup(Panel::Size)->find("size1"));
    f.wait(150);
    // The strokes that follow only leave paint when the board accepts drawing again after the
    // choices, so this is checked here and not discovered later as a missing picture.
    ASSERT_TRUE(board.drawingEnabled());
  }
  // Loading runs in real time while frames advance virtual time, so each round does both. It gives
  // up after about five seconds.
  bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      if (done()) return true;
      f.frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  engine::core::ImageData screen() {
    engine::core::ImageData img;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value; after a
    // failure the caller still gets the image, which may be empty.
    EXPECT_TRUE(app().engine().screenshot(img));
    // ORVEL_ROUND_TRIP_SHOTS=<folder> keeps every screen looked at, for a person to see.
    if (const char* dir = std::getenv("ORVEL_ROUND_TRIP_SHOTS"))
      engine::render::savePng(img, std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                       "_" + std::to_string(++m_shots) + ".png");
    return img;
  }
  /// The saved alert `title` is up; OK closes it and the editor reports back to the scene.
  void acceptSaved(const std::string& title) {
    // This one is an ASSERT because the next lines read the alert through the pointer.
    ASSERT_NE(f.alerts->top(), nullptr);
    EXPECT_EQ(f.alerts->top()->title, title);
    f.alerts->press("OK");
    // The wait gives the editor time to close after OK; an empty overlay name then shows that the
    // puzzle scene is on top again.
    f.wait(800);
    EXPECT_EQ(scenes().overlayName(), "") << "the editor has closed";
  }

 private:
  // Numbers the kept screenshots within one test, starting at 1. The test's name in the file name
  // keeps different tests apart.
  int m_shots = 0;
};

TEST_F(RoundTripTest, ColouredOutlineStickerGoesOnTheSolvedPicture) {
  EXPECT_FALSE(app().db().slot("acess", 13)->filled);
  // The same call does two things over the test: on the empty slot it opens the editor, and on the
  // filled slot further down it places the sticker.
  applySlot(PanelId::Access, 13);
  f.wait(700);
  ASSERT_EQ(scenes().overlayName(), "assets.shared.pages.accessedit");
  script("tapon outlinebtn\nwait 600\n");
  auto* gallery = dynamic_cast<editors::OutlineGallery*>(scenes().find("assets.shared.pages.outlinegallery"));
  ASSERT_NE(gallery, nullptr);
  gallery->choose(0);  // the first outline
  f.wait(600);
  auto* e = dynamic_cast<editors::DrawingEditor*>(scenes().find("assets.shared.pages.accessedit"));
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->outlined());
  chooseBrush(e->view(), *e->board(), 1);  // red
  // Seven strokes 30 points apart cover the middle of the canvas, leaving the outline's mask to
  // decide where the red stays.
  for (double y = 240; y <= 420; y += 30) stroke({380, y}, {650, y});
  screen();
  script("tapon ok_btn\nwait 50\n");
  acceptSaved("Sticker Saved");
  EXPECT_TRUE(app().db().slot("acess", 13)->filled);
  ASSERT_TRUE(std::filesystem::exists(f.documents() / "accs13.png"));
  EXPECT_EQ(magic().slots().slot(PanelId::Access, 13)->value, 13) << "the slot shows the child's sticker";

  // This screen is taken after the save but before the sticker is placed, so it is the baseline
  // for red already in that area.
  const auto before = screen();
  applySlot(PanelId::Access, 13);
  // The panel is closed so that the next screen shows the picture without it.
  magic().closeOpenPanel();
  f.wait(300);
  const auto placed = magic().stickers().placed();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].parid, 13);
  const auto* node = placed[0].node.get();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(endsWith(node->path(), "accs13.png")) << node->path();
  const auto after = screen();
  // The child's red lies on the picture where the sticker sits, and was not there before.
  const auto b = node->contentBounds();
  // Bounds are in canvas points and the screenshot is in window pixels at half that size, so
  // canvas x 300 becomes column 150.
  const int x0 = static_cast<int>(b.xMin / 2), y0 = static_cast<int>(b.yMin / 2);
  const int x1 = static_cast<int>(b.xMax / 2), y1 = static_cast<int>(b.yMax / 2);
  // The two limits lie far apart: the sticker must add a clear patch of red, while a few stray
  // reddish pixels before it are tolerated.
  EXPECT_GT(countPixels(after, x0, y0, x1, y1, isRed), 200);
  EXPECT_LT(countPixels(before, x0, y0, x1, y1, isRed), 20);
}

TEST_F(RoundTripTest, PaintedParticlePlaysInARandomEffect) {
  applySlot(PanelId::Particle, 14);
  f.wait(700);
  ASSERT_EQ(scenes().overlayName(), "assets.shared.pages.particleedit");
  auto* e = dynamic_cast<editors::DrawingEditor*>(scenes().find("assets.shared.pages.particleedit"));
  ASSERT_NE(e, nullptr);
  chooseBrush(e->view(), *e->board(), 1);
  // Five strokes, at y 260 to 400 in steps of 35, make sure the canvas is not empty, since an
  // empty one cannot be saved.
  for (double y = 260; y <= 400; y += 35) stroke({420, y}, {600, y});
  script("tapon ok_btn\nwait 50\n");
  acceptSaved("Animation Saved");
  EXPECT_TRUE(app().db().slot("par", 14)->filled);
  ASSERT_TRUE(std::filesystem::exists(f.documents() / "par14.png"));

  // The slot is filled now, so this starts an effect instead of opening the editor.
  applySlot(PanelId::Particle, 14);
  magic().closeOpenPanel();
  auto& effect = magic().particle();
  ASSERT_FALSE(effect.cleared());
  // The preset is picked at random, so the test checks only its range and must hold for each of
  // the twelve.
  EXPECT_GE(effect.preset(), 1);
  EXPECT_LE(effect.preset(), 12);
  EXPECT_TRUE(magic().particle_controlpanel()->isVisible());
  // The effect gets time to send out particles before its layer is examined.
  f.wait(1500);
  // The effect's layer draws the child's picture, and nothing else.
  auto* group = magic().particlegroup().get();
  ASSERT_NE(group, nullptr);
  engine::particles::ParticleLayer* layer = nullptr;
  // The group may hold other kinds of children, so the layer is found by type; if there were
  // several, the last would be used.
  for (size_t i = 0; i < group->numChildren(); ++i)
    if (auto* l = dynamic_cast<engine::particles::ParticleLayer*>(group->child(i))) layer = l;
  ASSERT_NE(layer, nullptr);
  int types = 0;
  // Particle types without images are allowed and not counted. The check after the loop needs at
  // least one type with an image, otherwise the path checks could pass without having run.
  for (size_t t = 0;; ++t) {
    if (t >= layer->system().typeCount()) break;
    for (const auto& img : layer->system().typeImages(t)) EXPECT_TRUE(endsWith(img->path(), "par14.png")) << img->path();
    types += layer->system().typeImages(t).empty() ? 0 : 1;
  }
  EXPECT_GT(types, 0);
  // Taking a screenshot draws the scene, so the batch count read next comes from a real drawing.
  screen();
  EXPECT_GT(layer->lastBatchCount(), 0) << "the layer draws";
}

TEST_F(RoundTripTest, CanvasSkinsAndAlbumBackgroundDressThePicture) {
  // Skins from the texture canvas.
  applySlot(PanelId::Texture, 15);
  f.wait(700);
  ASSERT_EQ(scenes().overlayName(), "assets.shared.pages.textureedit");
  script("tapon bg_canvas\nwait 900\n");
  ASSERT_EQ(scenes().overlayName(), "assets.shared.pages.texturecanvas");
  auto* canvas = dynamic_cast<editors::TextureCanvas*>(scenes().find("assets.shared.pages.texturecanvas"));
  ASSERT_NE(canvas, nullptr);
  chooseBrush(canvas->view(), *canvas->board(), 1);
  // Ten strokes from y 200 to 560 spread paint over the canvas from which the seven skins are
  // made.
  for (double y = 200; y <= 560; y += 40) stroke({340, y}, {690, y});
  screen();
  tapNode(*canvas->view().findDeep("ok_btn"));
  // The save is spread over several steps, so the alert can be expected only after this longer
  // wait.
  f.wait(1200);  // the four save steps
  acceptSaved("Skins Saved");
  EXPECT_TRUE(app().db().slot("txtre", 15)->filled);
  // One save writes seven files, image15_1.png to image15_7.png, one for each puzzle piece.
  for (int i = 1; i <= 7; ++i)
    EXPECT_TRUE(std::filesystem::exists(f.documents() / ("image15_" + std::to_string(i) + ".png"))) << i;
  applySlot(PanelId::Texture, 15);
  for (int i = 1; i <= 7; ++i) {
    // The cast also fails when the piece's picture is not an image at all, which would mean that
    // the skin was not applied.
    const auto* skin = dynamic_cast<const engine::display::Image*>(scene().pieceImg(i).get());
    ASSERT_NE(skin, nullptr) << i;
    EXPECT_TRUE(endsWith(skin->path(), "image15_" + std::to_string(i) + ".png")) << skin->path();
    // The piece itself is hidden once its skin stands in for it.
    EXPECT_FALSE(scene().piece(i)->isVisible());
  }

  // A background from the album.
  std::vector<engine::platform::LibraryPhoto> photos;
  // Three photos fill the album, though only the first is picked. They are alike, so the colour
  // check at the end does not depend on their order in the picker.
  for (int i = 0; i < 3; ++i) {
    const auto file = f.tempDir() / "pictures" / ("p" + std::to_string(i) + ".png");
    std::filesystem::create_directories(file.parent_path());
    engine::core::ImageData img{640, 480, std::vector<std::uint8_t>(640 * 480 * 4, 255)};
    // Only the three colour bytes are set; alpha keeps the 255 that the buffer was filled with.
    for (size_t k = 0; k < img.rgba.size(); k += 4) {
      img.rgba[k] = 30;
      img.rgba[k + 1] = 200;
      img.rgba[k + 2] = 60;  // green
    }
    engine::store::saveImage(file, img, engine::store::imageFormatFor(file));
    photos.push_back({file, {}, 1});
  }
  // The album is filled before the editor opens its picker, so the photos are there when it lists
  // them.
  f.library->setPhotos(photos);
  applySlot(PanelId::Bg, 16);
  f.wait(700);
  ASSERT_EQ(scenes().overlayName(), "assets.shared.pages.bgedit");
  script("tapon bg_media\nwait 50\n");
  auto* edit = dynamic_cast<editors::BgEdit*>(scenes().find("assets.shared.pages.bgedit"));
  ASSERT_NE(edit, nullptr);
  auto* picker = edit->source().picker();
  ASSERT_NE(picker, nullptr);
  // Thumbnails arrive from background work, so the tile is tapped only once its picture is shown.
  ASSERT_TRUE(waitFor([&] { return picker->thumbnailShown(0); }));
  const auto tile = picker->tileCentre(0);
  f.tap(tile.x, tile.y);
  // The chosen photo is loaded in the background too. Saving before it arrives would leave no
  // picture to store.
  ASSERT_TRUE(waitFor([&] { return edit->photo() != nullptr; }));
  f.wait(300);
  screen();
  script("tapon ok_btn\nwait 50\n");
  acceptSaved("Background Image Saved");
  EXPECT_TRUE(app().db().slot("bg", 16)->filled);
  ASSERT_TRUE(std::filesystem::exists(f.documents() / "bg16.png"));
  applySlot(PanelId::Bg, 16);
  magic().closeOpenPanel();
  f.wait(300);
  ASSERT_NE(scene().BackGroundImage().get(), nullptr);
  EXPECT_TRUE(endsWith(scene().BackGroundImage()->path(), "bg16.png")) << scene().BackGroundImage()->path();
  // The corner is 60 by 60 pixels, 3600 in all, and more than 1000 must be green. The limits are
  // loose around the photo's 30, 200, 60 to allow for scaling and blending.
  const auto shot = screen();
  // The child's green photo shows round the dressed picture (top left corner).
  EXPECT_GT(countPixels(shot, 0, 0, 60, 60, [](const std::uint8_t* p) { return p[1] > 150 && p[0] < 90 && p[2] < 110; }),
            1000);
}

}  // namespace
