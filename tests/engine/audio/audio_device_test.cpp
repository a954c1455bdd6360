// SPDX-License-Identifier: MIT
// The SDL_mixer backend, on SDL's dummy driver: real playback in real time, no speakers.
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "tests/engine/audio/audio_test_fixture.h"

namespace engine::audio {
namespace {

class DeviceAudioTest : public ::testing::Test {
 protected:
  DeviceAudioTest() {
    // Never the speakers of the machine running the tests: SDL's dummy driver plays in real
    // time into nothing.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    log.setStdout(false);
    log.setCapture(true);
    engine::testing::writeSineWav(dir / "blip.wav", 0.05);
  }
  static AudioEngine::Options device() {
    AudioEngine::Options o;
    o.backend = AudioEngine::Backend::Device;
    return o;
  }
  /// Runs frames in real time until `done` or `ms` (10 s by default).
  template <typename Pred>
  bool runUntil(AudioEngine& engine, Pred done, int ms = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      queue.drain();
      engine.update();
    }
    return done();
  }
  core::Log log;
  core::RealClock clock;
  core::PostQueue queue;
  engine::testing::ScratchDir dir;
};

TEST_F(DeviceAudioTest, PlaysToTheEndThroughSdlMixer) {
  AudioEngine engine(device(), clock, queue, log);
  ASSERT_EQ(engine.backend(), AudioEngine::Backend::Device);
  const SoundHandle blip = engine.loadSound(dir / "blip.wav");
  int done = 0;
  ASSERT_EQ(engine.play(blip, {12, 0, [&] { ++done; }, {}}), 12);
  EXPECT_TRUE(engine.isPlaying(12));
  ASSERT_TRUE(runUntil(engine, [&] { return done == 1; }));
  EXPECT_FALSE(engine.isPlaying(12));
}

TEST_F(DeviceAudioTest, StoppedAndPausedSoundsDoNotComplete) {
  AudioEngine engine(device(), clock, queue, log);
  const SoundHandle blip = engine.loadSound(dir / "blip.wav");
  int done = 0;
  engine.play(blip, {2, 0, [&] { ++done; }, {}});
  engine.play(blip, {3, 0, [&] { ++done; }, {}});
  engine.stop(2);
  engine.pause(3);
  // The 50 ms sound gets twenty times its length to complete by mistake.
  EXPECT_FALSE(runUntil(engine, [&] { return done != 0; }, 1000));
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(engine.isPaused(3));
  engine.resume(3);
  ASSERT_TRUE(runUntil(engine, [&] { return done == 1; }));
}

TEST_F(DeviceAudioTest, SecondDeviceEngineFallsBackToVirtual) {
  AudioEngine first(device(), clock, queue, log);
  AudioEngine second(device(), clock, queue, log);
  EXPECT_EQ(first.backend(), AudioEngine::Backend::Device);
  EXPECT_EQ(second.backend(), AudioEngine::Backend::Virtual);
  EXPECT_TRUE(log.contains("audio: no audio device (the mixer is already in use), using the virtual mixer"));
  EXPECT_FALSE(second.loadSound(dir / "blip.wav").empty());  // still decodes
}

TEST_F(DeviceAudioTest, NoAudioDeviceFallsBackToVirtual) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioEngine engine(device(), clock, queue, log);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(engine.backend(), AudioEngine::Backend::Virtual);
  EXPECT_FALSE(engine.loadSound(dir / "blip.wav").empty());
  bool logged = false;
  for (const auto& line : log.lines()) logged |= line.rfind("audio: no audio device (", 0) == 0;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace engine::audio
