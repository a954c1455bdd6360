// SPDX-License-Identifier: MIT
// A headless app with a group to play particle effects in, and ways to look inside them.
#pragma once

#include <gtest/gtest.h>

#include "engine/particles/particle_layer.h"
#include "magic/particle_effect.h"
#include "tests/support/app_fixture.h"

namespace magic_test {

struct ParticleFixture : ::testing::Test {
  testing_support::AppFixture fx;
  engine::display::Handle<engine::display::Group> group;
  std::unique_ptr<magic::ParticleEffect> effect;

  ParticleFixture() {
    auto& g = fx.engine().stage().root().add<engine::display::Group>();
    g.setName("particlegroup");
    group = g.handle<engine::display::Group>();
    effect = std::make_unique<magic::ParticleEffect>(fx.app());
  }
  ~ParticleFixture() override { effect.reset(); }

  engine::particles::ParticleLayer* layer() {
    auto* n = group.get()->find("particles");
    return dynamic_cast<engine::particles::ParticleLayer*>(n);
  }
  size_t live() {
    auto* l = layer();
    return l ? l->system().count() : 0;
  }
  engine::audio::AudioEngine& audio() { return fx->audio(); }
  /// Any channel but the music's still sounding or paused?
  bool effectSoundsLeft() {
    for (int c = 2; c <= engine::audio::kChannelCount; ++c)
      if (audio().isPlaying(c) || audio().isPaused(c)) return true;
    return false;
  }
};

}  // namespace magic_test
