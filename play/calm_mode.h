// SPDX-License-Identifier: MIT
// Calm mode: play without bounces, flashes or a moving picture, and with softer sounds, for
// a child whom quick motion upsets. A grown-up switches it on in the parents' page; it is
// also on wherever the desktop asks programs for reduced motion.
#pragma once

#include <array>
#include <optional>

#include "engine/audio/audio_engine.h"

namespace app {
class App;
}

namespace play {

/// The volume every effect channel plays at in calm mode (the music keeps its own).
inline constexpr double kCalmSoundVolume = 0.5;

/// What the desktop says about animations: false when it asks for reduced motion, none
/// when that cannot be read (no such desktop setting on this machine).
std::optional<bool> desktopAnimationsEnabled();

/// Calm when the grown-up switched it on or the desktop asks for reduced motion.
[[nodiscard]] constexpr bool calmFrom(bool switchedOn, std::optional<bool> desktopAnimations) {
  return switchedOn || desktopAnimations == false;
}
/// The app's calm mode now: the record's switch and the desktop's wish.
bool calmMode(const app::App& app);

/// Softens every effect channel (all but the music channel 1) while it lives, and gives
/// each channel back the volume it had.
class SoftSounds {
 public:
  explicit SoftSounds(engine::audio::AudioEngine& audio);
  ~SoftSounds();
  SoftSounds(const SoftSounds&) = delete;
  SoftSounds& operator=(const SoftSounds&) = delete;

 private:
  engine::audio::AudioEngine& m_audio;
  std::array<double, engine::audio::kChannelCount + 1> m_saved{};
};

}  // namespace play
