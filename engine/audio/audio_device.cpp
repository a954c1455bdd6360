// SPDX-License-Identifier: MIT
// Opening SDL_mixer on the system or the dummy driver; file decoding through Mix_LoadWAV_RW.
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <system_error>

#include "engine/audio/sound.h"

namespace engine::audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // ~23 ms of latency at 44.1 kHz

bool initAudioSubsystem(AudioDevice::Driver driver) {
  if (driver == AudioDevice::Driver::System) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // Override priority, because an SDL_AUDIODRIVER variable would win over a normal hint.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(Driver driver, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (driver == Driver::System && Mix_QuerySpec(nullptr, nullptr, nullptr) > 0)
    return fail("the mixer is already in use");
  if (!initAudioSubsystem(driver)) return fail(std::string("no audio: ") + SDL_GetError());
  // Load the decoders now, on this thread, so that later decoding on workers only reads them.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    std::string why = std::string("cannot open audio: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(std::move(why));
  }
  // Mix_Pause stores SDL_GetTicks() as its "paused" flag, so a pause within the first
  // millisecond after SDL started would be a no-op. Let the tick counter leave 0 first.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  // Channel 0 exists but is never used, so app channel n is mixer channel n.
  Mix_AllocateChannels(kChannelCount + 1);
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  const char* name = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<AudioDevice>(
      new AudioDevice(driver, frequency, channels, bytesPerFrame, name ? name : "unknown"));
}

std::shared_future<std::shared_ptr<AudioDevice::Opened>> AudioDevice::openInBackground() {
  return std::async(std::launch::async, [] {
    auto o = std::make_shared<Opened>();
    o->device = open(Driver::System, &o->error);
    return o;
  }).share();
}

AudioDevice::AudioDevice(Driver driver, int frequency, int channels, int bytesPerFrame, std::string name)
    : m_driver(driver),
      m_frequency(frequency),
      m_channels(channels),
      m_bytesPerFrame(bytesPerFrame),
      m_driverName(std::move(name)) {}

AudioDevice::~AudioDevice() {
  // A dummy device may share the mixer with a playing one; only the owner of the channels halts them.
  if (m_driver == Driver::System) Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Decoded AudioDevice::decode(const std::string& path) const {
  Decoded out;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    out.error = "missing";
    return out;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    out.error = SDL_GetError();
    return out;
  }
  out.chunk.reset(Mix_LoadWAV_RW(rw, 1));
  if (!out.chunk) {
    out.error = Mix_GetError();
    return out;
  }
  out.bytes = out.chunk->alen;
  const double framesPerMs = m_frequency / 1000.0;
  out.durationMs = m_bytesPerFrame > 0 ? (out.bytes / m_bytesPerFrame) / framesPerMs : 0.0;
  return out;
}

}  // namespace engine::audio
