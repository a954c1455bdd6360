// SPDX-License-Identifier: MIT
// Colouring in: paint clipped by masks, the gallery's tiles and pages, the sticker and
// particle editors' saves, and the round trip through the gallery.
#include <gtest/gtest.h>

#include "editors/drawing_editor.h"
#include "editors/outline_gallery.h"
#include "editors/paint_surface.h"
#include "engine/platform/outside_image.h"
#include "tests/editors/editor_fixture.h"

namespace {

using engine::core::ImageData;
using engine::core::Vec2;

ImageData maskOf(int n, bool luminance) {
  // A disc: white on black (luminance) or opaque on clear (alpha).
  ImageData m{n, n, std::vector<std::uint8_t>(static_cast<size_t>(n) * n * 4, 0)};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Distances are measured from pixel centres. With n at 200 the radius is 60: on row 100,
      // pixel 159 lies 59.5 from the middle and is in, pixel 160 lies 60.5 away and is out.
      const bool in = std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0) < n * 0.3;
      std::uint8_t* p = &m.rgba[(static_cast<size_t>(y) * n + x) * 4];
      if (luminance) {
        p[0] = p[1] = p[2] = in ? 255 : 0;
        p[3] = 255;
      } else {
        // The colour is white inside and outside alike, so only alpha tells the disc from its
        // surroundings.
        p[0] = p[1] = p[2] = 255;
        p[3] = in ? 255 : 0;
      }
    }
  return m;
}

// Reads one mask pixel as coverage from 0 to 1. Coordinates beyond the border take the nearest
// edge pixel, so callers may look past the picture.
double maskAt(const ImageData& m, int x, int y) {
  x = std::clamp(x, 0, m.width - 1);
  y = std::clamp(y, 0, m.height - 1);
  const std::uint8_t* p = &m.rgba[(static_cast<size_t>(y) * m.width + x) * 4];
  // Brightness times alpha lets one formula serve both kinds of mask: opaque black gives 0, clear
  // white gives 0, and opaque white gives 1.
  return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0 * p[3] / 255.0;
}

/// The least and the most of the mask within two percent of (u, v): a pixel counts as
/// inside or outside only away from the mask's antialiased edge.
std::pair<double, double> maskAround(const ImageData& m, double u, double v) {
  // For a mask 200 pixels wide r is 4, a window of 9 by 9 pixels. The lower limit of 1 keeps at
  // least a 3 by 3 window when the mask is narrower than 50.
  const int cx = static_cast<int>(u * m.width), cy = static_cast<int>(v * m.height), r = std::max(1, m.width / 50);
  // The extremes start reversed, so the first pixel read sets both of them.
  double lo = 1, hi = 0;
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const double a = maskAt(m, x, y);
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
  return {lo, hi};
}

TEST(PaintClip, PaintStaysInsideEveryKindOfMask) {
  engine::core::Log log;
  log.setStdout(false);
  const auto outline = [&](const std::string& rel) {
    // A picture that does not load becomes an empty one, which the assertion at the head of the
    // case loop reports under the case's name.
    auto m = engine::platform::loadOutsideImage(testing_support::resourcesDir() / "assets/shared/outline" / rel, 0, log);
    return m ? *m : ImageData{};
  };
  struct Case {
    const char* name;
    ImageData mask;
  };
  const Case cases[] = {
      {"luminance disc", maskOf(200, true)},
      {"alpha disc", maskOf(200, false)},
      {"cat outline", outline("generic/mask/1.png")},
      {"star outline", outline("generic/mask/42.png")},
      {"snowflake outline", outline("christmas/mask/12.png")},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.mask.empty()) << c.name;
    editors::PaintSurface s(100, 100, 2);
    s.setClip(c.mask);
    // A wandering finger: broad strokes over the whole square, well past every edge.
    for (double y = -45; y <= 45; y += 15) s.segment({-60, y}, {60, y}, 20, {1, 0, 0, 1});
    const ImageData px = s.pixels();
    int inside = 0, outsidePainted = 0, insideBare = 0;
    // Every third pixel in both directions is enough for the counts and keeps the window search
    // around each sample affordable.
    for (int y = 1; y < px.height; y += 3)
      for (int x = 1; x < px.width; x += 3) {
        // The pixel centre is passed as a fraction of the picture, so the mask may have a
        // different size from the painted surface.
        const auto [lo, hi] = maskAround(c.mask, (x + 0.5) / px.width, (y + 0.5) / px.height);
        const int a = px.rgba[(static_cast<size_t>(y) * px.width + x) * 4 + 3];
        // A sample counts as outside or inside only when its whole mask window agrees; mixed
        // windows on the edge are left out. The alpha limits, 8 and 247 of 255, allow for small
        // rounding.
        if (hi < 0.02 && a > 8) ++outsidePainted;
        if (lo > 0.98) {
          ++inside;
          if (a < 247) ++insideBare;
        }
      }
    // Without this a mask with no clearly inside samples would pass, because insideBare would stay
    // 0.
    EXPECT_GT(inside, 100) << c.name;
    EXPECT_EQ(outsidePainted, 0) << c.name;
    EXPECT_EQ(insideBare, 0) << c.name;
    // Only the light part of the mask takes touches: the corner is outside every shape.
    EXPECT_FALSE(s.hitsContent({1, 1}, engine::core::Affine::translate(50, 50))) << c.name;
    // With the surface shifted by 50 both ways, the point 50, 50 falls on its middle, which has to
    // lie inside each of the five shapes.
    EXPECT_TRUE(s.hitsContent({50, 50}, engine::core::Affine::translate(50, 50))) << c.name;
  }
}

TEST(OutlineGalleryLayout, TilesAndPagesWithAndWithoutTheSeasonalPage) {
  struct Case {
    bool seasonal;
    size_t tiles;
    int pages;
    int index;  // 0-based tile
    std::string src, imgid;
    double x, y;
    int page;
  };
  // A page holds 16 tiles in rows of 4, with steps of 144.5 across, 143.5 down and 578 from page
  // to page. Tile 20 is 16 + 4, so it opens the second row of page 2 at x 580, y 145.5. The
  // seasonal page goes first and pushes generic tile 1 to index 16.
  const Case cases[] = {
      {false, 64, 4, 0, "generic/actual/1.png", "generic - 1.png", 2, 2, 1},
      {false, 64, 4, 20, "generic/actual/21.png", "generic - 21.png", 2 + 578, 2 + 143.5, 2},
      {false, 64, 4, 63, "generic/actual/64.png", "generic - 64.png", 2 + 3 * 144.5 + 3 * 578, 2 + 3 * 143.5, 4},
      {true, 80, 5, 0, "christmas/actual/1.png", "christmas - 1.png", 2, 2, 1},
      {true, 80, 5, 16, "generic/actual/1.png", "generic - 1.png", 2 + 578, 2, 2},
      {true, 80, 5, 79, "generic/actual/64.png", "generic - 64.png", 2 + 3 * 144.5 + 4 * 578, 2 + 3 * 143.5, 5},
  };
  for (const Case& c : cases) {
    const auto tiles = editors::galleryTiles(c.seasonal);
    ASSERT_EQ(tiles.size(), c.tiles);
    EXPECT_EQ(editors::galleryPageCount(c.seasonal), c.pages);
    const auto& t = tiles[static_cast<size_t>(c.index)];
    EXPECT_EQ(t.src, c.src);
    EXPECT_EQ(t.imgid, c.imgid);
    EXPECT_DOUBLE_EQ(t.x, c.x) << c.src;
    EXPECT_DOUBLE_EQ(t.y, c.y) << c.src;
    EXPECT_EQ(t.page, c.page);
  }
  struct Snap {
    double x;
    std::optional<int> page;
  };
  // An empty page means there is nothing to snap to at that position. The edge of page 1 is pinned
  // to the unit: -317 still belongs to it and -318 does not.
  const Snap snaps[] = {{0, 1},     {-317, 1},   {-318, std::nullopt}, {-600, 2},  {-871, std::nullopt}, {-1000, 3},
                        {-1442, std::nullopt}, {-1500, 4}, {-2024, std::nullopt}, {-2100, 5}};
  for (const Snap& s : snaps) EXPECT_EQ(editors::snapPage(s.x), s.page) << s.x;
  // Resting positions are not exact multiples of the 578 tile step: that would give -578 for page
  // 2 and -2312 for page 5. Keep the two sets of numbers apart.
  EXPECT_DOUBLE_EQ(editors::pageContentX(2), -579);
  EXPECT_DOUBLE_EQ(editors::pageContentX(5), -2311);
}

// The test framework builds a new object for each test, so each starts with its own app and level
// 1 open.
class OutlineEditorsTest : public ::testing::Test, public editors_testing::EditorFixture {
 protected:
  // Gives null when the scene is not loaded or is of another type. The tests use that both to find
  // an open editor and to show that it has closed.
  editors::DrawingEditor* editor(const char* page) {
    return dynamic_cast<editors::DrawingEditor*>(scenes().find(std::string("assets.shared.pages.") + page));
  }
  editors::OutlineGallery* gallery() {
    return dynamic_cast<editors::OutlineGallery*>(scenes().find("assets.shared.pages.outlinegallery"));
  }
  // Sets the brush directly on the board, without its buttons, and then paints with real touches.
  void paintSomething(editors::DrawingEditor& e) {
    e.board()->chooseColour(1);
    e.board()->chooseSize(1);
    f.wait(150);
    // The two strokes run 212 points to the right and to the left of x 512, so some paint falls
    // within the outline whatever its shape.
    stroke({512, 322}, {724, 322}, 12);  // from the middle, where every outline is
    stroke({512, 300}, {300, 300}, 12);
  }
};

TEST_F(OutlineEditorsTest, ColouredOutlineBecomesAStickerAndTheSceneAppliesIt) {
  // The slot number is chosen before the page opens. It comes back below in the database row, the
  // file name accs13.png and the log line.
  app()._gbl.AcessId = 13;
  scene().showpage("access");
  f.wait(700);
  auto* e = editor("accessedit");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->outlined());
  script("tapon outlinebtn\nwait 600\n");
  ASSERT_NE(gallery(), nullptr);
  EXPECT_EQ(gallery()->pageCount(), 4);
  script("tapon rect2\nwait 700\n");
  EXPECT_EQ(gallery()->page(), 2);
  // The tap must bring the scroller to the resting position of page 2, the same -579 the layout
  // test expects.
  EXPECT_NEAR(gallery()->scroller()->contentPosition().x, -579, 0.5);
  // Indexes count from 0 and picture names from 1, so index 20 is the picture that the analytics
  // event at the end calls generic - 21.png.
  gallery()->choose(20);  // the fifth tile of page 2
  f.wait(600);
  // The editor is looked up again because the pointer from before the gallery may no longer be the
  // one on screen.
  e = editor("accessedit");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->outlined());
  EXPECT_NE(e->view().findDeep("tangram_piece"), nullptr);
  paintSomething(*e);
  script("tapon ok_btn\nwait 50\n");
  ASSERT_NE(f.alerts->top(), nullptr);
  EXPECT_EQ(f.alerts->top()->title, "Sticker Saved");
  EXPECT_EQ(f.alerts->top()->message, "To show your sticker, tap on the icon once. Double tap to delete.");
  EXPECT_TRUE(app().db().slot("acess", 13)->filled);
  // Comparing the whole set also shows that saving left no other PNG in the documents folder.
  EXPECT_EQ(documentFiles(), std::set<std::string>{"accs13.png"});
  auto saved = engine::platform::loadOutsideImage(f.documents() / "accs13.png", 0, f.log);
  ASSERT_TRUE(saved);
  // Byte 3 is the alpha of the top left pixel, which lies outside the outline.
  EXPECT_EQ(saved->rgba[3], 0) << "clear around the shape";
  int ink = 0, red = 0;
  // Each step is one pixel of four bytes. Ink is dark with some blue, paint is strong red; ink
  // needs red below 90 and paint above 200, so no pixel counts twice.
  for (size_t i = 0; i < saved->rgba.size(); i += 4) {
    if (saved->rgba[i + 3] > 200 && saved->rgba[i] < 90 && saved->rgba[i + 2] > 60) ++ink;
    if (saved->rgba[i + 3] > 200 && saved->rgba[i] > 200 && saved->rgba[i + 1] < 60) ++red;
  }
  EXPECT_GT(ink, 500) << "the line art is in the sticker";
  EXPECT_GT(red, 500) << "and the paint";
  f.alerts->press("OK");
  f.wait(700);
  EXPECT_EQ(editor("accessedit"), nullptr);
  EXPECT_TRUE(f.log.contains("Magic panel acess slot 13 saved"));
  const auto& ev = app().analytics().events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), app::Analytics::Event{"Outline", "generic - 21.png", "Clicked"}), ev.end());
  const auto& sc = app().analytics().scenes();
  EXPECT_NE(std::find(sc.begin(), sc.end(), "Outline - Gallery"), sc.end());
}

TEST_F(OutlineEditorsTest, ParticleEditorSavesItsOwnFileAndGalleryCancelBringsAPlainCanvas) {
  app()._gbl.ParId = 14;
  // The flag has to be set before the gallery opens. It adds the seasonal page, which makes 80
  // tiles and therefore 5 pages of 16.
  app()._gbl.orveldata = nlohmann::json{{"Christmas", true}};
  scene().showpage("particle");
  f.wait(700);
  script("tapon outlinebtn\nwait 600\n");
  ASSERT_NE(gallery(), nullptr);
  EXPECT_EQ(gallery()->pageCount(), 5) << "the seasonal page comes first";
  script("tapon cancel\nwait 1000\n");
  auto* e = editor("particleedit");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->outlined());
  // Nothing has been painted yet, so the save is refused with an alert. The editor stays open, and
  // the same pointer is used for the painting that follows.
  script("tapon ok_btn\nwait 50\n");
  ASSERT_NE(f.alerts->top(), nullptr);
  EXPECT_EQ(f.alerts->top()->title, "Ops!");
  f.alerts->press("OK");
  paintSomething(*e);
  script("tapon ok_btn\nwait 50\n");
  EXPECT_EQ(f.alerts->top()->title, "Animation Saved");
  EXPECT_EQ(f.alerts->top()->message, "To play your animation, tap on the icon once. Double tap to delete.");
  EXPECT_EQ(documentFiles(), std::set<std::string>{"par14.png"});
  EXPECT_TRUE(app().db().slot("par", 14)->filled);
  // Stickers and particles have separate slots: filling particle 14 must leave sticker 14 empty.
  EXPECT_FALSE(app().db().slot("acess", 14)->filled);
  f.alerts->press("OK");
  f.wait(700);
  EXPECT_TRUE(f.log.contains("Magic panel par slot 14 saved"));
}

TEST_F(OutlineEditorsTest, MissingOutlineFilesGiveAPlainCanvas) {
  app()._gbl.AcessId = 15;
  // This calls the scene's end-of-gallery step directly, because the gallery lists generic
  // outlines only up to 64 and cannot offer number 99.
  scene().outlineOverlayEnd(std::string("generic/actual/99.png"), std::string("generic/mask/99.png"), "accessedit");
  f.wait(500);
  auto* e = editor("accessedit");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->outlined());
  script("tapon cancel\nwait 700\n");
  EXPECT_EQ(editor("accessedit"), nullptr);
  // Leaving with cancel must not mark the slot as filled.
  EXPECT_FALSE(app().db().slot("acess", 15)->filled);
}

}  // namespace
