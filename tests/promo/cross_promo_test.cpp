// SPDX-License-Identifier: MIT
// The cross-promotion overlay: its four promotions, its home button, and who hears of its end.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "promo/promo.h"
#include "tests/promo/promo_fixture.h"

using namespace promo_test;

namespace {

void openOver(PromoFixture& p, const std::string& scene, bool modal = true) {
  p.f.start();
  p.go(scene);
  p.f.engine().scenes().showOverlay(app::scenes::kCrossPromo, {modal, engine::scene::Effect::SlideUp, 500, {}});
  p.f.wait(600);
}

}  // namespace

TEST(CrossPromo, ShowsFourPromotionsAndHidesTheAdvertisements) {
  PromoFixture p;
  p.f->_gbl.bannerShow = 1;
  openOver(p, app::scenes::kGame);
  EXPECT_EQ(p.f.engine().scenes().overlayName(), app::scenes::kCrossPromo);
  EXPECT_EQ(p.f->_gbl.bannerShow, 0);
  EXPECT_GE(p.admob->count("hide"), 1);
  auto* bg = dynamic_cast<engine::display::Image*>(p.f.find("background"));
  ASSERT_NE(bg, nullptr);
  EXPECT_NE(bg->path().find("crosspromo/crosspromobg.png"), std::string::npos);
  for (int i = 1; i <= 4; ++i) {
    auto* b = p.f.find("banner" + std::to_string(i));
    ASSERT_NE(b, nullptr) << i;
    EXPECT_DOUBLE_EQ(b->width(), 446);
    EXPECT_DOUBLE_EQ(b->height(), i <= 2 ? 379 : 208);
    const auto c = b->contentBounds().center();
    EXPECT_EQ(c.x < 512, i % 2 == 1) << "odd ids on the left";
    EXPECT_EQ(c.y < 384, i <= 2) << "pictures above, tap areas below";
  }
  EXPECT_DOUBLE_EQ(p.f.find("banner3")->alpha(), 0) << "an invisible tap area";
  auto* home = p.f.find("homebtn");
  ASSERT_NE(home, nullptr);
  EXPECT_GT(home->contentBounds().center().x, 900);
  EXPECT_LT(home->contentBounds().center().y, 100);
}

TEST(CrossPromo, BannerTapsPostTheEventAndOpenTheirLinks) {
  PromoFixture p;
  openOver(p, app::scenes::kGame);
  const char* links[] = {"https://store.test/app1", "https://store.test/app2", "https://store.test/maker",
                         "https://store.test/maker"};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    p.f.tapOn("banner" + std::to_string(i));
    ASSERT_FALSE(p.f->analytics().events().empty());
    EXPECT_EQ(p.f->analytics().events().back(),
              (app::Analytics::Event{"Slide 4", "Banner " + std::to_string(i), "click"}));
    EXPECT_EQ(p.f.urls->opened().back(), links[i - 1]);
  }
  p.f.wait(1000);
  EXPECT_EQ(p.f.engine().scenes().overlayName(), app::scenes::kCrossPromo) << "the page stays open";
}

TEST(CrossPromo, TouchesDoNotReachTheSceneUnderneath) {
  for (bool modal : {true, false}) {
    SCOPED_TRACE(modal ? "modal" : "not modal");
    PromoFixture p;
    openOver(p, app::scenes::kMenu, modal);
    auto* host = dynamic_cast<HostScene*>(p.f.engine().scenes().current());
    ASSERT_NE(host, nullptr);
    p.f.tap(512, 40);
    p.f.tap(512, 740);
    EXPECT_EQ(host->taps, 0);
  }
}

TEST(CrossPromo, HomeButtonClosesAfterThePageDelayAndTellsTheHost) {
  struct Case {
    const char* scene;
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {app::scenes::kGame, {"game:crosspromo"}},
      {app::scenes::kGameOptions, {"gameoptions:crosspromo"}},
      {app::scenes::kMenu, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    PromoFixture p;
    openOver(p, c.scene);
    const auto centre = p.f.find("homebtn")->contentBounds().center();
    p.f.down(centre.x, centre.y);
    p.f.frames(1);
    ASSERT_FALSE(p.f->audio().soundOn(3).empty());
    EXPECT_NE(p.f->audio().soundOn(3).path().find("sfx_home.mp3"), std::string::npos);
    p.f.up(centre.x, centre.y);
    p.f.wait(280);
    EXPECT_EQ(p.f.engine().scenes().overlayName(), app::scenes::kCrossPromo);
    EXPECT_TRUE(p.overlayEnds.empty());
    p.f.wait(800);
    EXPECT_EQ(p.f.engine().scenes().overlayName(), "");
    EXPECT_EQ(p.overlayEnds, c.ends);
    EXPECT_TRUE(p.f->audio().soundOn(3).empty()) << "channel 3 stopped";
  }
}

TEST(CrossPromo, WideScreenTapAreasDoNotOverlap) {
  testing_support::AppFixtureOptions wide;
  wide.width = 1366;
  wide.settings = promoSettings();
  std::vector<std::string> ends;
  wide.compose = [&ends](app::App& a) {
    promo::install(a, {});
    a.engine().scenes().registerScene(app::scenes::kGame,
                                      [&ends] { return std::make_unique<HostScene>("game", &ends); });
  };
  testing_support::AppFixture f(wide);
  f.start();
  f.engine().scenes().gotoScene(app::scenes::kGame);
  f.frames(2);
  f.engine().scenes().showOverlay(app::scenes::kCrossPromo, {true, engine::scene::Effect::None, 0, {}});
  f.frames(2);
  const double sx = f->_gbl.scaleX;
  auto* b3 = f.find("banner3");
  auto* b4 = f.find("banner4");
  ASSERT_TRUE(b3 && b4);
  ASSERT_GT(sx, 1.3);
  // The lower areas cover exactly the panels the backdrop paints (446 x 208 at x 279 and 745).
  EXPECT_DOUBLE_EQ(b3->width(), 446);
  EXPECT_LE(b3->contentBounds().xMax, b4->contentBounds().xMin);

  // Taps just inside and 10 points outside each visible picture.
  struct Case {
    double x, y;
    bool opens;
  };
  const Case cases[] = {
      {61, 290, true},  {46, 290, false},  {497, 290, true},  {512, 290, false},  // banner 1: x 56..502
      {527, 290, true}, {978, 290, false}, {963, 290, true},                      // banner 2: x 522..968
      {61, 612, true},  {46, 612, false},  {963, 612, true},  {978, 612, false},  // areas 3 and 4
      {279, 513, true}, {279, 726, false},                                        // area 3: y 508..716
  };
  for (const Case& c : cases) {
    const size_t before = f.urls->opened().size();
    f.tap(c.x, c.y);
    f.frames(2);
    EXPECT_EQ(f.urls->opened().size() - before, c.opens ? 1u : 0u) << "tap at " << c.x << ", " << c.y;
  }
}
