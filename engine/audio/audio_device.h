// SPDX-License-Identifier: MIT
// SDL audio + SDL_mixer opened for the process, and decoding of files into mixer-format PCM.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/audio/clip.h"

namespace engine::audio {

/// SDL_mixer is process-wide: one AudioDevice at a time makes sound. Opening on the "dummy"
/// driver works without any sound hardware and still decodes every format.
class AudioDevice {
 public:
  enum class Driver { System, Dummy };

  /// nullptr with the reason in `error` when SDL audio or the mixer cannot be opened, or
  /// (System only) when another device already holds the mixer.
  static std::unique_ptr<AudioDevice> open(Driver driver, std::string* error);
  struct Opened;
  /// Opens the system device on a worker thread: probing for sound hardware takes about
  /// 100 ms where there is none, and that need not hold up the first screen. Start it only
  /// after SDL's other subsystems are up (SDL counts subsystem users without locking).
  static std::shared_future<std::shared_ptr<Opened>> openInBackground();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  struct Decoded {
    ChunkPtr chunk;
    double durationMs = 0;
    std::size_t bytes = 0;
    std::string error;  // set when chunk is null
  };
  /// Decodes a whole file (WAV, MP3, OGG, FLAC, ...). Safe on any thread while open.
  [[nodiscard]] Decoded decode(const std::string& path) const;

  [[nodiscard]] Driver driver() const { return m_driver; }
  [[nodiscard]] const std::string& driverName() const { return m_driverName; }

 private:
  AudioDevice(Driver driver, int frequency, int channels, int bytesPerFrame, std::string name);

  Driver m_driver;
  int m_frequency;
  int m_channels;
  int m_bytesPerFrame;
  std::string m_driverName;
};

struct AudioDevice::Opened {
  std::unique_ptr<AudioDevice> device;
  std::string error;  // when device is null
};

}  // namespace engine::audio
