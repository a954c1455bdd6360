// SPDX-License-Identifier: MIT
#include "screens/selection_geometry.h"

#include <gtest/gtest.h>

#include "screens/level_catalog.h"

namespace geo = screens::geometry;

TEST(SelectionGeometry, PagesNeededForGallerySizes) {
  struct Case {
    size_t photos;
    int pages;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{12, 1}, Case{13, 2}, Case{24, 2}, Case{25, 3}, Case{500, 42}}) {
    EXPECT_EQ(geo::pageCount(c.photos), c.pages) << c.photos;
    EXPECT_DOUBLE_EQ(geo::galleryScrollHeight(c.pages), c.pages * 627.0 + 200) << c.photos;
  }
}

TEST(SelectionGeometry, PageUnderContentOffset) {
  struct Case {
    double y;
    int pages;
    std::optional<int> page;
  };
  const Case cases[] = {
      {5, 2, 1},        {-313, 2, 1},     {-313.5, 2, {}}, {-314, 2, 2},
      {-622, 2, 2},     {-940, 2, 2},     {-941, 2, {}},   {-1000, 3, 3},
      {-400, 1, {}},    {-26000, 42, 42}, {-26300, 42, {}}, {0, 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(geo::pageAt(c.y, c.pages), c.page) << c.y << " of " << c.pages;
}

TEST(SelectionGeometry, PackUnderContentOffset) {
  const std::pair<double, int> cases[] = {{40, 1},    {0, 1},     {-348, 1},  {-350, 2},
                                          {-652, 2},  {-1006, 2}, {-1008, 3}, {-1304, 3}};
  for (const auto& [y, pack] : cases) EXPECT_EQ(geo::packAt(y), pack) << y;
}

TEST(SelectionGeometry, RestingOffsets) {
  EXPECT_DOUBLE_EQ(geo::pageRestY(1), 5);
  EXPECT_DOUBLE_EQ(geo::pageRestY(2), -622);
  EXPECT_DOUBLE_EQ(geo::packRestY(1), 0);
  EXPECT_DOUBLE_EQ(geo::packRestY(2), -652);
  EXPECT_DOUBLE_EQ(geo::packRestY(3), -1304);
}

TEST(SelectionGeometry, TilesOnTheirGrids) {
  struct Case {
    int index;
    double scaleX, x, y;
  };
  for (const Case c : {Case{1, 1, 140, 190}, Case{4, 1, 890, 190}, Case{5, 1, 140, 398}, Case{12, 1, 890, 606},
                       Case{13, 1, 140, 817}, Case{2, 4.0 / 3, 390 * 4.0 / 3, 190}}) {
    const auto p = geo::photoTilePosition(c.index, c.scaleX);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.index;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.index;
  }
  // Every page starts one page height below the previous one, however many pages there are.
  EXPECT_DOUBLE_EQ(geo::photoTilePosition(12 * 41 + 1, 1).y + geo::pageRestY(42), 190 + 5);
  EXPECT_EQ(geo::pageOfPhoto(12), 1);
  EXPECT_EQ(geo::pageOfPhoto(13), 2);
  const auto first = geo::levelTileOffset(1, 1), last = geo::levelTileOffset(12, 1);
  EXPECT_DOUBLE_EQ(first.x, -340);
  EXPECT_DOUBLE_EQ(first.y, -198);
  EXPECT_DOUBLE_EQ(last.x, -340 + 3 * 228);
  EXPECT_DOUBLE_EQ(last.y, -198 + 2 * 216);
}

TEST(SelectionGeometry, FlickCarriesOnePageFurtherOnlyFromTheStartingPage) {
  struct Case {
    int found, started;
    double velocity;
    int settled;
  };
  const Case cases[] = {
      {1, 1, -1500, 2},  // flicked up on page 1: next page
      {1, 1, -200, 1},   // a slow lift stays
      {2, 2, 1500, 1},   // flicked down
      {3, 3, -1500, 3},  // no page after the last
      {2, 1, -1500, 2},  // already dragged over: the page under the view wins
      {1, 1, 1500, 1},   // nothing before the first
  };
  for (const auto& c : cases) EXPECT_EQ(geo::settlePage(c.found, c.started, c.velocity, 3), c.settled);
}

TEST(LevelCatalog, NumbersAndSnapRuleOfEveryLevel) {
  struct Case {
    int id, pack, local;
    const char* type;
  };
  for (const Case c : {Case{1, 1, 1, "easy"}, Case{12, 1, 12, "easy"}, Case{13, 2, 1, "hard"}, Case{17, 2, 5, "hard"},
                       Case{25, 3, 1, "hard"}, Case{36, 3, 12, "hard"}}) {
    const auto info = screens::levelInfo(c.id);
    EXPECT_EQ(info.partId, c.pack) << c.id;
    EXPECT_EQ(info.local, c.local) << c.id;
    EXPECT_EQ(info.Type, c.type) << c.id;
  }
  EXPECT_EQ(screens::levelPicturePath(2, 7), "assets/packs/pack2/images/levels/level7.png");
}

TEST(SelectionGeometry, DeletePanelGoesBesideThePhotoAndStaysOnScreen) {
  const engine::core::Bounds screen{-171, 0, 1195, 768};
  struct Case {
    engine::core::Vec2 tile, expected;
  };
  for (const Case c : {Case{{500, 190}, {500, 340}},    // top row: below
                       Case{{500, 398}, {500, 248}},    // lower rows: above
                       Case{{500, 700}, {500, 550}},
                       Case{{-160, 398}, {-81, 248}},   // at the edges: pulled in
                       Case{{1190, 398}, {1105, 248}},
                       Case{{500, 740}, {500, 590}}}) {
    const auto at = geo::deletePanelPosition(c.tile, screen, 80);
    EXPECT_NEAR(at.x, c.expected.x, 1e-9) << c.tile.x << "," << c.tile.y;
    EXPECT_NEAR(at.y, c.expected.y, 1e-9) << c.tile.x << "," << c.tile.y;
    EXPECT_GE(at.y - geo::kDeletePanelUp, 80);
    EXPECT_LE(at.y + geo::kDeletePanelDown, 768);
  }
}
