// SPDX-License-Identifier: MIT
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/support/headless.h"

namespace {

using engine::particles::BirthShape;
using engine::particles::EmitterDef;
using engine::particles::Heading;
using engine::particles::Particle;
using engine::particles::ParticleSystem;
using engine::particles::ParticleTypeDef;
using testing_support::Headless;
using testing_support::TempDir;

constexpr double kFrame = 1000.0 / 60.0;

struct Sim {
  Headless h;
  TempDir dir;
  ParticleSystem sys{h->renderer().images(), h.log, 7};
  Sim() {
    testing_support::writeSolidPng(dir.path / "dot.png", 8, 8, 255, 255, 255);
    sys.setImageFolder(dir.path);
    sys.setScreen({0, 0, 1024, 768});
  }
  static ParticleTypeDef plain() {
    ParticleTypeDef d;
    d.images = {"dot.png"};
    d.imageWidth = d.imageHeight = 8;
    d.lifetimeMs = 60000;
    return d;
  }
  /// One emitter "E" at (500, 400) facing `dir`, type "T", started as a burst of `n`.
  void burst(const ParticleTypeDef& d, int n = 1, double dir = 0, double scale = 1) {
    sys.createEmitter("E", EmitterDef{500, 400, dir, scale, false});
    ASSERT_TRUE(sys.createType("T", d));
    ASSERT_TRUE(sys.attach("E", "T", n, 100));
    ASSERT_TRUE(sys.start("E", true));
  }
  void run(double ms) {
    for (double t = 0; t + 1e-9 < ms; t += kFrame) sys.step(std::min(kFrame, ms - t));
  }
  const Particle& only() { return sys.particles().at(0); }
};

struct KinematicsCase {
  const char* name;
  std::function<void(ParticleTypeDef&)> setup;
  double direction;
  double ms;
  std::function<void(ParticleSystem&)> check;
};

TEST(ParticleSystem, KinematicsTable) {
  const KinematicsCase cases[] = {
      {"speed with a relative change", [](auto& d) { d.speed = 100, d.speedChange = -0.5; }, 90, 1000,
       [](ParticleSystem& s) {
         // v(t) = 100 (1 - 0.5 dt)^k: about 100 (1 - e^-0.5) / 0.5 = 78.7 points in a second.
         EXPECT_NEAR(s.particles()[0].x - 500, 78.7, 1.5);
         EXPECT_NEAR(s.particles()[0].y, 400, 1e-6);
       }},
      {"weight pulls down", [](auto& d) { d.weight = 0.1; }, 0, 1000,
       [](ParticleSystem& s) { EXPECT_NEAR(s.particles()[0].y - 400, 0.5 * 0.1 * 2000, 3.0); }},
      {"negative weight rises", [](auto& d) { d.weight = -0.05; }, 0, 1000,
       [](ParticleSystem& s) { EXPECT_NEAR(s.particles()[0].y - 400, -0.5 * 0.05 * 2000, 2.0); }},
      {"fade in then out after the delay",
       [](auto& d) { d.alpha = 0, d.fadeIn = 2, d.fadeOut = -1, d.fadeOutDelayMs = 500; }, 0, 750,
       [](ParticleSystem& s) { EXPECT_NEAR(s.particles()[0].alpha, 0.75, 0.03); }},
      {"faded out is dead", [](auto& d) { d.alpha = 1, d.fadeOut = -2, d.fadeOutDelayMs = 100; }, 0, 700,
       [](ParticleSystem& s) { EXPECT_EQ(s.count(), 0u); }},
      {"scale in stops at the maximum", [](auto& d) { d.scale = 0.5, d.scaleIn = 2, d.scaleMax = 1.2; }, 0, 1000,
       [](ParticleSystem& s) { EXPECT_DOUBLE_EQ(s.particles()[0].scale, 1.2); }},
      {"scale out after its delay", [](auto& d) { d.scale = 1, d.scaleOut = -2, d.scaleOutDelayMs = 200; }, 0, 400,
       [](ParticleSystem& s) { EXPECT_NEAR(s.particles()[0].scale, 0.6, 0.04); }},
      {"lifetime: alive before it", [](auto& d) { d.lifetimeMs = 500; }, 0, 480,
       [](ParticleSystem& s) { EXPECT_EQ(s.count(), 1u); }},
      {"lifetime: gone after it", [](auto& d) { d.lifetimeMs = 500; }, 0, 520,
       [](ParticleSystem& s) { EXPECT_EQ(s.count(), 0u); }},
      {"removed outside the screen", [](auto& d) { d.speed = 3000; }, 90, 1000,
       [](ParticleSystem& s) { EXPECT_EQ(s.count(), 0u); }},
      {"kept outside the screen", [](auto& d) { d.speed = 3000, d.removeOutside = false; }, 90, 1000,
       [](ParticleSystem& s) { EXPECT_NEAR(s.particles()[0].x, 3500, 1); }},
      {"turned along its path", [](auto& d) { d.speed = 100, d.facing = engine::particles::Facing::AlongPath; },
       135, 100, [](ParticleSystem& s) { EXPECT_NEAR(s.particles()[0].rotation, 135, 1e-6); }},
      {"colour change per second", [](auto& d) { d.color = {1, 1, 1, 1}, d.redChange = -0.39; }, 0, 1000,
       [](ParticleSystem& s) { EXPECT_NEAR(s.particles()[0].r, 0.61, 0.01); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sim sim;
    ParticleTypeDef d = Sim::plain();
    c.setup(d);
    sim.burst(d, 1, c.direction);
    sim.run(c.ms);
    c.check(sim.sys);
  }
}

TEST(ParticleSystem, BirthShapesAndSteps) {
  struct Shape {
    BirthShape shape;
    double radius, step;
    std::vector<std::pair<double, double>> expected;  // sorted birth points; empty: check the radius only
  };
  const Shape shapes[] = {
      {BirthShape::Point, 0, 0, {{500, 400}, {500, 400}, {500, 400}, {500, 400}}},
      {BirthShape::Line, 100, 50, {{400, 400}, {450, 400}, {500, 400}, {550, 400}}},
      {BirthShape::Circle, 30, 90, {{470, 400}, {500, 370}, {500, 430}, {530, 400}}},
      {BirthShape::Disc, 50, 0, {}},
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(static_cast<int>(s.shape));
    Sim sim;
    ParticleTypeDef d = Sim::plain();
    d.shape = s.shape, d.radius = s.radius, d.step = s.step;
    sim.burst(d, 4);
    std::vector<std::pair<double, double>> got;
    for (const auto& p : sim.sys.particles()) got.emplace_back(std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000);
    std::sort(got.begin(), got.end());
    if (!s.expected.empty()) {
      EXPECT_EQ(got, s.expected);
    } else {
      for (auto [x, y] : got) EXPECT_LE(std::hypot(x - 500, y - 400), 50 + 1e-9);
    }
  }
}

TEST(ParticleSystem, OutwardHeadingLeavesThroughTheBirthPoint) {
  Sim sim;
  ParticleTypeDef d = Sim::plain();
  d.shape = BirthShape::Circle, d.radius = 10, d.step = 90, d.speed = 100, d.heading = Heading::AwayFromEmitter;
  sim.burst(d, 4);
  sim.run(500);
  for (const auto& p : sim.sys.particles()) EXPECT_NEAR(std::hypot(p.x - 500, p.y - 400), 60, 0.5);
}

TEST(ParticleSystem, LoopingContinuousAndOneShotStarts) {
  for (bool looping : {false, true}) {
    SCOPED_TRACE(looping);
    Sim sim;
    int starts = 0;
    sim.sys.createEmitter("E", EmitterDef{500, 400, 0, 1, looping});
    ASSERT_TRUE(sim.sys.createType("T", Sim::plain()));
    sim.sys.attach("E", "T", 10, 500);
    sim.sys.onStart("E", [&] { ++starts; });
    sim.sys.start("E");
    sim.run(1250);
    // 10 a second for 500 ms per start: looping starts again twice in 1.25 s.
    EXPECT_EQ(sim.sys.count(), looping ? 12u : 5u);
    EXPECT_EQ(starts, looping ? 3 : 1);
    EXPECT_EQ(sim.sys.running("E"), looping);
  }
  Sim sim;
  sim.burst(Sim::plain(), 7);
  EXPECT_EQ(sim.sys.count(), 7u);  // a burst leaves at once
  sim.run(1000);
  EXPECT_EQ(sim.sys.count(), 7u);
  EXPECT_FALSE(sim.sys.running("E"));
}

TEST(ParticleSystem, DelayedBurstAndDelayedStartSound) {
  Sim sim;
  int sounds = 0;
  sim.sys.createEmitter("E", EmitterDef{500, 400, 0, 1, false});
  ASSERT_TRUE(sim.sys.createType("T", Sim::plain()));
  sim.sys.attach("E", "T", 3, 100, 250);
  sim.sys.onStart("E", [&] { ++sounds; }, 200);
  sim.sys.start("E", true);
  sim.run(180);
  EXPECT_EQ(sim.sys.count(), 0u);
  EXPECT_EQ(sounds, 0);
  sim.run(100);
  EXPECT_EQ(sim.sys.count(), 3u);
  EXPECT_EQ(sounds, 1);
}

TEST(ParticleSystem, DeathListenerGetsPositionAndDrawnScale) {
  Sim sim;
  ParticleTypeDef d = Sim::plain();
  d.lifetimeMs = 300, d.scale = 0.5;
  std::vector<std::array<double, 3>> deaths;
  sim.burst(d, 3, 0, 2);
  sim.sys.onDeath("E", [&](double x, double y, double s) {
    deaths.push_back({x, y, s});
    // A listener may restart its own emitter: the new burst is born at once.
    if (deaths.size() == 3) sim.sys.start("E", true);
  });
  sim.run(320);
  ASSERT_EQ(deaths.size(), 3u);
  for (const auto& dd : deaths) EXPECT_EQ(dd, (std::array<double, 3>{500, 400, 1.0}));
  EXPECT_EQ(sim.sys.count(), 3u);
  sim.sys.clear();  // removing everything is not a death
  EXPECT_EQ(deaths.size(), 3u);
}

TEST(ParticleSystem, FreezeStopsTimeAndWakeResumesIt) {
  Sim sim;
  ParticleTypeDef d = Sim::plain();
  d.speed = 100;
  sim.sys.createEmitter("E", EmitterDef{500, 400, 90, 1, true});
  ASSERT_TRUE(sim.sys.createType("T", d));
  sim.sys.attach("E", "T", 10, 99999);
  sim.sys.start("E");
  sim.run(500);
  const auto before = sim.sys.particles();
  sim.sys.freeze();
  sim.run(2000);
  ASSERT_EQ(sim.sys.count(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(sim.sys.particles()[i].x, before[i].x);
  sim.sys.wake();
  sim.run(500);
  EXPECT_GT(sim.sys.count(), before.size());
  EXPECT_GT(sim.sys.particles()[0].x, before[0].x);
}

TEST(ParticleSystem, ClearTwiceIsHarmlessAndTheNamesCanBeUsedAgain) {
  Sim sim;
  sim.burst(Sim::plain(), 5);
  sim.sys.clear();
  sim.sys.clear();
  EXPECT_EQ(sim.sys.count(), 0u);
  EXPECT_FALSE(sim.sys.start("E"));
  sim.run(100);
  sim.burst(Sim::plain(), 2);
  EXPECT_EQ(sim.sys.count(), 2u);
}

TEST(ParticleSystem, StartColourChangesOnlyLaterBirths) {
  Sim sim;
  sim.burst(Sim::plain(), 1);
  sim.sys.setTypeColor("T", {1, 0, 0, 1});
  sim.sys.start("E", true);
  ASSERT_EQ(sim.sys.count(), 2u);
  EXPECT_EQ(sim.sys.particles()[0].g, 1.0f);
  EXPECT_EQ(sim.sys.particles()[1].g, 0.0f);
  EXPECT_EQ(sim.sys.particles()[1].r, 1.0f);
}

TEST(ParticleSystem, SameSeedSameRun) {
  auto runOnce = [] {
    Sim sim;
    ParticleTypeDef d = Sim::plain();
    d.speed = 50, d.speedExtra = 100, d.spread = 360, d.shape = BirthShape::Disc, d.radius = 80;
    d.wanderIntervalMs = 100, d.wanderAmount = 40;
    sim.sys.createEmitter("E", EmitterDef{500, 400, 0, 1, true});
    EXPECT_TRUE(sim.sys.createType("T", d));
    sim.sys.attach("E", "T", 40, 99999);
    sim.sys.start("E");
    sim.run(2000);
    std::vector<double> xs;
    for (const auto& p : sim.sys.particles()) xs.push_back(p.x + p.y);
    return xs;
  };
  EXPECT_EQ(runOnce(), runOnce());
}

TEST(ParticleSystem, UnknownNamesAndMissingImagesAreRefused) {
  Sim sim;
  ParticleTypeDef d = Sim::plain();
  d.images = {"missing.png"};
  EXPECT_FALSE(sim.sys.createType("T", d));
  sim.sys.createEmitter("E", EmitterDef{});
  EXPECT_FALSE(sim.sys.attach("E", "Nope", 1, 100));
  EXPECT_FALSE(sim.sys.start("Nope"));
  EXPECT_TRUE(sim.sys.attach("E", "T", 5, 100));
  sim.sys.start("E", true);
  EXPECT_EQ(sim.sys.count(), 0u);  // a type without an image emits nothing
}

}  // namespace
