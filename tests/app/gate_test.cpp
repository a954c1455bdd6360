// SPDX-License-Identifier: MIT
// The screen-transition gate: closing, holding, opening, and what it swallows.
#include <gtest/gtest.h>

#include "engine/display/factory.h"
#include "tests/support/app_fixture.h"

using testing_support::AppFixture;
using testing_support::AppFixtureOptions;

namespace {

// A scene with one full-screen touch target, to see what reaches the scenes.
struct Target : engine::scene::Scene {
  int* touches;
  explicit Target(int* t) : touches(t) {}
  void create(const engine::scene::Params&) override {
    auto& r = view().add<engine::display::Rect>(1024, 768);
    r.setPosition(512, 384);
    r.addTouchListener([this](const engine::display::TouchEvent& e) {
      if (e.phase == engine::display::TouchPhase::Began) ++*touches;
      return true;
    });
  }
};

struct GateFixture {
  int touches = 0;
  std::vector<std::string> gameOpens;
  AppFixture f;
  explicit GateFixture(bool online, int w = 1024, int h = 768)
      : f([&] {
          AppFixtureOptions o;
          o.networkReachable = online;
          o.width = w;
          o.height = h;
          o.compose = [this](app::App& a) {
            for (const char* n : {"assets.shared.pages.ad", "assets.shared.pages.reload"})
              a.engine().scenes().registerScene(n, [this] { return std::make_unique<Target>(&touches); });
            a.engine().scenes().registerScene("assets.shared.pages.game", [this] {
              gameOpens.push_back("open");
              return std::make_unique<Target>(&touches);
            });
          };
          return o;
        }()) {}
  app::ScreenTransition& gate() { return f->screenTransition(); }
  engine::display::Node* half(int i) { return f->screenTransition().group()->find(i == 1 ? "gate1" : "gate2"); }
};

}  // namespace

TEST(Gate, ClosesHoldsThenOpensThePuzzle) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online: long hold" : "offline: short hold");
    GateFixture g(online);
    g.f.start();
    g.f->engine().scenes().gotoScene("assets.shared.pages.reload");
    g.f.frames(2);
    bool closed = false;
    g.gate().playCloseScreenTrans(true, [&] { closed = true; });
    EXPECT_FALSE(g.gate().opened());
    g.f.wait(400);
    EXPECT_TRUE(closed);
    const double hold = online ? 5000 : 1000;
    g.f.wait(hold - 500);
    EXPECT_TRUE(g.gameOpens.empty());
    g.f.wait(200);
    ASSERT_EQ(g.gameOpens.size(), 1u);
    EXPECT_EQ(g.f.engine().scenes().currentName(), "assets.shared.pages.game");
    EXPECT_EQ(g.f.engine().scenes().find("assets.shared.pages.reload"), nullptr) << "the reload scene was removed";
    EXPECT_GE(g.f.ad->count("hide"), 1);
  }
}

TEST(Gate, SwallowsTouchesWhileClosed) {
  GateFixture g(false);
  g.f.start();
  g.f.tap(512, 384);
  EXPECT_EQ(g.touches, 1);
  g.gate().playCloseScreenTrans(false);
  g.f.wait(500);
  g.f.tap(512, 384);
  EXPECT_EQ(g.touches, 1) << "no touch reaches the scene under the closed gate";
}

TEST(Gate, OpeningRestoresBannerAndMusicOnlyAfterALevelChange) {
  GateFixture g(false);
  g.f.start();
  g.gate().playOpenScreenTrans();  // already open: nothing
  g.f.wait(600);
  EXPECT_EQ(g.f.ad->count("showBannerAd"), 0);
  g.gate().playCloseScreenTrans(false);
  g.f.wait(400);
  g.f->_gbl.bannerShow = 1;
  g.gate().playOpenScreenTrans();
  g.f.wait(600);
  EXPECT_TRUE(g.gate().opened());
  EXPECT_EQ(g.f.ad->count("showBannerAd"), 1);
  EXPECT_EQ(g.f->_gbl.bannerShow, 0);
  g.f.wait(10000);
  EXPECT_EQ(g.f.engine().scenes().currentName(), "assets.shared.pages.ad") << "no navigation without openPuzzle";
}

TEST(Gate, CoversTheWholeWideScreenAndHidesWhenOpen) {
  GateFixture g(false, 1366, 768);
  g.f.start();
  const double sx = g.f->engine().scaleX();
  g.gate().playCloseScreenTrans(false);
  g.f.wait(500);
  const auto b1 = g.half(1)->contentBounds(), b2 = g.half(2)->contentBounds();
  EXPECT_NEAR(b1.xMin, 512 - 512 * sx, 1e-6);
  EXPECT_NEAR(b1.xMax, 512, 1e-6);
  EXPECT_NEAR(b2.xMin, 512, 1e-6);
  EXPECT_NEAR(b2.xMax, 512 + 512 * sx, 1e-6);
  g.gate().playOpenScreenTrans();
  g.f.wait(600);
  const auto vis = g.f->engine().stage().visible();
  EXPECT_LE(g.half(1)->contentBounds().xMax, vis.xMin + 1e-6);
  EXPECT_GE(g.half(2)->contentBounds().xMin, vis.xMax - 1e-6);
}

TEST(Gate, OpeningCancelsAPendingHold) {
  GateFixture g(true);
  g.f.start();
  g.gate().playCloseScreenTrans(true);
  g.f.wait(1000);
  g.gate().playOpenScreenTrans();  // the puzzle was opened another way
  g.f.wait(6000);
  EXPECT_TRUE(g.gameOpens.empty());
}

TEST(Gate, PicturesAreDecodedAfterTheFirstScreenNotBeforeIt) {
  for (const bool closeEarly : {false, true}) {
    SCOPED_TRACE(closeEarly ? "closed at once" : "left alone");
    GateFixture g(false);
    g.f.start();
    auto picture = [&g](int i) { return static_cast<engine::display::Image*>(g.half(i))->image(); };
    EXPECT_FALSE(picture(1)) << "the first screen does not wait for the hidden gate";
    EXPECT_FALSE(picture(2));
    if (closeEarly) g.gate().playCloseScreenTrans(false);
    else g.f.wait(600);
    for (int i : {1, 2}) {
      ASSERT_TRUE(picture(i));
      EXPECT_TRUE(picture(i)->ok());
    }
  }
}
