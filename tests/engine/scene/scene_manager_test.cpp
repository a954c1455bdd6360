// SPDX-License-Identifier: MIT
// Scene manager: handler order, effects, overlays, recycling and removal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/factory.h"
#include "tests/support/headless.h"

using namespace engine::scene;
using testing_support::Headless;

namespace {

using Journal = std::vector<std::string>;

class Probe : public Scene {
 public:
  explicit Probe(Journal& j) : m_j(j) {}
  void create(const Params& p) override {
    m_j.push_back(name() + ":create" + (p.has("x") ? ":x=" + std::to_string(static_cast<int>(p.getNumber("x"))) : ""));
    auto& r = view().add<engine::display::Rect>(1024, 768);
    r.setPosition(512, 384);
    r.setName(name() + "-bg");
    r.addTouchListener([this](const engine::display::TouchEvent& e) {
      if (e.phase == engine::display::TouchPhase::Began) m_j.push_back(name() + ":touched");
      return true;
    });
  }
  void show(Phase ph, const Params&) override { m_j.push_back(name() + (ph == Phase::Will ? ":show-will" : ":show-did")); }
  void hide(Phase ph) override { m_j.push_back(name() + (ph == Phase::Will ? ":hide-will" : ":hide-did")); }
  void destroy() override { m_j.push_back(name() + ":destroy"); }
  ~Probe() override { m_j.push_back("unloaded"); }

 private:
  Journal& m_j;
};

struct Fixture {
  Journal j;  // outlives the engine: scenes write to it when they are unloaded
  Headless h;
  SceneManager& sm = h->scenes();
  Fixture() {
    for (const char* n : {"a", "b", "ov"})
      sm.registerScene(n, [this] { return std::make_unique<Probe>(j); });
  }
  void settle(int frames = 60) { h.frames(frames); }
};

}  // namespace

TEST(SceneManager, GotoRunsHandlersInOrder) {
  Fixture f;
  f.sm.gotoScene("a", {Effect::None, 0, Params{{"x", 3.0}}});
  f.settle(1);
  EXPECT_EQ(f.j, (Journal{"a:create:x=3", "a:show-will", "a:show-did"}));
  f.j.clear();
  f.sm.gotoScene("b", {Effect::FromRight, 250, {}});
  f.settle(30);
  EXPECT_EQ(f.j, (Journal{"b:create", "a:hide-will", "b:show-will", "a:hide-did", "b:show-did"}));
  EXPECT_EQ(f.sm.currentName(), "b");
  EXPECT_EQ(f.sm.previousName(), "a");
  // Without recycling, going back re-shows a's view without creating it again.
  f.j.clear();
  f.sm.gotoScene("a");
  f.settle(1);
  EXPECT_EQ(f.j, (Journal{"b:hide-will", "a:show-will", "b:hide-did", "a:show-did"}));
}

TEST(SceneManager, RecycleDiscardsThePreviousView) {
  Fixture f;
  f.sm.setRecycleOnSceneChange(true);
  f.sm.gotoScene("a");
  f.settle(1);
  f.sm.gotoScene("b");
  f.settle(1);
  EXPECT_EQ(f.j.back(), "a:destroy");
  EXPECT_FALSE(f.sm.find("a")->hasView());
  f.j.clear();
  f.sm.gotoScene("a");
  f.settle(1);
  EXPECT_EQ(f.j.front(), "a:create") << "a fresh view every visit";
}

TEST(SceneManager, TouchesAreIgnoredDuringAnEffect) {
  Fixture f;
  f.sm.gotoScene("a");
  f.settle(1);
  f.sm.gotoScene("b", {Effect::FromRight, 250, {}});
  f.settle(3);  // effect under way
  EXPECT_TRUE(f.sm.busy());
  f.h.tap(512, 384);
  f.settle(30);
  EXPECT_FALSE(f.sm.busy());
  EXPECT_EQ(std::count(f.j.begin(), f.j.end(), "b:touched") + std::count(f.j.begin(), f.j.end(), "a:touched"), 0);
  f.h.tap(512, 384);
  EXPECT_EQ(std::count(f.j.begin(), f.j.end(), "b:touched"), 1);
}

TEST(SceneManager, ModalOverlayTakesEveryTouchAndKnowsItsParent) {
  Fixture f;
  f.sm.gotoScene("a");
  f.settle(1);
  f.sm.showOverlay("ov", {true, Effect::SlideUp, 300, {}});
  f.settle(40);
  ASSERT_EQ(f.sm.overlayName(), "ov");
  EXPECT_EQ(f.sm.overlay()->parent(), f.sm.find("a"));
  f.j.clear();
  f.sm.overlay()->view().find("ov-bg")->setVisible(false);  // nothing of the overlay under the finger
  f.h.tap(100, 100);
  EXPECT_TRUE(f.j.empty()) << "the scene under a modal overlay does not react";
  f.sm.hideOverlay(Effect::SlideDown, 300);
  f.settle(40);
  EXPECT_EQ(f.j, (Journal{"ov:hide-will", "ov:hide-did", "ov:destroy", "unloaded"}));
  EXPECT_EQ(f.sm.overlayName(), "");
  f.h.tap(100, 100);
  EXPECT_EQ(f.j.back(), "a:touched");
}

TEST(SceneManager, NonModalOverlayLetsTouchesThroughOutsideItsContent) {
  Fixture f;
  f.sm.gotoScene("a");
  f.settle(1);
  f.sm.showOverlay("ov", {false, Effect::None, 0, {}});
  f.settle(1);
  f.sm.overlay()->view().find("ov-bg")->setVisible(false);
  f.j.clear();
  f.h.tap(100, 100);
  EXPECT_EQ(f.j, (Journal{"a:touched"}));
}

TEST(SceneManager, GotoClosesTheOverlayFirst) {
  Fixture f;
  f.sm.gotoScene("a");
  f.sm.showOverlay("ov", {true, Effect::None, 0, {}});
  f.settle(1);
  f.j.clear();
  f.sm.gotoScene("b");
  f.settle(1);
  ASSERT_GE(f.j.size(), 2u);
  EXPECT_EQ(f.j[0], "ov:hide-will");
  EXPECT_EQ(f.sm.overlayName(), "");
  EXPECT_EQ(f.sm.currentName(), "b");
}

TEST(SceneManager, RemoveSceneAndRemoveHidden) {
  Fixture f;
  f.sm.gotoScene("a");
  f.settle(1);
  f.sm.gotoScene("b");
  f.settle(1);
  f.j.clear();
  f.sm.removeHidden();
  f.settle(1);
  EXPECT_EQ(f.j, (Journal{"a:destroy", "unloaded"}));
  EXPECT_EQ(f.sm.find("a"), nullptr);
  f.j.clear();
  f.sm.removeScene("b");  // the current one: its view goes, nothing is current
  f.settle(1);
  EXPECT_EQ(f.j, (Journal{"b:destroy", "unloaded"}));
  EXPECT_EQ(f.sm.currentName(), "");
  f.sm.gotoScene("a");
  f.settle(1);
  EXPECT_EQ(f.sm.currentName(), "a");
}

TEST(SceneManager, RequestsFromHandlersRunAfterTheCurrentOne) {
  Fixture f;
  struct Hop : Scene {
    void show(Phase ph, const Params&) override {
      if (ph == Phase::Did) manager().gotoScene("b");
    }
  };
  f.sm.registerScene("hop", [] { return std::make_unique<Hop>(); });
  f.sm.gotoScene("hop");
  f.settle(2);
  EXPECT_EQ(f.sm.currentName(), "b");
}

TEST(SceneManager, UnknownScenesAreNeverShown) {
  Fixture f;
  f.sm.gotoScene("a");
  f.settle(1);
  f.sm.gotoScene("nowhere");
  f.sm.showOverlay("nothing", {true, Effect::None, 0, {}});
  f.settle(2);
  EXPECT_EQ(f.sm.currentName(), "a");
  EXPECT_EQ(f.sm.overlayName(), "");
  EXPECT_TRUE(f.h.log.contains("Scene not found: nowhere"));
  f.h.tap(100, 100);
  EXPECT_EQ(f.j.back(), "a:touched") << "no invisible modal blocker was left behind";
}

TEST(SceneManager, AScreenChangeRepaintsTheWholeWindowStripsIncluded) {
  Journal j;
  Headless h(1366, 768);  // 16:9: strips beyond the 1024-point canvas on both sides
  for (const char* n : {"a", "b"}) h->scenes().registerScene(n, [&j] { return std::make_unique<Probe>(j); });
  h->scenes().gotoScene("a");
  h.frames(2);
  h->display().newRect(h.root(), 512, 384, 40, 40);  // a small change paints a small region
  h.frames(1);
  EXPECT_LT(h->renderer().lastPixels(), 50 * 50);
  h->scenes().gotoScene("b", {Effect::CrossFade, 100, {}});
  for (int i = 0; i < 10; ++i) {
    h.frames(1);
    if (i == 0) {
      EXPECT_EQ(h->renderer().lastPixels(), 1366LL * 768) << "the change starts with a whole window";
    }
  }
  EXPECT_EQ(h->renderer().lastPixels(), 1366LL * 768) << "and ends with one";
}
