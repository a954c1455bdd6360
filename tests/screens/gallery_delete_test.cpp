// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/screens/screens_fixture.h"

using screens_test::ScreensFixture;

namespace {

using screens_test::openGallery;

// Opens the delete question by tapping the photo twice. The 200 ms wait outlasts the 150 ms in
// which the gallery counts taps; without it the panel would not be showing yet. A failed ASSERT
// ends only this helper, not the calling test.
void askToDelete(ScreensFixture& s, int id) {
  s.tapPhoto(id, 2);
  s.f().wait(200);
  ASSERT_TRUE(s.app().deletePanel().isShowing());
}

// Reads the gallery list from the record on disk, not from memory, to show what has really been
// saved. A file that cannot be opened gives a null value, which then fails the caller's is_array()
// check; malformed JSON throws.
nlohmann::json savedGallery(ScreensFixture& s) {
  std::ifstream in(s.app().document("Vozavovu.json"));
  if (!in) return nullptr;
  return nlohmann::json::parse(in)["db"]["gallery"];
}

}  // namespace

TEST(GalleryDelete, YesRemovesTheFileTheEntryAndRecomputesThePages) {
  ScreensFixture s;
  // One more than the 12 photos of a page, so a single deletion takes the gallery from two pages
  // to one.
  s.addPhotos(13);
  openGallery(s);
  askToDelete(s, 5);
  s.f().tapOn("yes");
  EXPECT_FALSE(s.app().deletePanel().isShowing());
  EXPECT_FALSE(std::filesystem::exists(s.app().document("Tangram_5.png")));
  const auto& gallery = s.app().db().gallery;
  ASSERT_EQ(gallery.size(), 12u);
  for (const auto& e : gallery) EXPECT_NE(e.file, "Tangram_5.png");
  auto& g = s.ui().gallery();
  ASSERT_EQ(g.screenshots().size(), 12u);
  EXPECT_EQ(g.screenshots()[4].src, "Tangram_6.png");  // moved up into the free place
  // Ids are positions counted from 1 and are given out anew after a deletion: index 4 has id 5
  // whatever file it now holds.
  EXPECT_EQ(g.screenshots()[4].id, 5);
  EXPECT_EQ(g.screenshots()[11].group->alpha(), 1);     // the 13th now lies on page 1
  EXPECT_EQ(g.totGrp(), 1);
  // One page of 627 points plus 200, so 827; with the two pages before the deletion it was 1454.
  EXPECT_DOUBLE_EQ(g.scroll()->scrollHeight(), 627 + 200);
  // The names follow the new ids, so these are the tiles now in places 5 and 6. Their 250 points
  // of distance show that the remaining tiles were laid out again without a gap.
  const auto p5 = s.f().find("photo5")->localToContent({0, 0});
  const auto p6 = s.f().find("photo6")->localToContent({0, 0});
  EXPECT_NEAR(p6.x - p5.x, 250, 1e-6);
  // Saved at once (a crash right after must not bring the photo back).
  const auto saved = savedGallery(s);
  ASSERT_TRUE(saved.is_array());
  EXPECT_EQ(saved.size(), 12u);
}

TEST(GalleryDelete, NoKeepsEverything) {
  ScreensFixture s;
  s.addPhotos(3);
  openGallery(s);
  askToDelete(s, 2);
  s.f().tapOn("no");
  EXPECT_FALSE(s.app().deletePanel().isShowing());
  EXPECT_TRUE(std::filesystem::exists(s.app().document("Tangram_2.png")));
  EXPECT_EQ(s.app().db().gallery.size(), 3u);
  EXPECT_EQ(s.ui().gallery().screenshots().size(), 3u);
  // The screen answers taps again.
  s.tapPhoto(1);
  s.f().wait(600);
  EXPECT_EQ(s.viewer->creates, 1);
}

TEST(GalleryDelete, ThePanelBlocksTheScreenUnderIt) {
  ScreensFixture s;
  s.addPhotos(6);
  openGallery(s);
  askToDelete(s, 5);  // second row: the panel stays clear of the arrows and of photo 3
  s.f().tapCovered("nextbtn");
  EXPECT_EQ(s.ui().curindex(), 1);
  ASSERT_NE(s.f().find("photo3"), nullptr);
  s.tapPhoto(3);
  // Outlasts both the tap decision and the viewer's slide-up, so a tap that got through the panel
  // would have had its effect by now.
  s.f().wait(600);
  EXPECT_EQ(s.ui().curindex(), 1);
  EXPECT_EQ(s.viewer->creates, 0);
  EXPECT_TRUE(s.app().deletePanel().isShowing());
}

TEST(GalleryDelete, DeletingTheOnlyPhotoOfTheLastPageKeepsThePageNumber) {
  ScreensFixture s;
  s.addPhotos(13);
  openGallery(s);
  auto& f = s.f();
  f.down(500, 600);
  // Drags 20 steps of 20 points, from y 600 to y 200, which is far enough to bring up page 2,
  // where photo 13 lies alone.
  for (int i = 1; i <= 20; ++i) {
    f.wait(40);
    f.move(500, 600 - 20.0 * i);
  }
  f.wait(200);
  f.up(500, 200);
  f.wait(600);
  ASSERT_EQ(s.ui().gallery().gslide(), 2);
  askToDelete(s, 13);
  f.tapOn("yes");
  auto& g = s.ui().gallery();
  EXPECT_EQ(g.totGrp(), 1);
  EXPECT_EQ(g.gslide(), 2);
  // The page number stays 2 while only page 1 is left, so none of the 12 remaining tiles belongs
  // to the current page and all of them are dimmed.
  for (const auto& t : g.screenshots()) EXPECT_EQ(t.group->alpha(), 0.5);
}

TEST(GalleryDelete, DeletingTheLastPhotoLeavesAnEmptyPanel) {
  ScreensFixture s;
  s.addPhotos(1);
  openGallery(s);
  askToDelete(s, 1);
  s.f().tapOn("yes");
  EXPECT_TRUE(s.ui().gallery().screenshots().empty());
  EXPECT_EQ(s.ui().gallery().totGrp(), 0);
  EXPECT_EQ(s.f().find("defaultss"), nullptr);  // until the screen is built again
  EXPECT_TRUE(s.app().db().gallery.empty());
}

TEST(GalleryDelete, APhotoWhoseEntryIsGoneStillLeavesTheScreenAndTheDisk) {
  ScreensFixture s;
  s.addPhotos(2);
  openGallery(s);
  askToDelete(s, 2);
  // Drops the entry of photo 2 while the question is open. The size of 1 checked at the end shows
  // that the entry of photo 1 is not removed in its place.
  s.app().db().gallery.pop_back();  // the entry went meanwhile
  s.f().tapOn("yes");
  EXPECT_EQ(s.ui().gallery().screenshots().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(s.app().document("Tangram_2.png")));
  EXPECT_EQ(s.app().db().gallery.size(), 1u);
}

TEST(GalleryDelete, APhotoWhoseFileIsMissingCanBeDeleted) {
  ScreensFixture s;
  s.addPhotos(3);
  // Removed before the gallery opens; the photo still gets a tile, because tiles are made from the
  // record's entries.
  std::filesystem::remove(s.app().document("Tangram_2.png"));
  openGallery(s);
  ASSERT_EQ(s.ui().gallery().screenshots().size(), 3u);
  askToDelete(s, 2);
  s.f().tapOn("yes");
  const auto& gallery = s.app().db().gallery;
  ASSERT_EQ(gallery.size(), 2u);
  EXPECT_EQ(gallery[1].file, "Tangram_3.png");
  ASSERT_EQ(s.ui().gallery().screenshots().size(), 2u);
  EXPECT_EQ(s.ui().gallery().screenshots()[1].src, "Tangram_3.png");
  EXPECT_EQ(s.ui().gallery().screenshots()[1].id, 2);
  // A file that is already gone counts as deleted, so no failure may be logged for it.
  for (const auto& line : s.f().log.lines()) EXPECT_EQ(line.find("not deleted"), std::string::npos) << line;
}

TEST(GalleryDelete, LeavingWithTheQuestionOpenTakesThePanelAway) {
  ScreensFixture s;
  s.addPhotos(2);
  openGallery(s);
  askToDelete(s, 1);
  s.app().engine().scenes().gotoScene("assets.shared.pages.menu");
  // The change of scene takes effect in the frames after the call, and the panel is taken away
  // with it.
  s.f().frames(2);
  EXPECT_FALSE(s.app().deletePanel().isShowing());
  EXPECT_EQ(s.app().db().gallery.size(), 2u);
  // Our handlers are gone: a yes now deletes nothing.
  EXPECT_FALSE(s.app().deletePanel().yes()->hasTapListeners());
}
