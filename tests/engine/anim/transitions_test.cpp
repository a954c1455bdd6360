// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/anim/transitions.h"
#include "engine/display/shapes.h"
#include "engine/display/stage.h"

using namespace engine::anim;
using namespace engine::display;
using engine::core::VirtualClock;

namespace {
struct TransitionsFixture {
  VirtualClock clock;
  Transitions tr{clock};
  Stage stage;
  Rect& rect = stage.root().add<Rect>(10, 10);
  void at(double ms) {
    clock.set(ms);
    tr.update();
  }
};
}  // namespace

TEST(Transitions, ToWithDelayAndEasing) {
  TransitionsFixture f;
  f.rect.setX(100);
  TransitionSpec s;
  s.time = 1000;
  s.delay = 500;
  s.easing = Easing::InQuad;
  bool done = false;
  s.onComplete = [&] { done = true; };
  f.rect.setX(100);
  f.tr.to(f.rect.handle(), {{Prop::X, 300}, {Prop::Alpha, 0}}, s);
  f.at(400);
  EXPECT_DOUBLE_EQ(f.rect.x(), 100) << "still in its delay";
  f.at(500);
  f.at(1000);
  EXPECT_NEAR(f.rect.x(), 100 + 200 * 0.25, 1e-9);
  EXPECT_NEAR(f.rect.alpha(), 0.75, 1e-9);
  EXPECT_FALSE(done);
  f.at(1600);
  EXPECT_DOUBLE_EQ(f.rect.x(), 300);
  EXPECT_TRUE(done);
}

TEST(Transitions, StartValuesAreTakenWhenTheDelayEnds) {
  TransitionsFixture f;
  TransitionSpec s;
  s.time = 100;
  s.delay = 100;
  f.tr.to(f.rect.handle(), {{Prop::Y, 50}}, s);
  f.rect.setY(40);  // changed during the delay
  f.at(100);
  f.at(150);
  EXPECT_NEAR(f.rect.y(), 45, 1e-9);
}

TEST(Transitions, FromGoesBackToTheCurrentValue) {
  TransitionsFixture f;
  f.rect.setScale(1);
  TransitionSpec s;
  s.time = 100;
  f.tr.from(f.rect.handle(), {{Prop::XScale, 0.01}}, s);
  f.at(0);
  EXPECT_NEAR(f.rect.xScale(), 0.01, 1e-9);
  f.at(100);
  EXPECT_NEAR(f.rect.xScale(), 1, 1e-9);
}

TEST(Transitions, IterationsWithReflectRunThereAndBack) {
  TransitionsFixture f;
  f.rect.setX(0);
  TransitionSpec s;
  s.time = 1000;
  s.iterations = 4;
  s.reflect = true;
  int repeats = 0;
  s.onRepeat = [&] { ++repeats; };
  f.tr.to(f.rect.handle(), {{Prop::X, 30}}, s);
  f.at(0);
  f.at(500);
  EXPECT_NEAR(f.rect.x(), 15, 1e-9);
  f.at(1250);
  EXPECT_NEAR(f.rect.x(), 22.5, 1e-9) << "second leg runs back";
  f.at(2500);
  EXPECT_NEAR(f.rect.x(), 15, 1e-9);
  f.at(4000);
  EXPECT_NEAR(f.rect.x(), 0, 1e-9) << "an even count of reflected legs ends at the start";
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(f.tr.count(), 0u);
}

TEST(Transitions, RemovedTargetEndsQuietly) {
  TransitionsFixture f;
  TransitionSpec s;
  s.time = 1000;
  bool done = false;
  s.onComplete = [&] { done = true; };
  f.tr.to(f.rect.handle(), {{Prop::X, 100}}, s);
  f.at(0);
  f.at(300);
  f.rect.removeSelf();
  f.at(600);
  f.at(2000);
  EXPECT_FALSE(done);
  EXPECT_EQ(f.tr.count(), 0u);
}

TEST(Transitions, CancelPauseResumeByIdTagAndTarget) {
  TransitionsFixture f;
  auto& other = f.stage.root().add<Rect>(1, 1);
  TransitionSpec s;
  s.time = 1000;
  s.tag = "menu";
  bool done = false;
  s.onComplete = [&] { done = true; };
  auto id = f.tr.to(f.rect.handle(), {{Prop::X, 100}}, s);
  f.tr.to(other.handle(), {{Prop::X, 100}}, s);
  f.at(0);
  f.at(200);
  f.tr.pauseTag("menu");
  f.at(900);
  EXPECT_NEAR(f.rect.x(), 20, 1e-9);
  f.tr.resumeTag("menu");
  f.at(1000);
  EXPECT_NEAR(f.rect.x(), 30, 1e-9);
  EXPECT_TRUE(f.tr.cancel(id));
  f.tr.pauseTarget(other);
  f.at(1500);
  EXPECT_NEAR(other.x(), 30, 1e-9) << "paused by target";
  f.tr.resumeTarget(other);
  f.at(1600);
  EXPECT_NEAR(other.x(), 40, 1e-9);
  EXPECT_EQ(f.tr.cancelTarget(other), 1);
  f.at(5000);
  EXPECT_FALSE(done) << "cancelled tweens never complete";
  EXPECT_NEAR(f.rect.x(), 30, 1e-9);
}

TEST(Transitions, StepsAThousandRunningTweens) {
  TransitionsFixture f;
  std::vector<Rect*> rects;
  for (int i = 0; i < 1000; ++i) rects.push_back(&f.stage.root().add<Rect>(1, 1));
  TransitionSpec s;
  s.time = 1000;
  for (auto* r : rects) f.tr.to(r->handle(), {{Prop::X, 10}, {Prop::Rotation, 90}}, s);
  f.at(0);
  f.at(500);
  for (auto* r : rects) ASSERT_NEAR(r->x(), 5, 1e-9);
}
