// SPDX-License-Identifier: MIT
// The background editor: no camera, cancel, and a camera photo arranged with two fingers
// under the puzzle preview and saved without it.
#include "editors/bg_edit.h"
#include "editors/editor_kit.h"

#include <gtest/gtest.h>

#include "engine/platform/outside_image.h"
#include "tests/editors/editor_fixture.h"

namespace {

// Works the background editor as a child would, with taps and scripted fingers on the running app,
// and checks the alerts, the slot and the saved picture. Each test begins with the editor open on
// slot 14 and, where it needs a camera, calls cameraShows before tapping bg_shoot. The path to a
// saved background is shoot, shutter, arrange, ok; the picture is on disk when the alert appears,
// but the editor closes only after the alert is answered. Waits between the steps give the app
// time to react and let pages finish sliding.
constexpr const char* kEdit = "assets.shared.pages.bgedit";

class BgEditTest : public ::testing::Test, public editors_testing::EditorFixture {
 protected:
  // The slot is chosen before the page opens. Slot 14 is one of the document slots that are empty
  // in a new record, so a filled one later comes from the test.
  void SetUp() override {
    app()._gbl.BgId = 14;
    scene().showpage("bg");
    f.wait(700);
  }
  // Looks the editor up anew on every call and needs it to be open. Once it may have closed, tests
  // ask scenes().find instead, which returns null.
  editors::BgEdit& edit() { return overlay<editors::BgEdit>(kEdit); }
};

TEST_F(BgEditTest, WithoutACameraTheChildIsToldAndStaysInTheChooser) {
  // No picture was handed to the camera in this test, so the tap has to end in the alert.
  f.tapOn("bg_shoot");
  f.wait(50);
  // An assertion and not an expectation, because the lines below read through this pointer.
  ASSERT_NE(f.alerts->top(), nullptr);
  EXPECT_EQ(f.alerts->top()->title, "Cannot Use Camera");
  EXPECT_EQ(f.alerts->top()->message, "We could not locate a camera on this device. Sorry!");
  EXPECT_EQ(f.alerts->top()->buttons, std::vector<std::string>{"ok"});
  f.alerts->press("ok");
  EXPECT_EQ(edit().photo(), nullptr);
  EXPECT_FALSE(edit().source().showing());
}

TEST_F(BgEditTest, CancelFromTheChooserAppliesNothing) {
  f.tapOn("bg_cancel");
  f.wait(700);
  EXPECT_EQ(scenes().find(kEdit), nullptr);
  EXPECT_TRUE(documentFiles().empty());
  EXPECT_FALSE(app().db().slot("bg", 14)->filled);
  // This log line goes with a successful save, as the later tests show, so it must be absent after
  // a cancel.
  EXPECT_FALSE(f.log.contains("Magic panel bg slot 14 saved"));
}

TEST_F(BgEditTest, CameraPhotoArrangedWithTwoFingersIsSavedWithoutThePreview) {
  cameraShows(640, 480, {20, 170, 40});
  // The solved puzzle's preview: an orange picture, a colour no backdrop has.
  picture(app().temp("image_thumb.png"), 256, 192, {255, 128, 0});
  script("tapon bg_shoot\nwait 50\ntapon cameraShutter\nwait 50\n");
  ASSERT_NE(edit().photo(), nullptr);
  ASSERT_NE(edit().preview(), nullptr);
  EXPECT_DOUBLE_EQ(edit().photo()->yScale(), 1.1);
  EXPECT_FALSE(f.camera->running()) << "the camera stops once the photo is taken";
  const double x0 = edit().photo()->x();
  // One finger moves; then two fingers closing in halve the size without a jump.
  script("down 1 400 384\nmove 1 450 384\nwait 20\nup 1 450 384\nwait 20\n");
  // The finger went from 400 to 450, and the photo has to follow by the same 50.
  EXPECT_NEAR(edit().photo()->x(), x0 + 50, 1e-6);
  // The fingers start 300 apart (362 to 662) and end 150 apart (437 to 587), which halves the
  // scale. Their midpoint is 512 both times, so the photo has no reason to move sideways.
  script(
      "down 1 362 384\ndown 2 662 384\nwait 20\nmove 1 437 384\nmove 2 587 384\nwait 20\n"
      "up 1 437 384\nup 2 587 384\nwait 20\n");
  EXPECT_NEAR(edit().photo()->xScale(), 0.5, 0.01);
  script("tapon ok_btn\nwait 50\n");
  ASSERT_NE(f.alerts->top(), nullptr);
  EXPECT_EQ(f.alerts->top()->title, "Background Image Saved");
  EXPECT_EQ(f.alerts->top()->message, "To show your background image, tap on the icon once. Double tap to delete.");
  EXPECT_TRUE(app().db().slot("bg", 14)->filled);
  auto saved = engine::platform::loadOutsideImage(f.documents() / "bg14.png", 0, f.log);
  ASSERT_TRUE(saved);
  // Unturned, the very capture of the photo group it always was.
  auto* group = edit().view().findDeep("photoGroup");
  ASSERT_NE(group, nullptr);
  // The pixels are compared inside EXPECT_TRUE, so a mismatch does not print both pictures into
  // the report.
  EXPECT_TRUE(saved->rgba == editors::captureNode(app(), *group, f.engine().stage().visible(), 1.5).rgba);
  const auto bd = edit().backdrop();
  // At half size the photo no longer reaches the corner, so the first pixel shows the backdrop.
  // Its colour parts run from 0 to 1 and are scaled to bytes for the comparison.
  const std::uint8_t* corner = &saved->rgba[0];
  EXPECT_EQ(corner[0], bd.r * 255);
  EXPECT_EQ(corner[1], bd.g * 255);
  EXPECT_EQ(corner[2], bd.b * 255);
  int orange = 0;
  // Four bytes make one pixel. The limits leave room around the preview's 255, 128, 0, so that
  // slightly blended orange is found too.
  for (size_t i = 0; i < saved->rgba.size(); i += 4)
    if (saved->rgba[i] > 200 && saved->rgba[i + 1] > 90 && saved->rgba[i + 1] < 170 && saved->rgba[i + 2] < 60) ++orange;
  EXPECT_EQ(orange, 0) << "the preview is not in the background";
  f.alerts->press("OK");
  f.wait(700);
  EXPECT_EQ(scenes().find(kEdit), nullptr);
  EXPECT_TRUE(f.log.contains("Magic panel bg slot 14 saved"));
}

TEST_F(BgEditTest, OnlyWhatShowsIsDrawnAndTheSavedPictureIsTheWholePhotoGroup) {
  cameraShows(640, 480, {20, 170, 40});
  script("tapon bg_shoot\nwait 50\ntapon cameraShutter\nwait 50\n");
  ASSERT_NE(edit().photo(), nullptr);
  auto* backdrop = edit().view().findDeep("BGP");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FALSE(scene().view().isVisible()) << "the puzzle lies under the opaque backdrop";
  EXPECT_TRUE(backdrop->isVisible()) << "the photo's sides meet the screen's edges";
  // Spread to one and a half times, then turned a little: the photo covers the screen.
  script(
      "down 1 362 384\ndown 2 662 384\nwait 20\nmove 1 287 384\nmove 2 737 384\nwait 20\n"
      "move 1 287 360\nmove 2 737 408\nwait 20\nup 1 287 360\nup 2 737 408\nwait 20\n");
  // The fingers spread from 300 to 450 apart, one and a half times; 1.4 leaves a margin for the
  // turn that follows.
  EXPECT_GT(edit().photo()->xScale(), 1.4);
  // One finger went up by 24 and the other down by 24, so the line between them tilts by 48 over a
  // width of 450, about six degrees.
  EXPECT_NE(edit().photo()->rotation(), 0);
  EXPECT_FALSE(backdrop->isVisible()) << "covered: no need to draw it";
  script("tapon ok_btn\nwait 50\n");
  ASSERT_NE(f.alerts->top(), nullptr);
  // The saved picture is the photo group as it is, backdrop included, and nothing else;
  // turned, it is drawn by the CPU canvas (the software renderer crashed on it).
  auto* group = edit().view().findDeep("photoGroup");
  ASSERT_NE(group, nullptr);
  // Captured while the editor is still open and the photo group still has the arrangement that was
  // saved.
  const auto expected = editors::captureNodeSmooth(app(), *group, f.engine().stage().visible(), 1.5);
  // The camera's picture is 20, 170, 40, so much green and little red in the first pixel means
  // that the photo lies there and not the backdrop.
  EXPECT_GT(expected.rgba[1], 120) << "the zoomed green photo covers the corner";
  EXPECT_LT(expected.rgba[0], 90);
  auto saved = engine::platform::loadOutsideImage(f.documents() / "bg14.png", 0, f.log);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, expected.width);
  EXPECT_TRUE(saved->rgba == expected.rgba);
  f.alerts->press("OK");
  f.wait(700);
  EXPECT_TRUE(scene().view().isVisible()) << "the puzzle shows again as the editor slides away";
}

TEST_F(BgEditTest, RedoGoesBackToTheChooserAndANewPhotoReplacesTheOld) {
  // The first photo is red and the later ones blue, and redo throws the red one away before the
  // camera is used again.
  cameraShows(320, 240, {200, 30, 30});
  script("tapon bg_shoot\nwait 50\ntapon cameraShutter\nwait 50\ntapon redo_btn\nwait 50\n");
  EXPECT_EQ(edit().photo(), nullptr);
  f.camera->setFrame({});
  cameraShows(320, 240, {30, 30, 200});
  script("tapon bg_shoot\nwait 50\ntapon cameraCancel\nwait 50\n");
  EXPECT_EQ(edit().photo(), nullptr) << "cancelling the camera changes nothing";
  cameraShows(320, 240, {30, 30, 200});
  script("tapon bg_shoot\nwait 50\ntapon cameraShutter\nwait 50\n");
  ASSERT_NE(edit().photo(), nullptr);
  // A photo left over from the first shot could be found under this name instead, so the lookup
  // has to return the current one.
  EXPECT_EQ(edit().view().findDeep("Capture"), edit().photo()) << "one photo on screen";
}

}  // namespace
