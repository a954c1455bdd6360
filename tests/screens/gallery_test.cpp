// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "screens/photo_thumbs.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/picture_bytes.h"

using screens_test::ScreensFixture;

namespace {

using screens_test::kLevels;
using screens_test::openGallery;

// Counts the tiles at full alpha. Tiles of the pages that are not current stand at 0.5, so the
// result is the number of photos on the lit page.
int litTiles(ScreensFixture& s) {
  int n = 0;
  for (const auto& t : s.ui().gallery().screenshots()) n += t.group->alpha() >= 1;
  return n;
}

}  // namespace

TEST(Gallery, PagesForGallerySizes) {
  // A gallery size with its expected page count and lit tiles. A page holds 12 photos and the
  // count is rounded up: 13 photos need 2 pages, and 500 / 12 = 41.7 gives 42. On opening, page 1
  // is lit, so at most 12 tiles are.
  struct Case {
    int photos;
    int totGrp;
    int lit;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{12, 1, 12}, Case{13, 2, 12}, Case{500, 42, 12}}) {
    ScreensFixture s;
    s.addPhotos(c.photos);
    openGallery(s);
    auto& g = s.ui().gallery();
    EXPECT_EQ(g.totGrp(), c.totGrp) << c.photos;
    // The current page is 1 even for an empty gallery, whose page count is 0.
    EXPECT_EQ(g.gslide(), 1) << c.photos;
    EXPECT_EQ(static_cast<int>(g.screenshots().size()), c.photos);
    EXPECT_EQ(litTiles(s), c.lit) << c.photos;
    const bool empty = c.photos == 0;
    EXPECT_EQ(s.f().find("defaultss") != nullptr, empty) << c.photos;
    // With no photos there is nothing to scroll: the placeholder shows and the scroll view is
    // locked.
    EXPECT_EQ(g.scroll()->isLocked(), empty) << c.photos;
    if (!empty) {
      // 627 points a page plus 200 at the end: 42 pages give 42 * 627 + 200 = 26534.
      EXPECT_DOUBLE_EQ(g.scroll()->scrollHeight(), c.totGrp * 627.0 + 200) << c.photos;
    }
  }
}

TEST(Gallery, ADragSettlesOnAPageAndDimsTheOthers) {
  ScreensFixture s;
  s.addPhotos(13);
  openGallery(s);
  auto& f = s.f();
  auto& g = s.ui().gallery();
  f.down(500, 600);
  // Moves the finger up 400 points in 800 ms. That much of a 627 point page lights page 2 before
  // the finger lifts; the 250 points dragged in PhotosOfADimmedPageIgnoreTaps do not.
  for (int i = 1; i <= 20; ++i) {
    f.wait(40);
    f.move(500, 600 - 20.0 * i);
  }
  EXPECT_EQ(g.screenshots()[12].group->alpha(), 1);  // page 2 lit during the drag
  EXPECT_EQ(g.screenshots()[0].group->alpha(), 0.5);
  EXPECT_LT(g.titleBar()->y(), -344);  // the bars left
  f.wait(200);
  f.up(500, 200);
  f.wait(600);
  EXPECT_EQ(g.gslide(), 2);
  // Page n rests at -627 * (n - 1) + 5, so page 2 settles at -622.
  EXPECT_NEAR(g.scroll()->contentPosition().y, -622, 0.5);
  // The bars moved off during the drag and must return to exactly their resting places once the
  // photos settle.
  EXPECT_DOUBLE_EQ(g.titleBar()->y(), -344);
  EXPECT_DOUBLE_EQ(s.ui().homebtn()->y(), 40);
}

TEST(Gallery, OneTapOpensTheViewerTwoAskToDeleteThreeDoNothing) {
  // The taps on one photo with the outcome they should have. The third case matters because three
  // taps contain both one and two: the gallery has to wait for the count to be complete before it
  // acts.
  struct Case {
    int taps;
    bool viewer;
    bool panel;
  };
  for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
    ScreensFixture s;
    s.addPhotos(3, 4);
    openGallery(s);
    s.tapPhoto(2, c.taps);
    s.f().wait(200);  // past the 150 ms decision
    s.f().wait(400);  // the viewer's slide-up
    EXPECT_EQ(s.viewer->creates == 1, c.viewer) << c.taps;
    EXPECT_EQ(s.app().deletePanel().isShowing(), c.panel) << c.taps;
    if (c.viewer) {
      EXPECT_EQ(s.viewer->last.getString("src"), "Tangram_2.png");
      EXPECT_EQ(s.viewer->last.getNumber("id"), 2);
      // The frame number given to addPhotos travels from the record through the tile to the
      // viewer.
      EXPECT_EQ(s.viewer->last.getNumber("frame"), 4);
      EXPECT_EQ(s.app().engine().scenes().overlayName(), "assets.shared.pages.screenshot");
    }
    if (c.panel) {
      // A photo of the top row: 150 points below it (above would reach over the title bar).
      const auto tile = s.f().find("photo2")->localToContent({0, 0});
      // Both origins are converted to content coordinates, since the tile and the panel have
      // different parents and their own x and y could not be compared.
      const auto panel = s.app().deletePanel().grp()->localToContent({0, 0});
      EXPECT_NEAR(panel.x, tile.x, 1e-6);
      EXPECT_NEAR(panel.y, tile.y + 150, 1e-6);
    }
  }
}

TEST(Gallery, PhotosOfADimmedPageIgnoreTaps) {
  ScreensFixture s;
  s.addPhotos(13);
  openGallery(s);
  auto& f = s.f();
  // One finger holds the photos part way up (page 1 still lit), a second taps photo 13.
  f.down(500, 650);
  // Ten steps of 25 points, 250 in all: enough to bring photo 13 up where it can be tapped, too
  // little to light its page.
  for (int i = 1; i <= 10; ++i) {
    f.wait(30);
    f.move(500, 650 - 25.0 * i);
  }
  // If photo 13 were lit here, a tap on it would rightly open the viewer and the check below would
  // mean nothing.
  ASSERT_EQ(s.ui().gallery().screenshots()[12].group->alpha(), 0.5);
  // Read only after the drag, because the tiles have moved with the finger.
  const auto c = f.find("photo13")->localToContent({0, 0});
  // The last argument tells this second finger from the first, which is still down and holds the
  // photos in place.
  f.down(c.x, c.y, 1);
  f.wait(30);
  f.up(c.x, c.y, 1);
  f.wait(400);
  EXPECT_EQ(s.viewer->creates, 0);
  EXPECT_EQ(s.levels()->ui()->gallery().gslide(), 1);
  // Lifting the first finger lets the photos settle back on page 1. Photo 5 then opens the viewer,
  // which shows that the earlier tap failed because of the dimmed page and not because taps had
  // stopped working.
  f.up(500, 400);
  f.wait(600);
  s.tapPhoto(5);
  f.wait(400);
  EXPECT_EQ(s.viewer->creates, 1);
}

TEST(Gallery, AnEmptyGalleryExplainsItself) {
  ScreensFixture s;
  openGallery(s);
  s.f().tapOn("defaultss");
  const auto* top = s.f().alerts->top();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->title, "Gallery is Empty!");
  EXPECT_EQ(top->message,
            "You don't have any memories saved yet. Solve a puzzle, decorate, save and come back here again.");
  EXPECT_EQ(top->buttons, std::vector<std::string>{"OK"});
}

TEST(Gallery, MissingAndUnreadablePhotosGetACardTileAndTheRecordIsKept) {
  ScreensFixture s;
  s.addPhotos(3);
  // Put second in the list, so that a bad entry with good ones after it is covered. With the one
  // added at the end the record reads 1, 40, 2, 3, 41, and the bad tiles are at indexes 1 and 4.
  s.app().db().gallery.insert(s.app().db().gallery.begin() + 1, {"Tangram_40.png", 2});  // no file
  std::ofstream(s.app().document("Tangram_41.png")) << "not a picture at all";
  s.app().db().gallery.push_back({"Tangram_41.png", 0});
  const auto before = s.app().db().gallery;
  openGallery(s);
  auto& tiles = s.ui().gallery().screenshots();
  ASSERT_EQ(tiles.size(), 5u);
  // Tile ids are the record's positions; the missing photos show the card (and their frame).
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i].id, static_cast<int>(i) + 1);
    EXPECT_EQ(tiles[i].src, before[i].file);
    const bool missing = i == 1 || i == 4;
    EXPECT_EQ(static_cast<bool>(tiles[i].missingCard), missing) << i;
    // A tile has either a photo or the card, never both and never neither.
    EXPECT_EQ(tiles[i].photo.get() != nullptr, !missing) << i;
  }
  ASSERT_TRUE(tiles[1].frame);
  EXPECT_EQ(tiles[1].frameIndex, 2);
  EXPECT_EQ(s.ui().gallery().totGrp(), 1);
  // Opening the gallery must not drop or alter entries whose pictures are missing: the record has
  // to equal the copy taken before.
  EXPECT_EQ(s.app().db().gallery, before);
  EXPECT_TRUE(s.f().log.contains("Gallery photo missing or not a picture: Tangram_40.png"));
  // One tap opens the viewer on it, as on any photo.
  s.tapPhoto(2);
  s.f().wait(200);
  EXPECT_EQ(s.viewer->last.getString("src"), "Tangram_40.png");
}

TEST(Gallery, FramesChosenInTheViewerShowWhenItCloses) {
  ScreensFixture s;
  s.addPhotos(2);
  openGallery(s);
  // A reference to the gallery's own tiles, so the checks after the overlay closes see the updated
  // ones.
  auto& tiles = s.ui().gallery().screenshots();
  EXPECT_FALSE(tiles[0].frame);
  s.app().db().gallery[0].frame = 7;
  // Stands for the viewer closing: the tiles take their frame numbers from the record again, so
  // only the tile whose entry changed gets a frame.
  s.levels()->ssOverlayEnd();
  EXPECT_EQ(tiles[0].frameIndex, 7);
  ASSERT_TRUE(tiles[0].frame);
  EXPECT_EQ(tiles[0].frame->path().find("assets/shared/frame/medium/7"), tiles[0].frame->path().find("assets"));
  EXPECT_EQ(tiles[1].frameIndex, 0);
}

TEST(Gallery, OnlyPhotosNearTheViewAreLoaded) {
  ScreensFixture s;
  s.addPhotos(500);
  openGallery(s);
  s.f().wait(600);  // a thumbnail a frame is made for each photo the first time
  auto& wall = s.ui().gallery().wall();
  EXPECT_EQ(wall.shownPages(), (std::vector<int>{1, 2}));
  // The current page and its neighbours are loaded. Page 1 has a neighbour on one side only, so 2
  // * 12 = 24 photos.
  EXPECT_EQ(wall.loadedCount(), 24);
  // The resting place of page 20 by the same rule: -627 * 19 + 5 = -11908. With both neighbours
  // that makes 3 * 12 = 36 photos.
  s.ui().gallery().scroll()->scrollToPosition(0, -627 * 19 + 5, 0);
  s.f().wait(1000);
  EXPECT_EQ(wall.shownPages(), (std::vector<int>{19, 20, 21}));
  EXPECT_EQ(wall.loadedCount(), 36);
  EXPECT_EQ(wall.tiles()[0].photo.get(), nullptr);  // page 1 gave its photo back
  // Thumbnails were made once and are found again by the next visit.
  EXPECT_TRUE(std::filesystem::is_directory(s.f().documents() / "thumbs"));
}

TEST(Gallery, ThePointingHandShowsOnceThenParks) {
  ScreensFixture s;
  s.addPhotos(1);
  openGallery(s);
  auto& g = s.ui().gallery();
  // The record notes the hint as soon as the gallery opens, while the hand is still invisible, not
  // when its animation ends.
  EXPECT_TRUE(s.app().db().galleryhint);
  EXPECT_EQ(g.hand()->alpha(), 0);
  s.f().wait(2000 + 600);
  EXPECT_NEAR(g.hand()->alpha(), 1, 1e-9);
  s.f().wait(200 + 6 * 1000 + 600);
  EXPECT_EQ(g.hand()->alpha(), 0);
  // Another visit to the gallery panel shows no hint.
  s.f().tapOn("nextbtn");
  s.f().wait(400);
  s.f().tapOn("prevbtn");
  // As long as the wait after which the hand was fully visible the first time, so a second hint
  // would be seen here.
  s.f().wait(2600);
  EXPECT_EQ(g.hand()->alpha(), 0);
}

TEST(Gallery, LeavingStopsTheHandAndThePendingTap) {
  ScreensFixture s;
  s.addPhotos(2);
  openGallery(s);
  s.tapPhoto(1);
  // The tap waits in the timer stash until the taps are counted. Checking it first makes sure that
  // leaving the screen has something to cancel.
  EXPECT_TRUE(s.app()._gbl.timerStash.get("phototap").has_value());
  s.app().engine().scenes().gotoScene("assets.shared.pages.menu");
  s.f().frames(2);
  EXPECT_FALSE(s.app()._gbl.timerStash.get("phototap").has_value());
  EXPECT_FALSE(s.app()._gbl.timerStash.get("handTimer").has_value());
  // Runs past the 150 ms tap decision and the 2000 ms before the hand appears, so a timer that
  // outlived the screen would fire here.
  s.f().wait(3000);
  EXPECT_EQ(s.viewer->creates, 0);
}

TEST(Gallery, TheDeletePanelStaysOnScreenBelowTheTitleBarOverADimmedScreen) {
  struct Case {
    int photo;
    double dy;  // panel centre from the photo's centre
  };
  // Top row below the photo, the rows under it 150 above; the corner columns pulled in.
  for (const Case c : {Case{1, 150}, Case{4, 150}, Case{5, -150}, Case{12, -150}}) {
    ScreensFixture s;
    s.addPhotos(12);
    openGallery(s);
    s.tapPhoto(c.photo, 2);
    s.f().wait(200);
    auto& panel = s.app().deletePanel();
    ASSERT_TRUE(panel.isShowing()) << c.photo;
    // Names are built from the photo's number. Rows hold four photos, so the cases take both ends
    // of the top row, the start of the second and the end of the third.
    const auto tile = s.f().find("photo" + std::to_string(c.photo))->localToContent({0, 0});
    const auto centre = panel.grp()->localToContent({0, 0});
    EXPECT_NEAR(centre.y, tile.y + c.dy, 1e-6) << c.photo;
    // Here y grows downwards: yMin is the panel's top edge, which must stay below the title bar,
    // and yMax its bottom edge.
    const auto box = panel.grp()->contentBounds();
    const auto& visible = s.app().engine().stage().visible();
    EXPECT_GE(box.yMin, 80) << c.photo << ": under the title bar";
    EXPECT_LE(box.yMax, visible.yMax) << c.photo;
    EXPECT_GE(box.xMin, visible.xMin) << c.photo;
    EXPECT_LE(box.xMax, visible.xMax) << c.photo;
    EXPECT_GT(panel.bg()->alpha(), 0.3) << "the screen behind is dimmed";
    s.f().tapOn("no");
    EXPECT_FALSE(panel.isShowing());
    EXPECT_EQ(panel.bg()->alpha(), 0) << "and bright again once answered";
  }
}

TEST(Gallery, AHugePhotoIsRefusedAndTheOthersShow) {
  ScreensFixture s;
  s.addPhotos(3);
  // 30000 x 30000 in a few dozen bytes: decoding it whole would take 3.6 GB.
  testing_support::writeBytes(s.app().document("Tangram_2.png"), testing_support::pngClaiming(30000, 30000));
  openGallery(s);
  auto& wall = s.ui().gallery().wall();
  ASSERT_EQ(wall.tiles().size(), 3u) << "its header is sound, so it keeps its tile";
  // A sound header is enough for a tile, but loading the pixels is refused. The tile is marked
  // Failed and the two others load as usual.
  EXPECT_EQ(wall.tiles()[1].load, screens::PhotoTile::Load::Failed);
  EXPECT_EQ(wall.loadedCount(), 2);
  EXPECT_TRUE(s.f().log.contains("Gallery photo Tangram_2.png cannot be shown: the picture is larger than 8192 pixels on a side"));
}

TEST(Gallery, ThumbnailsNeverFollowALinkOutOfTheDocumentsFolder) {
  ScreensFixture s;
  s.addPhotos(2);
  testing_support::TempDir elsewhere;
  // The link has to be in place before the gallery opens, because that is when the thumbs folder
  // is used.
  std::filesystem::create_symlink(elsewhere.path, s.app().document("thumbs"));
  openGallery(s);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path)) << "nothing written through the link";
  EXPECT_TRUE(std::filesystem::is_symlink(s.app().document("thumbs")));
  // Without a usable thumbs folder no photo is loaded at all; the gallery does not fall back to
  // the full pictures.
  EXPECT_EQ(s.ui().gallery().wall().loadedCount(), 0);
  EXPECT_TRUE(s.f().log.contains("Gallery thumbnails: " + s.app().document("thumbs").string() +
                                 " is not a folder of ours; no thumbnails"));
}

TEST(Gallery, AThumbnailThatIsALinkIsReplacedNotFollowed) {
  ScreensFixture s;
  s.addPhotos(1);
  openGallery(s);
  const auto thumbs = s.app().document("thumbs");
  std::vector<std::filesystem::path> made;
  // Takes the thumbnail's name from the folder instead of working it out, so the test does not
  // depend on how names are formed.
  for (const auto& e : std::filesystem::directory_iterator(thumbs)) made.push_back(e.path());
  ASSERT_EQ(made.size(), 1u);
  // Someone swaps the thumbnail for a link to a file of theirs.
  testing_support::TempDir elsewhere;
  testing_support::writeBytes(elsewhere.path / "theirs.jpg", "not a thumbnail");
  // create_symlink fails when the path exists, so the real thumbnail has to go first.
  std::filesystem::remove(made[0]);
  std::filesystem::create_symlink(elsewhere.path / "theirs.jpg", made[0]);
  screens::PhotoThumbs again(s.app(), 160, 120);  // the tiles' size: the same names
  EXPECT_EQ(again.cached("Tangram_1.png"), "") << "a link is not a thumbnail of ours";
  std::string remade;
  // The result arrives through the callback in a later frame. It is stored by reference in remade,
  // which therefore has to outlive the frames run below.
  again.make("Tangram_1.png", [&](const std::string& file) { remade = file; });
  s.f().frames(2);
  EXPECT_EQ(remade, made[0].string());
  EXPECT_FALSE(std::filesystem::is_symlink(made[0])) << "a thumbnail of ours took its place";
  EXPECT_EQ(again.cached("Tangram_1.png"), made[0].string());
  std::ifstream theirs(elsewhere.path / "theirs.jpg");
  // The linked file keeps its text, which shows that the new thumbnail replaced the link and was
  // not written through it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(theirs), {}), "not a thumbnail");
}
