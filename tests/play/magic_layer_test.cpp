// SPDX-License-Identifier: MIT
// The Magic layer's shell as the puzzle scene uses it: its groups, showing and hiding, the
// draw toggle and banner once solved, usage time, listeners, clean-up.
#include <gtest/gtest.h>

#include "magic/magic_layer.h"
#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

// Each matching event adds 1 through the bool, so tests can compare totals before and after a
// step.
int usageEvents(app::App& a) {
  int n = 0;
  for (const auto& e : a.analytics().events()) n += e.category == "Magic" && e.action == "Usage Time";
  return n;
}

}  // namespace

// Checks the state right after opening, before any pull: the layer rests at its hidden offset, yet
// its listeners are already attached.
TEST(MagicLayer, NewBuildsTheHandedOverGroups) {
  PlayFixture p;
  p.open(2);
  auto& m = *p.visit().magic;
  ASSERT_TRUE(m.drawboard().alive());
  EXPECT_EQ(m.Bg()->alpha(), 0);
  EXPECT_NEAR(m.Bg()->width(), 1024 * p.app()._gbl.scaleX, 1e-9);
  EXPECT_EQ(m.Bg()->height(), 768);
  ASSERT_EQ(m.paintgroup()->numChildren(), 2u) << "the transparent full-screen base and the empty picture";
  EXPECT_EQ(m.paintgroup()->child(0)->alpha(), 0);
  EXPECT_EQ(m.paintgroup()->child(1)->name(), "paintpicture");
  EXPECT_FALSE(m.particle_controlpanel()->isVisible());
  EXPECT_FALSE(m.drawonoff()->isVisible());
  EXPECT_EQ(m.offset(), magic::MagicLayer::kHiddenOffset);
  EXPECT_TRUE(m.listenersAttached()) << "attached when the scene was shown";
}

TEST(MagicLayer, SlidePullPushBeforeAndAfterSolving) {
  PlayFixture p;
  p.open(2);
  auto& m = *p.visit().magic;
  // Drops the ad calls made while the scene opened, so the counts below cover only push and slide.
  p.f.ad->clear();
  m.push();
  p.f.wait(200);
  EXPECT_FALSE(m.drawonoff()->isVisible()) << "before solving push leaves the toggle alone";
  EXPECT_EQ(p.f.ad->count("showBannerAd"), 0);
  m.slide();
  EXPECT_EQ(p.f.ad->count("hide"), 1);
  p.f.wait(300);
  EXPECT_EQ(m.offset(), 0);
  EXPECT_EQ(p.visit().ui.panelgroup->y(), -433) << "the left panel made room";
  EXPECT_EQ(usageEvents(p.app()), 0);
  m.slide();  // shown: slide hides it without posting
  p.f.wait(200);
  EXPECT_EQ(m.offset(), 150);
  EXPECT_EQ(usageEvents(p.app()), 0);
  EXPECT_TRUE(m.usageRunning()) << "the period runs on while the layer is down";
  // With the 300 and 200 ms waits above, about 2500 ms pass after the first slide, which the event
  // reports as "2 secs".
  p.f.wait(2000);
  m.slide();  // showing again ends the previous period
  EXPECT_EQ(usageEvents(p.app()), 1);
  const auto& last = p.app().analytics().events().back();
  EXPECT_EQ(last.label, "2 secs");
}

// The counterpart of the unsolved case above: here push brings both the toggle and the banner, and
// pull takes both away again.
TEST(MagicLayer, OnceSolvedPushShowsTheToggleAndTheBanner) {
  PlayFixture p;
  p.open(2);
  p.solveAll();
  // Solving raises the layer by itself within this wait, so no pull() is needed before the offset
  // is checked.
  p.f.wait(7000);
  auto& m = *p.visit().magic;
  ASSERT_EQ(m.offset(), 0);
  p.f.ad->clear();
  p.f.tap(600, 300);  // a touch on the background pushes the layer down
  p.f.wait(200);
  EXPECT_EQ(m.offset(), 150);
  EXPECT_TRUE(m.drawonoff()->isVisible());
  EXPECT_EQ(p.f.ad->count("showBannerAd"), 1);
  m.pull();
  p.f.wait(200);
  EXPECT_FALSE(m.drawonoff()->isVisible());
  EXPECT_EQ(p.f.ad->count("hide"), 1);
}

// clear() posts an event only when a period is running, and stops that period.
TEST(MagicLayer, ClearEndsTheUsagePeriod) {
  PlayFixture p;
  p.open(2);
  auto& m = *p.visit().magic;
  m.clear();
  EXPECT_EQ(usageEvents(p.app()), 0) << "no period ran";
  m.timeStart();
  // The extra 100 ms keeps the reading just past the third whole second.
  p.f.wait(3100);
  EXPECT_EQ(m.usageSeconds(), 3);
  m.clear();
  EXPECT_EQ(usageEvents(p.app()), 1);
  EXPECT_EQ(p.app().analytics().events().back().label, "3 secs");
  EXPECT_FALSE(m.usageRunning());
}

TEST(MagicLayer, EventTriggerAttachesAndDetachesRegisteredHandlers) {
  PlayFixture p;
  p.open(2);
  auto& m = *p.visit().magic;
  int touches = 0;
  // Bg is built with alpha 0, so it is made hit-testable for the taps to reach it.
  m.Bg()->setHitTestable(true);
  m.registerTouch(m.Bg(), [&](const engine::display::TouchEvent& e) {
    // Counting only the Began phase makes one tap add exactly 1, though its release reaches the
    // handler too.
    touches += e.phase == engine::display::TouchPhase::Began;
    return true;
  });
  p.f.tap(600, 300);
  EXPECT_EQ(touches, 1) << "registered while attached: live at once";
  m.eventTrigger(false);
  p.f.tap(600, 300);
  EXPECT_EQ(touches, 1);
  // The handler is not registered again: the layer keeps it while detached, and attaching once
  // more brings it back a single time, so the count goes from 1 to 2.
  m.eventTrigger(true);
  p.f.tap(600, 300);
  EXPECT_EQ(touches, 2);
}
