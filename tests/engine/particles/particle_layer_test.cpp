// SPDX-License-Identifier: MIT
#include "engine/particles/particle_layer.h"

#include <gtest/gtest.h>

#include "tests/support/headless.h"

namespace {

using engine::particles::EmitterDef;
using engine::particles::ParticleLayer;
using engine::particles::ParticleSystem;
using engine::particles::ParticleTypeDef;
using engine::render::BlendMode;
using testing_support::Headless;
using testing_support::TempDir;

struct LayerFixture : ::testing::Test {
  Headless h;
  TempDir dir;
  std::shared_ptr<ParticleSystem> sys;
  ParticleLayer* layer = nullptr;
  void SetUp() override {
    testing_support::writeSolidPng(dir.path / "white.png", 16, 16, 255, 255, 255);
    testing_support::writeSolidPng(dir.path / "red.png", 16, 16, 255, 0, 0);
    sys = std::make_shared<ParticleSystem>(h->renderer().images(), h.log, 3);
    sys->setImageFolder(dir.path);
    layer = &h.root().add<ParticleLayer>(sys);
  }
  void type(const std::string& name, const std::string& image, BlendMode blend, double size = 64) {
    ParticleTypeDef d;
    d.images = {image};
    d.imageWidth = d.imageHeight = size;
    d.blend = blend;
    d.lifetimeMs = 10000;
    ASSERT_TRUE(sys->createType(name, d));
  }
  void burst(const std::string& emitter, double x, double y, const std::string& t, int n) {
    sys->createEmitter(emitter, EmitterDef{x, y, 0, 1, false});
    sys->attach(emitter, t, n, 100);
    sys->start(emitter, true);
    layer->refresh();
  }
};

TEST_F(LayerFixture, OneDrawCallPerImageAndBlendMode) {
  type("Big", "white.png", BlendMode::Add);
  type("Small", "white.png", BlendMode::Add, 32);  // same image and blend: same batch
  type("Red", "red.png", BlendMode::Add);
  type("Soft", "white.png", BlendMode::Normal);
  burst("A", 200, 200, "Big", 50);
  burst("B", 400, 200, "Small", 50);
  burst("C", 600, 200, "Red", 50);
  h->renderNow();
  EXPECT_EQ(layer->lastBatchCount(), 2);
  burst("D", 800, 200, "Soft", 5);
  h->renderNow();
  EXPECT_EQ(layer->lastBatchCount(), 3);
}

TEST_F(LayerFixture, DrawsOnTheWindowPathAndInScreenshots) {
  type("Dot", "white.png", BlendMode::Add);
  burst("E", 300, 300, "Dot", 1);
  h->renderNow();
  const auto px = h.pixel(300, 300);
  EXPECT_GT(px[0], 200);
  EXPECT_LT(h.pixel(100, 100)[0], 30);
  engine::core::ImageData shot;
  ASSERT_TRUE(h->screenshot(shot));
  auto at = [&](int x, int y) { return shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4]; };
  EXPECT_GT(at(300, 300), 200);
  EXPECT_LT(at(100, 100), 30);
  EXPECT_LT(at(300, 340), 30);  // 64 points wide: nothing 40 points below its centre
}

TEST_F(LayerFixture, ReportsTheParticlesBoundsAndRedrawsOnlyWhenTheyMove) {
  EXPECT_TRUE(layer->contentBounds().width() == 0);
  type("Dot", "white.png", BlendMode::Normal);
  burst("E", 500, 400, "Dot", 1);
  const auto b = layer->contentBounds();
  EXPECT_LE(b.xMin, 500 - 32);
  EXPECT_GE(b.xMax, 500 + 32);
  EXPECT_TRUE(b.contains({500, 400}));
  h->renderNow();
  EXPECT_FALSE(h->stage().dirty());
  layer->step(16);
  EXPECT_TRUE(h->stage().dirty());
  sys->clear();
  layer->refresh();
  h->renderNow();
  layer->step(16);  // nothing lives: nothing to redraw
  EXPECT_FALSE(h->stage().dirty());
}

TEST_F(LayerFixture, NeverTakesTouches) {
  type("Dot", "white.png", BlendMode::Normal);
  burst("E", 500, 400, "Dot", 3);
  for (const auto& hit : h->stage().hitTest({500, 400})) EXPECT_NE(hit.get(), layer);
}

}  // namespace
