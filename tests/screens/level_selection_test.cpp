// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/screens/screens_fixture.h"

using screens_test::Options;
using screens_test::ScreensFixture;

namespace {

constexpr const char* kLevels = "assets.shared.pages.gameoptions";

int countEvents(app::App& a, const std::string& category) {
  int n = 0;
  for (const auto& e : a.analytics().events()) n += e.category == category;
  return n;
}

// Drags the levels view by `dy` points in small steps (a slow drag: no flick).
void slowDrag(ScreensFixture& s, double x, double y0, double dy) {
  auto& f = s.f();
  f.down(x, y0);
  const int steps = 20;
  for (int i = 1; i <= steps; ++i) {
    f.wait(50);
    f.move(x, y0 + dy * i / steps);
  }
  f.wait(200);  // the finger rests before it lifts
  f.up(x, y0 + dy);
  f.frames();
}

}  // namespace

TEST(LevelSelection, OpensOnTheLevelsPanelWithThePackMusic) {
  ScreensFixture s;
  s.open(kLevels);
  auto& ui = s.ui();
  EXPECT_EQ(ui.curindex(), 2);
  EXPECT_FALSE(ui.isMoving());
  EXPECT_DOUBLE_EQ(ui.strip()->x(), -1024);
  EXPECT_EQ(ui.currentPack(), 1);
  EXPECT_DOUBLE_EQ(ui.levels().titleBar()->alpha(), 1);
  EXPECT_NE(s.f().find("levelTitle1"), nullptr);
  EXPECT_EQ(s.f().find("levelTitle2"), nullptr);
  EXPECT_EQ(s.app().audio().soundOn(1), s.app()._gbl.musicbgmarimbaa_1);
  EXPECT_EQ(s.app().db().gamelevelpageshow, 1);
  EXPECT_EQ(s.f().ad->count("hide"), 1);
}

TEST(LevelSelection, SlideviewChoosesTheFirstPanel) {
  struct Case {
    double slideview;
    int panel;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 2}, Case{7, 2}}) {
    ScreensFixture s;
    s.open(kLevels, {{"slideview", c.slideview}});
    EXPECT_EQ(s.ui().curindex(), c.panel) << c.slideview;
    EXPECT_DOUBLE_EQ(s.ui().strip()->x(), -1024.0 * (c.panel - 1)) << c.slideview;
  }
}

TEST(LevelSelection, ArrowsMoveThePanelsAndWaitForTheSlide) {
  ScreensFixture s;
  s.open(kLevels);
  auto& ui = s.ui();
  auto& f = s.f();
  f.tapOn("prevbtn");
  EXPECT_EQ(ui.curindex(), 1);
  EXPECT_TRUE(ui.isMoving());
  EXPECT_TRUE(s.app().audio().isPlaying(8));  // the short tap
  f.tapOn("nextbtn");                           // during the 350 ms slide: ignored
  EXPECT_EQ(ui.curindex(), 1);
  f.wait(400);
  EXPECT_FALSE(ui.isMoving());
  EXPECT_DOUBLE_EQ(ui.strip()->x(), 0);
  EXPECT_EQ(s.app().analytics().scenes().back(), "Gallery");
  EXPECT_EQ(ui.prevArrow()->tint().r, 0.3f);  // leads nowhere
  f.tapOn("prevbtn");
  EXPECT_FALSE(ui.isMoving());
  EXPECT_EQ(ui.curindex(), 1);
  for (int i = 0; i < 2; ++i) {
    f.tapOn("nextbtn");
    f.wait(400);
  }
  EXPECT_EQ(ui.curindex(), 3);
  EXPECT_EQ(ui.nextArrow()->tint().r, 0.3f);
  EXPECT_EQ(ui.prevArrow()->tint().r, 1.0f);
  f.tapOn("nextbtn");
  EXPECT_EQ(ui.curindex(), 3);
  EXPECT_FALSE(ui.isMoving());
}

TEST(LevelSelection, ALevelIsChosenOnceWithItsSnapRule) {
  struct Case {
    int pack;
    int level;
    const char* type;
  };
  for (const Case c : {Case{1, 1, "easy"}, Case{1, 12, "easy"}, Case{2, 13, "hard"}, Case{2, 17, "hard"},
                       Case{3, 36, "hard"}}) {
    ScreensFixture s;
    s.app()._gbl.levelslidev = c.pack;  // the screen reopens on the pack last shown
    s.open(kLevels);
    ASSERT_EQ(s.ui().currentPack(), c.pack);
    auto& f = s.f();
    f.tapOn("tile" + std::to_string(c.level));
    f.tapOn("tile" + std::to_string(c.level == 36 ? 35 : c.level + 1));  // a second tap is ignored
    EXPECT_TRUE(s.levels()->levelChosen());
    const auto& db = s.app().db();
    EXPECT_EQ(db.GameType, c.type) << c.level;
    EXPECT_EQ(db.currentGame, c.level);
    EXPECT_EQ(s.app()._gbl.pack, c.pack);
    EXPECT_EQ(s.app()._gbl.partID, c.pack);
    ASSERT_EQ(countEvents(s.app(), "Level Chosen"), 1);
    EXPECT_EQ(s.app().analytics().events().back().action,
              "Pack " + std::to_string(c.pack) + " , Level " + std::to_string(c.level));
    EXPECT_EQ(s.game->creates, 0);  // the page waits for the tap sound
    f.wait(350);
    f.frames(2);
    EXPECT_EQ(s.current(), "assets.shared.pages.game");
    EXPECT_EQ(s.game->creates, 1);
  }
}

TEST(LevelSelection, DraggingToAnotherPackLightsItAndPlaysItsMusic) {
  ScreensFixture s;
  s.open(kLevels);
  auto& ui = s.ui();
  slowDrag(s, 500, 600, -450);
  EXPECT_DOUBLE_EQ(ui.levels().slide(2)->alpha(), 1);  // lit live, before the lift settles
  EXPECT_DOUBLE_EQ(ui.levels().slide(1)->alpha(), 0.5);
  s.f().wait(600);
  EXPECT_EQ(ui.currentPack(), 2);
  EXPECT_EQ(s.app()._gbl.levelslidev, 2);
  EXPECT_NEAR(ui.levels().scroll()->contentPosition().y, -652, 0.5);
  EXPECT_EQ(s.app().audio().soundOn(1), s.app()._gbl.musicbgmarimbaa_2);
  EXPECT_NE(s.f().find("levelTitle2"), nullptr);
  // The bars came back with the slide.
  EXPECT_DOUBLE_EQ(ui.levels().titleBar()->y(), -344);
  EXPECT_DOUBLE_EQ(ui.homebtn()->y(), 40);
  s.f().tapOn("tile14");
  EXPECT_EQ(s.app().db().GameType, "hard");
  EXPECT_EQ(s.app().db().currentGame, 14);
}

TEST(LevelSelection, TilesOfADimmedPackDoNothing) {
  ScreensFixture s;
  s.open(kLevels);
  auto& f = s.f();
  // One finger holds the slides part way down: pack 2's first row shows, still dimmed...
  f.down(500, 650);
  for (int i = 1; i <= 10; ++i) {
    f.wait(30);
    f.move(500, 650 - 30.0 * i);
  }
  ASSERT_NEAR(s.ui().levels().scroll()->contentPosition().y, -300, 1);
  EXPECT_DOUBLE_EQ(s.ui().levels().slide(2)->alpha(), 0.5);
  // ...and a second finger taps one of its tiles.
  const auto c = f.find("tile13")->contentBounds().center();
  f.down(c.x, c.y, 1);
  f.wait(50);
  f.up(c.x, c.y, 1);
  f.frames();
  EXPECT_FALSE(s.levels()->levelChosen());
  EXPECT_EQ(countEvents(s.app(), "Level Chosen"), 0);
  f.up(500, 350);
}

TEST(LevelSelection, SlidesCaughtWhileSettlingSettleAgain) {
  ScreensFixture s;
  s.open(kLevels);
  auto& f = s.f();
  slowDrag(s, 500, 600, -450);
  f.wait(100);  // half way to pack 2: a tap catches the slides
  const double caught = s.ui().levels().scroll()->contentPosition().y;
  ASSERT_GT(caught, -640);
  f.tap(500, 400);
  f.wait(800);
  EXPECT_EQ(s.ui().currentPack(), 2);
  EXPECT_NEAR(s.ui().levels().scroll()->contentPosition().y, -652, 0.5);
  EXPECT_FALSE(s.levels()->levelChosen());  // the catching tap chose nothing
}

TEST(LevelSelection, ALevelWithABrokenLayoutIsDimmedAndCannotBeChosen) {
  Options o;
  o.unavailable = {3};
  ScreensFixture s(o);
  s.open(kLevels);
  auto* tile = s.f().find("tile3");
  ASSERT_NE(tile, nullptr);
  EXPECT_LT(tile->alpha(), 1);
  s.f().tapOn("tile3");
  EXPECT_FALSE(s.levels()->levelChosen());
  s.f().tapOn("tile4");
  EXPECT_TRUE(s.levels()->levelChosen());
  EXPECT_EQ(s.app().db().currentGame, 4);
}

TEST(LevelSelection, BestTimeBadgesShowOnlyForSolvedLevels) {
  ScreensFixture s;
  s.app().db().GameCompleted[0] = 1;
  s.app().db().GameCompletedTime[0] = 3600 + 83;  // hours are dropped
  s.open(kLevels);
  auto* badge = s.f().find("badge1");
  ASSERT_NE(badge, nullptr);
  EXPECT_DOUBLE_EQ(badge->alpha(), 1);
  auto* text = dynamic_cast<engine::display::Text*>(static_cast<engine::display::Group*>(badge)->child(1));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "01:23");
  EXPECT_EQ(s.f().find("badge2"), nullptr);  // never solved: hidden
}

TEST(LevelSelection, HomeLeadsToTheMenuAndTheScreenReopensOnItsPack) {
  ScreensFixture s;
  s.open(kLevels);
  slowDrag(s, 500, 600, -450);
  s.f().wait(600);
  slowDrag(s, 500, 600, -450);
  s.f().wait(600);
  ASSERT_EQ(s.ui().currentPack(), 3);
  s.f().tapOn("homebtn");
  EXPECT_TRUE(s.app().audio().isPlaying(3));  // the home sound
  s.f().wait(300 + 300);
  s.f().frames(2);
  EXPECT_EQ(s.current(), "assets.shared.pages.menu");
  EXPECT_EQ(s.app()._gbl.timerStash.get("phototap"), std::nullopt);
  s.open(kLevels);
  EXPECT_EQ(s.ui().currentPack(), 3);
  EXPECT_NEAR(s.ui().levels().scroll()->contentPosition().y, -1304, 0.5);
  EXPECT_EQ(s.app().audio().soundOn(1), s.app()._gbl.musicbgmarimbaa_3);
  EXPECT_EQ(s.app().db().gamelevelpageshow, 2);
}

TEST(LevelSelection, PromoBannersPostTheirEventAndOpenTheirLinks) {
  ScreensFixture s;
  s.app().orvel().settings.banner1Url = "https://store.example/app1";
  s.app().orvel().settings.banner4Url = "https://store.example/maker";
  s.open(kLevels, {{"slideview", 3.0}});
  s.f().tapOn("banner1");
  s.f().tapOn("banner4");
  const auto& ev = s.app().analytics().events();
  ASSERT_GE(ev.size(), 2u);
  EXPECT_EQ(ev[ev.size() - 2].category, "Slide 4");
  EXPECT_EQ(ev[ev.size() - 2].action, "Banner 1");
  EXPECT_EQ(ev.back().action, "Banner 4");
  ASSERT_EQ(s.f().urls->opened().size(), 2u);
  EXPECT_EQ(s.f().urls->opened()[1], "https://store.example/maker");
}

// The scroll view is a little narrower than the screen: the strips beside it must go on with
// the slides' scenery (trees, grass, the barn), not show a line of another picture, at rest
// and after the view has moved to another pack.
TEST(LevelSelection, TheScreenEdgesContinueTheSlidesPictures) {
  ScreensFixture s;
  s.open(kLevels);
  auto sameEdge = [&](const char* when) {
    engine::core::ImageData shot;
    ASSERT_TRUE(s.app().engine().screenshot(shot));
    auto px = [&](int x, int y) { return &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4]; };
    for (const int side : {0, 1}) {
      int alike = 0;
      const int outer = side == 0 ? 0 : shot.width - 1, inner = side == 0 ? 6 : shot.width - 7;
      for (int y = 0; y < shot.height; ++y) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(px(outer, y)[c] - px(inner, y)[c]);
        alike += d < 40;
      }
      EXPECT_GT(alike, shot.height * 9 / 10) << when << ", side " << side;
    }
  };
  sameEdge("at rest");
  slowDrag(s, 500, 600, -450);
  s.f().wait(600);
  ASSERT_EQ(s.ui().currentPack(), 2);
  sameEdge("on the second pack");
}
