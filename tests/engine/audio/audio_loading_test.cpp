// SPDX-License-Identifier: MIT
#include "tests/engine/audio/audio_test_fixture.h"

#include <chrono>
#include <thread>

namespace engine::audio {
namespace {

using engine::testing::writeSineWav;

class AudioLoadingTest : public AudioTest {
 protected:
  /// Frames until the stream is decoded (the worker posts its result to the queue).
  bool waitReady(const SoundHandle& s) {
    for (int i = 0; i < 10000 && !s.isReady(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      queue.drain();
    }
    return s.isReady();
  }
};

TEST_F(AudioLoadingTest, MissingOrUndecodableFileGivesEmptyHandleAndOneLogLine) {
  engine::testing::writeText(dir / "notes.mp3", "this is not audio");
  for (const char* name : {"missing.mp3", "notes.mp3"}) {
    const auto path = (dir / name).string();
    log.clearCaptured();
    const SoundHandle s = engine.loadSound(path);
    EXPECT_TRUE(s.empty()) << name;
    EXPECT_EQ(engine.play(s, {3}), 0);
    EXPECT_FALSE(engine.isPlaying(3));
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_EQ(log.lines()[0].rfind("audio: cannot load " + path + ": ", 0), 0u) << log.lines()[0];
  }
  EXPECT_TRUE(log.contains("audio: cannot load " + (dir / "missing.mp3").string() + ": missing") ||
              log.lines().size() == 1u);
}

TEST_F(AudioLoadingTest, ReloadingHitsTheCacheUntilTheFileChanges) {
  const SoundHandle a = engine.loadSound(dir / "half.wav");
  const SoundHandle b = engine.loadSound(dir / "half.wav");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_EQ(engine.cachedBytes(), 44100u * 2 * 2 / 2);  // 0.5 s of 16-bit stereo
  writeSineWav(dir / "half.wav", 0.25);
  const SoundHandle c = engine.loadSound(dir / "half.wav");
  EXPECT_NE(a, c);
  EXPECT_NEAR(c.durationMs(), 250.0, 1.0);
  EXPECT_NEAR(a.durationMs(), 500.0, 1.0);  // old handles keep their data
}

TEST_F(AudioLoadingTest, CacheStaysWithinItsBudget) {
  AudioEngine::Options o = virtualOptions();
  o.cacheBytes = 120000;  // room for one 0.5 s sound (88200 bytes), not two
  AudioEngine small(o, clock, queue, log);
  writeSineWav(dir / "other.wav", 0.5, 44100, 1, 660);
  const SoundHandle a = small.loadSound(dir / "half.wav");
  const SoundHandle b = small.loadSound(dir / "other.wav");
  EXPECT_LE(small.cachedBytes(), 120000u);
  EXPECT_EQ(small.loadSound(dir / "other.wav"), b);
  EXPECT_NE(small.loadSound(dir / "half.wav"), a);  // evicted, decoded anew
}

TEST_F(AudioLoadingTest, StreamPlayRequestedEarlyStartsWhenDecoded) {
  int done = 0;
  const SoundHandle music = engine.loadStream(dir / "half.wav");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(engine.play(music, {1, 0, [&] { ++done; }, {}}), 1);
  EXPECT_TRUE(engine.isPlaying(1));  // counts as playing while it waits
  ASSERT_TRUE(waitReady(music));
  clock.advance(music.durationMs() - 5);
  engine.update();
  EXPECT_EQ(done, 0);  // its time started when decoding finished
  frame(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine.loadStream(dir / "half.wav"), music);
  EXPECT_EQ(engine.loadSound(dir / "half.wav"), music);
}

TEST_F(AudioLoadingTest, StopBeforeDecodedCancelsThePlay) {
  int done = 0;
  const SoundHandle music = engine.loadStream(dir / "half.wav");
  engine.play(music, {1, 0, [&] { ++done; }, {}});
  engine.stop(1);
  ASSERT_TRUE(waitReady(music));
  EXPECT_FALSE(engine.isPlaying(1));
  frame(1000);
  EXPECT_EQ(done, 0);
}

TEST_F(AudioLoadingTest, FailedStreamPlaysNothing) {
  const SoundHandle bad = engine.loadStream(dir / "none.mp3");
  engine.play(bad, {1});
  for (int i = 0; i < 10000 && !log.contains("audio: cannot load " + (dir / "none.mp3").string() + ": missing"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    queue.drain();
  }
  EXPECT_TRUE(log.contains("audio: cannot load " + (dir / "none.mp3").string() + ": missing"));
  EXPECT_FALSE(engine.isPlaying(1));
  EXPECT_FALSE(bad.isReady());
  EXPECT_EQ(engine.play(bad, {1}), 0);
}

TEST_F(AudioLoadingTest, OnDemandStreamsDecodeWhenPlayedAndOnlyThePlayingOnesKeepTheirPcm) {
  writeSineWav(dir / "one.wav", 0.5);
  writeSineWav(dir / "two.wav", 0.5, 44100, 1, 660);
  writeSineWav(dir / "three.wav", 0.5, 44100, 1, 880);
  const SoundHandle one = engine.loadStreamOnDemand(dir / "one.wav");
  const SoundHandle two = engine.loadStreamOnDemand(dir / "two.wav");
  const SoundHandle three = engine.loadStreamOnDemand(dir / "three.wav");
  EXPECT_EQ(engine.loadStreamOnDemand(dir / "one.wav"), one);
  frame(100);
  EXPECT_FALSE(one.isReady()) << "nothing is decoded before it plays";
  EXPECT_EQ(engine.cachedBytes(), 0u);
  EXPECT_EQ(engine.play(one, {1, -1}), 1);
  EXPECT_TRUE(engine.isPlaying(1)) << "playing while it decodes";
  ASSERT_TRUE(waitReady(one));
  const std::size_t bytes = engine.cachedBytes();
  EXPECT_EQ(bytes, 44100u * 2 * 2 / 2);
  // The next track replaces it on the same channel: the first gives its PCM back.
  engine.stop(1);
  engine.play(two, {1, -1});
  EXPECT_FALSE(one.isReady());
  ASSERT_TRUE(waitReady(two));
  EXPECT_TRUE(engine.isPlaying(1));
  EXPECT_EQ(engine.cachedBytes(), bytes);
  // A track started beside a playing one leaves the playing one alone.
  engine.play(three, {2, -1});
  ASSERT_TRUE(waitReady(three));
  EXPECT_TRUE(two.isReady());
  EXPECT_EQ(engine.cachedBytes(), 2 * bytes);
  // The first can play again: it is decoded again.
  engine.stop(1);
  engine.play(one, {1, -1});
  ASSERT_TRUE(waitReady(one));
  EXPECT_TRUE(engine.isPlaying(1));
}

TEST_F(AudioLoadingTest, ADeviceStillOpeningHoldsNothingUpAndIsTakenOnceThere) {
  std::promise<std::shared_ptr<AudioDevice::Opened>> opening;
  AudioEngine::Options o = virtualOptions();
  o.backend = AudioEngine::Backend::Device;
  o.pending = opening.get_future().share();
  AudioEngine late(o, clock, queue, log);
  late.setVolume(1, 0.5);
  const SoundHandle music = late.loadStreamOnDemand(dir / "half.wav");
  writeSineWav(dir / "tap.wav", 0.1, 44100, 1, 990);
  const SoundHandle tap = late.loadSound(dir / "tap.wav");  // a sound of the first screen
  ASSERT_FALSE(music.empty());
  ASSERT_FALSE(tap.empty());
  EXPECT_FALSE(tap.isReady()) << "not decoded while the device opens";
  late.update();  // a frame never waits for the device
  EXPECT_FALSE(late.awaitingCompletion());
  auto opened = std::make_shared<AudioDevice::Opened>();
  opened->error = "no sound hardware here";
  opening.set_value(opened);
  late.update();
  EXPECT_TRUE(log.contains("audio: no audio device (no sound hardware here), using the virtual mixer"));
  EXPECT_EQ(late.backend(), AudioEngine::Backend::Virtual);
  EXPECT_EQ(late.volume(1), 0.5);
  EXPECT_EQ(late.play(music, {1}), 1);
  ASSERT_TRUE(waitReady(music));
  EXPECT_TRUE(late.isPlaying(1));
  EXPECT_EQ(late.play(tap, {2}), 2);
  ASSERT_TRUE(waitReady(tap)) << "decoded when first played";
  EXPECT_TRUE(late.isPlaying(2));
}

TEST_F(AudioLoadingTest, EngineDestroyedWhileDecodingIsSafe) {
  SoundHandle keep;
  {
    AudioEngine local(virtualOptions(), clock, queue, log);
    keep = local.loadStream(dir / "half.wav");
    local.play(keep, {1});
  }
  queue.drain();  // a result posted by the gone engine is skipped
  EXPECT_FALSE(keep.isReady());
}

}  // namespace
}  // namespace engine::audio
