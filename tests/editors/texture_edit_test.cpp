// SPDX-License-Identifier: MIT
// The texture editor: its three choices, cancel, and a photo from the picker cut into
// seven skins by windows the child drags.
#include "editors/texture_edit.h"

#include <gtest/gtest.h>

#include "editors/texture_canvas.h"
#include "engine/platform/outside_image.h"
#include "tests/editors/editor_fixture.h"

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
