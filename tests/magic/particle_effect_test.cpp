// SPDX-License-Identifier: MIT
#include <fstream>

#include "tests/magic/particle_fixture.h"

namespace {

using magic_test::ParticleFixture;

// Plays the particle presets 1 to 12 in the fixture's group and checks what they draw, what they
// sound and what they leave behind. Tests start an effect with createparticle(), let frames pass,
// then look through layer() at the live particle system, or at the audio channels. Channel 1
// carries the pack music, which an effect pauses, and the channels from 2 up carry the effect's
// own sounds. clearparticle() ends an effect, and its argument says whether the music resumes.
constexpr const char* kResource = "Resource";

TEST_F(ParticleFixture, EveryPresetStartsItsEffectAndClearsItCompletely) {
  for (int preset = 1; preset <= 12; ++preset) {
    SCOPED_TRACE(preset);
    effect->createparticle("", group, kResource, preset);
    EXPECT_FALSE(effect->cleared());
    EXPECT_EQ(effect->preset(), preset);
    ASSERT_NE(layer(), nullptr);
    if (preset == 5 || preset == 12) {
      EXPECT_EQ(live(), 0u);  // nothing until the first rocket or explosion
    }
    // Long enough for presets 5 and 12 as well, which begin with no particles at all.
    fx.wait(4000);
    EXPECT_GT(live(), 0u);
    for (size_t t = 0; t < layer()->system().typeCount(); ++t) EXPECT_FALSE(layer()->system().typeImages(t).empty());
    effect->clearparticle(false);
    EXPECT_TRUE(effect->cleared());
    // cleared() is true at once, but the layer is only looked for after a further frame.
    fx.frames(1);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_FALSE(effectSoundsLeft());
  }
}

TEST_F(ParticleFixture, FireworksExplodeWhereTheRocketDied) {
  effect->createparticle("", group, kResource, 5);
  bool exploded = false;
  // At most 1200 frames, 20 seconds at 60 a second. The loop stops at the first star, which is
  // recognised by the first image of its particle type.
  for (int i = 0; i < 60 * 20 && !exploded; ++i) {
    fx.frames(1);
    for (const auto& p : layer()->system().particles())
      exploded = exploded || layer()->system().typeDef(p.type).images[0] == "fireworks_stars.png";
  }
  EXPECT_TRUE(exploded);
  // Up to 1200 frames have run, so a message logged on every frame would soon break this limit.
  EXPECT_TRUE(fx.log.lines().size() < 50);
}

TEST_F(ParticleFixture, MusicStaysPausedWhileAnEffectRunsAndComesBackAsTheRulesSay) {
  // The music has to be playing before the effect starts, or there would be nothing to pause.
  fx->playPackMusic(1);
  ASSERT_TRUE(audio().isPlaying(1));
  effect->createparticle("", group, kResource, 1);
  EXPECT_TRUE(audio().isPaused(1));
  audio().resume(1);  // something else let the music play: the next frame pauses it again
  fx.frames(1);
  EXPECT_TRUE(audio().isPaused(1));

  effect->freeze();
  EXPECT_TRUE(effect->frozen());
  EXPECT_TRUE(audio().isPlaying(1));
  EXPECT_TRUE(effectSoundsLeft());  // paused, not gone
  for (int c = 2; c <= engine::audio::kChannelCount; ++c) EXPECT_FALSE(audio().isPlaying(c));
  fx.frames(10);
  EXPECT_TRUE(audio().isPlaying(1));

  effect->wakeup();
  EXPECT_FALSE(effect->frozen());
  EXPECT_TRUE(audio().isPaused(1));
  effect->wakeup();  // without a freeze: nothing
  EXPECT_TRUE(audio().isPaused(1));

  effect->clearparticle(false);
  // Cleared with false, the effect is gone but the music stays paused until someone asks for it.
  EXPECT_TRUE(audio().isPaused(1));
  effect->clearparticle(true);  // a second clear only resumes the music
  EXPECT_TRUE(audio().isPlaying(1));
  EXPECT_FALSE(effectSoundsLeft());
}

TEST_F(ParticleFixture, ClearWithMusicResumesItEvenWithoutAnEffect) {
  fx->playPackMusic(1);
  audio().pause(1);
  effect->clearparticle(true);
  EXPECT_TRUE(audio().isPlaying(1));
  EXPECT_TRUE(effect->cleared());
}

TEST_F(ParticleFixture, FreezeStopsTimeAndWakeupMovesOn) {
  effect->createparticle("", group, kResource, 2);
  fx.wait(1500);
  // A copy, because auto drops the reference. Held by reference, the list would be compared with
  // itself and the test could not fail.
  const auto before = layer()->system().particles();
  effect->freeze();
  fx.wait(1500);
  ASSERT_EQ(layer()->system().particles().size(), before.size());
  EXPECT_EQ(layer()->system().particles().back().y, before.back().y);
  effect->wakeup();
  fx.wait(500);
  EXPECT_NE(layer()->system().particles().front().y, before.front().y);
}

TEST_F(ParticleFixture, BubblesPopIntoSparksWithADropSound) {
  effect->createparticle("", group, kResource, 7);
  bool sparks = false, drop = false;
  // 240 frames with no early exit, since sparks and sound may turn up at different moments. All
  // effect channels are sampled on each frame so that a short sound is not missed.
  for (int i = 0; i < 60 * 4; ++i) {
    fx.frames(1);
    for (const auto& p : layer()->system().particles()) sparks = sparks || p.emitter == 1;
    for (int c = 2; c <= engine::audio::kChannelCount; ++c) {
      const auto s = audio().soundOn(c);
      drop = drop || (s && s.path().find("/drop") != std::string::npos);
    }
  }
  EXPECT_TRUE(sparks);
  EXPECT_TRUE(drop);
  effect->clearparticle(true);
  EXPECT_FALSE(effectSoundsLeft());
}

TEST_F(ParticleFixture, PresetOutsideOneToTwelveIsRefusedWithOneLine) {
  for (int preset : {0, 13, -1}) {
    // Emptied in each round, so the count of one applies to this preset alone.
    fx.log.clearCaptured();
    effect->createparticle("", group, kResource, preset);
    EXPECT_EQ(fx.log.lines().size(), 1u) << preset;
    EXPECT_TRUE(effect->cleared());
    EXPECT_EQ(layer(), nullptr);
  }
}

TEST_F(ParticleFixture, UserImageMissingOrUndecodableStartsNothing) {
  { std::ofstream(fx.documents() / "par13.png") << "not a picture"; }
  // The first file is never written and the second exists but holds plain text. Both must end the
  // same way: one log line, no layer and no sound.
  for (const char* name : {"par14.png", "par13.png"}) {
    SCOPED_TRACE(name);
    fx.log.clearCaptured();
    effect->createparticle(name, group, "Documents", 3);
    EXPECT_EQ(fx.log.lines().size(), 1u);
    EXPECT_TRUE(effect->cleared());
    EXPECT_EQ(layer(), nullptr);
    EXPECT_FALSE(effectSoundsLeft());
  }
}

TEST_F(ParticleFixture, UserImageReplacesEveryImageOfThePreset) {
  testing_support::writeSolidPng(fx.documents() / "par15.png", 64, 64, 250, 120, 40);
  for (int preset : {3, 9}) {
    SCOPED_TRACE(preset);
    effect->createparticle("par15.png", group, "Documents", preset);
    ASSERT_NE(layer(), nullptr);
    const auto& sys = layer()->system();
    for (size_t t = 0; t < sys.typeCount(); ++t) {
      // Exactly one image per type means the preset's own pictures are replaced, not joined by the
      // user's.
      ASSERT_EQ(sys.typeImages(t).size(), 1u);
      EXPECT_NE(sys.typeImages(t)[0]->path().find("par15.png"), std::string::npos);
    }
    fx.wait(2000);
    EXPECT_GT(live(), 0u);
    effect->clearparticle(false);
  }
}

TEST_F(ParticleFixture, ClearingTwiceAndCreatingAgainIsHarmless) {
  effect->createparticle("", group, kResource, 4);
  fx.wait(1000);
  effect->clearparticle(false);
  effect->clearparticle(false);
  effect->createparticle("", group, kResource, 4);
  effect->createparticle("", group, kResource, 6);  // a forgotten clear does not mix two effects
  fx.wait(500);
  // Of the two effects started without a clear between them only the later one, preset 6, keeps a
  // layer.
  EXPECT_EQ(group.get()->numChildren(), 1u);
  EXPECT_EQ(effect->preset(), 6);
  effect->clearparticle(true);
}

}  // namespace
