// SPDX-License-Identifier: MIT
// Sounds on 32 numbered channels: loading (cached), playing, pausing, volumes, end reports.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound.h"
#include "engine/core/lifetime.h"

namespace engine::core {
class Clock;
class Log;
class PostQueue;
}  // namespace engine::core

namespace engine::audio {

class Mixer;
class SoundCache;
class StreamLoader;

/// Everything runs on the event thread. Two backends behind the same rules: Device plays
/// through SDL_mixer; Virtual is silent and ends each sound after its decoded duration on
/// `clock` (headless runs, tests). Device falls back to Virtual, logged, when no audio device
/// opens. Only one Device engine can exist at a time (SDL_mixer is process-wide).
class AudioEngine {
 public:
  enum class Backend { Device, Virtual };
  struct Options {
    Backend backend = Backend::Virtual;
    std::size_t cacheBytes = 64 * 1024 * 1024;  // decoded PCM kept for instant reloads
    /// Device backend: a device being opened in the background (AudioDevice::
    /// openInBackground). The engine waits for it only when a sound is first loaded or
    /// played; until then it works without one.
    std::shared_future<std::shared_ptr<AudioDevice::Opened>> pending;
  };

  AudioEngine(Options options, const core::Clock& clock, core::PostQueue& queue, core::Log& log);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  [[nodiscard]] Backend backend() const {
    settle();
    return m_backend;
  }

  /// Decodes the whole file now (or takes it from the cache). A missing or undecodable file
  /// logs one line and gives an empty handle. While a device opens in the background the
  /// file is decoded when first played instead (failures are logged then).
  SoundHandle loadSound(const std::filesystem::path& path);
  /// For long files: returns at once and decodes on a worker thread. A play requested before
  /// the decoding finished starts when it finishes; a stop before then cancels it.
  SoundHandle loadStream(const std::filesystem::path& path);
  /// A stream decoded only when first played, and whose PCM is dropped again when another
  /// such stream starts while it plays nowhere: of several long tracks (one music per pack)
  /// only the ones playing take memory.
  SoundHandle loadStreamOnDemand(const std::filesystem::path& path);
  /// Stops every channel playing the sound (without onComplete) and empties `handle`.
  void release(SoundHandle& handle);

  /// Plays on options.channel (stopping what played there, without its onComplete) or on the
  /// first free channel. Returns the channel, or 0 (empty handle, failed stream, bad or no
  /// free channel).
  int play(const SoundHandle& sound, PlayOptions options = {});
  void stop(int channel);
  void stopAll();
  void pause(int channel);
  void resume(int channel);
  void pauseAll();
  void resumeAll();
  /// Sounding now, or waiting for its stream; false when paused.
  [[nodiscard]] bool isPlaying(int channel) const;
  [[nodiscard]] bool isPaused(int channel) const;
  /// 0..1 per channel, 1 at start; kept across plays.
  void setVolume(int channel, double volume);
  [[nodiscard]] double volume(int channel) const;
  /// First channel neither playing nor paused, or 0.
  [[nodiscard]] int findFreeChannel() const;
  /// The sound on `channel`, empty when the channel is free.
  [[nodiscard]] SoundHandle soundOn(int channel) const;

  /// App suspend: true pauses everything that sounds; false resumes exactly those channels
  /// (channels the app had paused itself stay paused).
  void setSuspended(bool suspended);
  [[nodiscard]] bool isSuspended() const { return m_suspended; }

  /// Once per frame: notices sounds that reached their end and runs their onComplete.
  void update();

  /// Does a playing sound wait for its end to be reported (or a stream to start)? The event
  /// loop then keeps polling; otherwise it may sleep until something else happens.
  [[nodiscard]] bool awaitingCompletion() const;
  [[nodiscard]] std::size_t cachedBytes() const;
  /// Decoded sounds the cache holds (leak checks).
  [[nodiscard]] std::size_t cachedSounds() const;

 private:
  struct Channel {
    std::shared_ptr<Clip> clip;  // null = free
    int loops = 0;
    std::function<void()> onComplete;
    core::Guard owner;
    bool started = false;   // false while waiting for its stream
    bool paused = false;    // by the app
    bool suspended = false; // by setSuspended
  };

  void decodeOnDemand(const std::shared_ptr<Clip>& clip);
  /// Takes the device opened in the background (waiting for it), once.
  void settle() const;
  void adopt(AudioDevice::Opened opened, bool wanted) const;
  [[nodiscard]] static bool valid(int channel) { return channel >= 1 && channel <= kChannelCount; }
  [[nodiscard]] bool ended(int channel) const;
  [[nodiscard]] bool active(int channel) const;
  Channel& at(int channel) { return m_channels[static_cast<std::size_t>(channel)]; }
  [[nodiscard]] const Channel& at(int channel) const { return m_channels[static_cast<std::size_t>(channel)]; }
  void reap();
  void clear(int channel);
  bool startOn(int channel);
  void streamDecoded(const std::shared_ptr<Clip>& clip, AudioDevice::Decoded decoded);

  const core::Clock& m_clock;
  core::PostQueue& m_queue;
  core::Log& m_log;
  // Set once the device is known (see settle); logically const before that.
  mutable std::shared_future<std::shared_ptr<AudioDevice::Opened>> m_pending;
  mutable Backend m_backend = Backend::Virtual;
  mutable std::unique_ptr<AudioDevice> m_device;
  mutable std::unique_ptr<Mixer> m_mixer;
  std::unique_ptr<SoundCache> m_cache;
  std::array<Channel, kChannelCount + 1> m_channels{};
  std::array<double, kChannelCount + 1> m_volumes{};
  std::vector<std::function<void()>> m_finished;  // onComplete calls due at the next update
  bool m_suspended = false;
  core::Lifetime m_lifetime;
  std::vector<std::weak_ptr<Clip>> m_onDemand;  // streams decoded when played, see loadStreamOnDemand
  mutable std::unique_ptr<StreamLoader> m_streams;  // last: joined first
};

}  // namespace engine::audio
