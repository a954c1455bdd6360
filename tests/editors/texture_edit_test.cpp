// SPDX-License-Identifier: MIT
// The texture editor: its three choices, cancel, and a photo from the picker cut into
// seven skins by windows the child drags.
#include "editors/texture_edit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editors/texture_canvas.h"
#include "engine/platform/outside_image.h"
#include "tests/editors/editor_fixture.h"
#include "tests/engine/store/scratch_dir.h"

namespace {

constexpr const char* kEdit = "assets.shared.pages.textureedit";

class TextureEditTest : public ::testing::Test, public editors_testing::EditorFixture {
 protected:
  void SetUp() override {
    app()._gbl.TextureId = 13;
    scene().showpage("texture");
    f.wait(700);
  }
  editors::TextureEdit& edit() { return overlay<editors::TextureEdit>(kEdit); }
  /// Eight pictures in the library, newest first; the newest is red with a white middle.
  void fillLibrary() {
    std::vector<engine::platform::LibraryPhoto> photos;
    for (int i = 0; i < 8; ++i) {
      const std::array<std::uint8_t, 3> rgb = {static_cast<std::uint8_t>(i == 0 ? 230 : 40), 40,
                                               static_cast<std::uint8_t>(i == 0 ? 40 : 200)};
      const auto file = picture(f.tempDir() / "pictures" / ("p" + std::to_string(i) + ".jpg"), 640, 480, rgb);
      photos.push_back({file, {}, 1});
    }
    f.library->setPhotos(photos);
  }
};

TEST_F(TextureEditTest, CanvasChoiceHandsOverToTheTextureCanvas) {
  EXPECT_TRUE(app()._gbl.isTexture);
  f.tapOn("bg_canvas");
  f.wait(500);
  EXPECT_EQ(scenes().find(kEdit), nullptr);
  EXPECT_NE(scenes().find("assets.shared.pages.texturecanvas"), nullptr);
  EXPECT_FALSE(app()._gbl.isTexture);
}

TEST_F(TextureEditTest, WithoutACameraTheCameraChoiceDoesNothingAndCancelWritesNothing) {
  f.tapOn("bg_shoot");
  f.wait(100);
  EXPECT_FALSE(edit().source().showing());
  EXPECT_EQ(f.alerts->openCount(), 0);
  f.library->setAvailable(false);
  f.tapOn("bg_media");
  f.wait(100);
  EXPECT_FALSE(edit().source().showing()) << "no library: nothing happens";
  f.tapOn("bg_cancel");
  f.wait(700);
  EXPECT_EQ(scenes().find(kEdit), nullptr);
  EXPECT_TRUE(documentFiles().empty());
  EXPECT_FALSE(app().db().slot("txtre", 13)->filled);
  EXPECT_FALSE(f.log.contains("Magic panel txtre slot 13 saved"));
  EXPECT_FALSE(app()._gbl.isTexture);
}

TEST_F(TextureEditTest, PickedPhotoWindowsSaveSevenSkins) {
  fillLibrary();
  script("tapon bg_media\nwait 50\n");
  auto* picker = edit().source().picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->pageCount(), 2);
  ASSERT_TRUE(waitFor([&] {
    for (int i = 0; i < 6; ++i)
      if (!picker->thumbnailShown(i)) return false;
    return true;
  }));
  script("drag 800 400 200 400 200\nwait 400\n");
  EXPECT_EQ(picker->page(), 1) << "a swipe turns the page";
  script("drag 200 400 800 400 200\nwait 400\n");
  ASSERT_EQ(picker->page(), 0);
  const auto tile = picker->tileCentre(0);
  f.tap(tile.x, tile.y);
  ASSERT_TRUE(waitFor([&] { return edit().hasPhoto(); }));
  f.wait(1100);
  ASSERT_EQ(edit().windows().size(), 7u);
  // Window 4 (a big triangle) pulled far off the picture snaps back inside on OK.
  auto& w4 = *edit().windows()[3];
  script("drag 312 284 20 300 300\nwait 50\n");
  EXPECT_LT(w4.maskX(), -400);
  script("tapon ok_btn\nwait 1100\n");
  EXPECT_NEAR(w4.maskX(), -(w4.width() / 2 - 0.725 * 282), 1e-6);
  ASSERT_NE(f.alerts->top(), nullptr);
  EXPECT_EQ(f.alerts->top()->title, "Skins Saved");
  EXPECT_TRUE(app().db().slot("txtre", 13)->filled);
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(documentFiles().count(editors::skinFile(13, i))) << i;
  EXPECT_TRUE(documentFiles().count("texture13.png"));
  // The parallelogram's window stayed on the photo's red top: its skin is red inside.
  auto skin7 = engine::platform::loadOutsideImage(f.documents() / editors::skinFile(13, 7), 0, f.log);
  ASSERT_TRUE(skin7);
  const std::uint8_t* c = &skin7->rgba[(static_cast<size_t>(skin7->height / 2) * skin7->width + skin7->width / 2) * 4];
  EXPECT_GT(c[0], 180);
  EXPECT_LT(c[2], 90);
  EXPECT_EQ(c[3], 255);
  EXPECT_EQ(skin7->rgba[3], 0) << "the corner outside the parallelogram is transparent";
  f.alerts->press("OK");
  f.wait(700);
  EXPECT_EQ(scenes().find(kEdit), nullptr);
  EXPECT_TRUE(f.log.contains("Magic panel txtre slot 13 saved"));
}

TEST_F(TextureEditTest, RedoDiscardsTheWindowsAndTheClampKeepsPiecesOnThePicture) {
  fillLibrary();
  script("tapon bg_media\nwait 50\n");
  auto* picker = edit().source().picker();
  ASSERT_NE(picker, nullptr);
  picker->pick(1);
  ASSERT_TRUE(waitFor([&] { return edit().hasPhoto(); }));
  f.wait(1100);
  ASSERT_EQ(edit().windows().size(), 7u);
  script("tapon redo_btn\nwait 50\n");
  EXPECT_FALSE(edit().hasPhoto());
  EXPECT_TRUE(edit().windows().empty());
  // The clamp as a table: width 1024, height 768.
  struct Case {
    int window;
    engine::core::Vec2 in, out;
  };
  const Case cases[] = {
      {0, {0, 0}, {0, 0}},
      {0, {600, -600}, {512 - 0.725 * 142, -(384 - 0.725 * 72)}},
      {3, {-999, 999}, {-(512 - 0.725 * 282), 384 - 0.725 * 142}},
      {6, {100, -250}, {100, -250}},
  };
  for (const Case& c : cases) {
    const auto got = editors::TextureEdit::clampOffset(c.window, c.in, 1024, 768);
    EXPECT_NEAR(got.x, c.out.x, 1e-9);
    EXPECT_NEAR(got.y, c.out.y, 1e-9);
  }
}

}  // namespace

namespace {

/// Stripes, a gradient and fine checks: any shift or blur of the picture shows.
engine::core::ImageData detailed(int w, int h) {
  engine::core::ImageData img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>((x / 9 + y / 9) % 2 ? 230 : 30);
      p[2] = static_cast<std::uint8_t>(y * 255 / h);
      p[3] = 255;
    }
  return img;
}

class TextureWindowsLookTest : public ::testing::Test, public editors_testing::EditorFixture {
 protected:
  TextureWindowsLookTest() : EditorFixture(1366, 768) {}
  struct Session {
    std::vector<engine::core::ImageData> frames;  // the screen after each drag
    std::vector<std::string> skins;               // the skin files' bytes
  };
  /// Takes a photo, drags three windows about and saves, the windows drawn from the
  /// screen pictures or from the full-size photo and mask art.
  Session session(bool screenPictures) {
    Session out;
    app()._gbl.TextureId = 13;
    scene().showpage("texture");
    f.wait(700);
    auto& e = overlay<editors::TextureEdit>(kEdit);
    e.setScreenPictures(screenPictures);
    f.camera->setAvailable(true);
    f.camera->setFrame(detailed(1280, 720));
    f.tapOn("bg_shoot");
    f.wait(100);
    f.tapOn("cameraShutter");
    if (!waitFor([&] { return e.windows().size() == 7; })) return out;
    // The opaque photo hides what is under it; with the screen pictures it is shown as captured.
    EXPECT_FALSE(scene().view().isVisible());
    EXPECT_EQ(e.view().findDeep("photoUnder") != nullptr, screenPictures);
    // Window 4 across the picture's edge, window 1 over window 2, window 7 a little way.
    for (const char* drag : {"drag 312 284 80 500 12", "drag 412 464 600 470 9", "drag 512 134 530 170 5"}) {
      script(std::string(drag) + "\nwait 50\n");
      engine::core::ImageData frame;
      f.engine().renderNow();  // test apps draw no frames of their own
      f.engine().renderer().readLastFrame(frame);
      out.frames.push_back(std::move(frame));
    }
    script("tapon ok_btn\nwait 1100\n");
    for (int i = 1; i <= 7; ++i) out.skins.push_back(engine::testing::readText(f.documents() / editors::skinFile(13, i)));
    f.alerts->press("OK");
    f.wait(700);
    EXPECT_TRUE(scene().view().isVisible()) << "the puzzle is shown again when the editor closes";
    return out;
  }
};

// Drawing the windows from the pictures made for the screen changes how fast a drag is
// drawn, not what it looks like, nor the skins saved from it.
TEST_F(TextureWindowsLookTest, ScreenPicturesLookAlikeAndSaveTheSameSkins) {
  const Session full = session(false), screen = session(true);
  ASSERT_EQ(full.frames.size(), 3u);
  ASSERT_EQ(screen.frames.size(), 3u);
  for (size_t k = 0; k < full.frames.size(); ++k) {
    const auto& a = full.frames[k].rgba;
    const auto& b = screen.frames[k].rgba;
    ASSERT_EQ(a.size(), b.size());
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const int d = std::abs(int(a[i]) - int(b[i]));
      worst = std::max(worst, d);
      off += d > 2;
    }
    // Windows on whole pixels show the very pixels the full-size drawing makes; allow for
    // rounding at antialiased rims only (a misplaced window or mask differs by far more).
    EXPECT_LT(off, a.size() / 10000) << "frame " << k << ", worst " << worst;
  }
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(full.skins[static_cast<size_t>(i)].empty());
    EXPECT_TRUE(full.skins[static_cast<size_t>(i)] == screen.skins[static_cast<size_t>(i)]) << "skin " << i + 1;
  }
}

}  // namespace
