// SPDX-License-Identifier: MIT
// Every generated sound decodes with SDL2_mixer, lasts as long as it should and never clips.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Kind {
  OneShot,  // starts and ends in silence: no click at either end
  Loop,     // played round and round: no silence at the ends, no step at the seam
};

struct Expected {
  std::string path;  // under assets/, as the app names it
  double minSeconds;
  double maxSeconds;
  Kind kind = Kind::OneShot;
};

const std::string kShared = "shared/audio/";
const std::string kParticle = "shared/audio/particle/particle";

std::string packAudio(int pack) { return "packs/pack" + std::to_string(pack) + "/audio/"; }
std::string packMusic(int pack) { return packAudio(pack) + "musicbg" + std::to_string(pack) + ".mp3"; }

std::vector<Expected> expectedSounds() {
  std::vector<Expected> all = {
      {kShared + "sfx_shorttap_high.mp3", 0.08, 0.25},
      {kShared + "sfx_shorttap_low.mp3", 0.08, 0.25},
      {kShared + "sfx_solvefirst.mp3", 1.5, 4.0},
      {kShared + "sfx_magicbtn.mp3", 0.6, 1.5},
      {kShared + "sfx_home.mp3", 0.25, 0.6},
      {kShared + "shutter.mp3", 0.15, 0.5},
      {kShared + "snap.mp3", 0.15, 0.4},
      {kShared + "tick.mp3", 0.02, 0.1},
      {kShared + "sfx_blink.mp3", 0.1, 0.3},
      {kShared + "shape/square.mp3", 0.4, 1.6},
      {kShared + "shape/parallelogram.mp3", 0.4, 1.6},
      {kShared + "shape/triangle.mp3", 0.4, 1.6},
      {kShared + "shape/small_triangle.mp3", 0.4, 1.8},
      {kShared + "shape/medium_triangle.mp3", 0.4, 1.8},
      {kShared + "shape/big_triangle.mp3", 0.4, 1.8},
      // the shape names wait for it, so it must be over quickly
      {kShared + "timer_start.mp3", 0.5, 1.5},
      {kShared + "good_job_1.mp3", 2.0, 4.0},
      {kShared + "good_job.mp3", 2.0, 4.0},
      {kShared + "sfx_spring.mp3", 0.5, 1.1},
      // the help screen closes by itself after 30 s
      {kShared + "sfx_tutorial.mp3", 15.0, 25.0},
      {kParticle + "1/wind.mp3", 7.5, 8.5, Kind::Loop},
      {kParticle + "2/wind.mp3", 7.5, 8.5, Kind::Loop},
      {kParticle + "3/beat.mp3", 7.5, 8.5, Kind::Loop},
      {kParticle + "4/drop2.mp3", 0.2, 0.8},
      {kParticle + "5/fireworks_launch.mp3", 0.5, 1.6},
      {kParticle + "5/fireworks_explode.mp3", 0.6, 2.0},
      {kParticle + "6/pond.mp3", 7.5, 8.5, Kind::Loop},
      {kParticle + "7/drop1.mp3", 0.1, 0.4},
      {kParticle + "7/drop2.mp3", 0.1, 0.4},
      {kParticle + "7/drop3.mp3", 0.1, 0.4},
      {kParticle + "8/rainy_street.mp3", 7.5, 8.5, Kind::Loop},
      {kParticle + "9/music.mp3", 9.5, 10.5, Kind::Loop},
      {kParticle + "10/helicopter.mp3", 5.5, 6.5, Kind::Loop},
      {kParticle + "11/magic.mp3", 7.5, 8.5, Kind::Loop},
      {kParticle + "12/explosion.mp3", 0.6, 1.6},
  };
  for (int key = 1; key <= 8; ++key) {
    all.push_back({kShared + "piano_" + std::to_string(key) + ".mp3", 0.9, 1.6});
  }
  for (int pack = 1; pack <= 3; ++pack) {
    // decoded whole into memory at start: long enough to breathe, short enough to keep small
    all.push_back({packMusic(pack), 30.0, 45.0, Kind::Loop});
    for (int level = 1; level <= 12; ++level) {
      const std::string folder = packAudio(pack) + "level" + std::to_string(level) + "/";
      all.push_back({folder + "sfx_tnailopen.mp3", 0.4, 3.0});
      all.push_back({folder + "sfx_accsplaced.mp3", 0.3, 1.2});
    }
  }
  return all;
}

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// -1 dBFS in 16-bit samples
const double kPeakLimit = 32768.0 * std::pow(10.0, -1.0 / 20.0);

/// A decoded sound as the mixer holds it: interleaved 16-bit stereo at 44.1 kHz.
struct Decoded {
  std::vector<int16_t> samples;
  double seconds() const { return double(samples.size()) / kChannels / kRate; }
  int peak() const {
    int most = 0;
    for (int16_t s : samples) most = std::max(most, std::abs(int(s)));
    return most;
  }
  /// RMS in dBFS of frames [first, first + count).
  double rmsDb(size_t first, size_t count) const {
    double sum = 0.0;
    const size_t end = std::min(samples.size(), (first + count) * kChannels);
    for (size_t i = first * kChannels; i < end; ++i) sum += double(samples[i]) * samples[i];
    const double frames = double(end - first * kChannels) / kChannels;
    return 10.0 * std::log10(std::max(sum / (frames * kChannels), 1e-9) / (32768.0 * 32768.0));
  }
  /// Loudest 50 ms window, in dBFS: what a listener takes as the loudness of a short sound.
  double loudestDb() const {
    const size_t frames = samples.size() / kChannels, width = kRate / 20;
    if (frames <= width) return rmsDb(0, frames);
    double best = -200.0;
    for (size_t f = 0; f + width <= frames; f += width / 5) best = std::max(best, rmsDb(f, width));
    return best;
  }
  size_t frames() const { return samples.size() / kChannels; }
  int sample(size_t frame, int channel) const { return samples[frame * kChannels + channel]; }
};

fs::path assets() {
  const char* dir = std::getenv("APP_ASSETS");
  return dir ? fs::path(dir) : fs::path("assets");
}

/// Decodes one file with SDL2_mixer (audio must be open), or fails the test saying why.
std::optional<Decoded> decode(const std::string& path) {
  const fs::path file = assets() / path;
  if (!fs::is_regular_file(file)) {
    ADD_FAILURE() << "missing: assets/" << path;
    return std::nullopt;
  }
  std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
  if (!chunk) {
    ADD_FAILURE() << "cannot decode assets/" << path << ": " << Mix_GetError();
    return std::nullopt;
  }
  const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
  return Decoded{std::vector<int16_t>(begin, begin + chunk->alen / sizeof(int16_t))};
}

/// Opens the mixer once for the suite, in the format the app's mixer uses.
class Sounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(channels, kChannels);
    ASSERT_EQ(format, AUDIO_S16SYS);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(Sounds, EachDecodesWithinItsLengthAndBelowMinusOneDbfs) {
  for (const Expected& e : expectedSounds()) {
    SCOPED_TRACE(e.path);
    const auto sound = decode(e.path);
    if (!sound) continue;
    EXPECT_GE(sound->seconds(), e.minSeconds);
    EXPECT_LE(sound->seconds(), e.maxSeconds);
    EXPECT_LT(sound->peak(), kPeakLimit) << "peak at " << 20.0 * std::log10(sound->peak() / 32768.0);
    EXPECT_GT(sound->peak(), 32768 / 100) << "practically silent";
  }
}

TEST_F(Sounds, OneShotsStartAndEndWithoutAClick) {
  for (const Expected& e : expectedSounds()) {
    if (e.kind != Kind::OneShot) continue;
    SCOPED_TRACE(e.path);
    const auto sound = decode(e.path);
    if (!sound || sound->frames() == 0) continue;
    // faded in and out: the outermost samples are within 1% of full scale
    for (int c = 0; c < kChannels; ++c) {
      EXPECT_LT(std::abs(sound->sample(0, c)), 328);
      EXPECT_LT(std::abs(sound->sample(sound->frames() - 1, c)), 328);
    }
  }
}

TEST_F(Sounds, LoopsHaveNoSilentEndsAndNoStepAtTheSeam) {
  for (const Expected& e : expectedSounds()) {
    if (e.kind != Kind::Loop) continue;
    SCOPED_TRACE(e.path);
    const auto sound = decode(e.path);
    if (!sound || sound->frames() < size_t(kRate)) continue;
    const size_t edge = kRate / 20, last = sound->frames() - 1;
    EXPECT_GT(sound->rmsDb(0, edge), -50.0) << "silence at the start";
    EXPECT_GT(sound->rmsDb(sound->frames() - edge, edge), -50.0) << "silence at the end";
    for (int c = 0; c < kChannels; ++c) {
      int steepest = 0;
      for (size_t f = 1; f <= last; ++f)
        steepest = std::max(steepest, std::abs(sound->sample(f, c) - sound->sample(f - 1, c)));
      // going round from the last sample to the first is no bigger a jump than any inside
      EXPECT_LE(std::abs(sound->sample(0, c) - sound->sample(last, c)), steepest) << "channel " << c;
    }
  }
}

TEST_F(Sounds, MusicSitsUnderTheNarrationAndTheEffects) {
  const auto narration = decode(kShared + "sfx_solvefirst.mp3");
  const auto tap = decode(kShared + "sfx_shorttap_high.mp3");
  ASSERT_TRUE(narration && tap);
  for (int pack = 1; pack <= 3; ++pack) {
    SCOPED_TRACE(packMusic(pack));
    const auto music = decode(packMusic(pack));
    if (!music) continue;
    EXPECT_LT(music->loudestDb(), narration->loudestDb() - 3.0);
    EXPECT_LT(music->loudestDb(), tap->loudestDb() - 3.0);
  }
}

/// Difference in dB between the loudest and the quietest of `paths` (loudest 50 ms of each).
double loudnessSpread(const std::vector<std::string>& paths, std::string& report) {
  double quietest = 0.0, loudest = -200.0;
  for (const std::string& path : paths) {
    const auto sound = decode(path);
    if (!sound) continue;
    quietest = std::min(quietest, sound->loudestDb());
    loudest = std::max(loudest, sound->loudestDb());
    report += path + ": " + std::to_string(sound->loudestDb()) + " dBFS\n";
  }
  return loudest - quietest;
}

TEST_F(Sounds, SpokenLinesOfThePuzzleAreEvenlyLoud) {
  // shape names, hints and the solve-first line follow each other within seconds
  std::vector<std::string> lines = {kShared + "shape/square.mp3", kShared + "shape/parallelogram.mp3",
                                    kShared + "shape/triangle.mp3", kShared + "shape/small_triangle.mp3",
                                    kShared + "shape/medium_triangle.mp3", kShared + "shape/big_triangle.mp3",
                                    kShared + "sfx_solvefirst.mp3"};
  for (int pack = 1; pack <= 3; ++pack) lines.push_back(packAudio(pack) + "level1/sfx_tnailopen.mp3");
  std::string report;
  EXPECT_LT(loudnessSpread(lines, report), 4.0) << report;
}

TEST_F(Sounds, ToyPianoKeysAreEvenlyLoud) {
  std::vector<std::string> keys;
  for (int key = 1; key <= 8; ++key) keys.push_back(kShared + "piano_" + std::to_string(key) + ".mp3");
  std::string report;
  EXPECT_LT(loudnessSpread(keys, report), 3.0) << report;
}

}  // namespace
