// SPDX-License-Identifier: MIT
// Channel rules shared by both backends: replace, pause layers, suspend, end reports.
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/clip.h"
#include "engine/audio/device_mixer.h"
#include "engine/audio/sound_cache.h"
#include "engine/audio/stream_loader.h"
#include "engine/audio/virtual_mixer.h"
#include "engine/core/log.h"
#include "engine/core/post_queue.h"

namespace engine::audio {

AudioEngine::AudioEngine(Options options, const core::Clock& clock, core::PostQueue& queue, core::Log& log)
    : m_clock(clock), m_queue(queue), m_log(log), m_cache(std::make_unique<SoundCache>(options.cacheBytes)) {
  m_volumes.fill(1.0);
  if (options.backend == Backend::Device && options.pending.valid()) {
    m_pending = options.pending;
    return;
  }
  AudioDevice::Opened opened;
  if (options.backend == Backend::Device) opened.device = AudioDevice::open(AudioDevice::Driver::System, &opened.error);
  adopt(std::move(opened), options.backend == Backend::Device);
}

void AudioEngine::settle() const {
  if (!m_pending.valid()) return;
  const std::shared_ptr<AudioDevice::Opened> opened = m_pending.get();
  m_pending = {};
  adopt(opened ? std::move(*opened) : AudioDevice::Opened{}, true);
}

void AudioEngine::adopt(AudioDevice::Opened opened, bool wanted) const {
  m_device = std::move(opened.device);
  if (m_device) {
    m_backend = Backend::Device;
    m_mixer = std::make_unique<DeviceMixer>();
    m_log.line("audio: playing through " + m_device->driverName());
  } else if (wanted) {
    m_log.line("audio: no audio device (" + opened.error + "), using the virtual mixer");
  }
  if (!m_device) {
    // Decoding still needs an open mixer; the dummy driver needs no hardware.
    std::string error;
    m_device = AudioDevice::open(AudioDevice::Driver::Dummy, &error);
    if (!m_device) m_log.line("audio: cannot decode sounds (" + error + ")");
    m_mixer = std::make_unique<VirtualMixer>(m_clock);
  }
  for (int ch = 1; ch <= kChannelCount; ++ch) m_mixer->setVolume(ch, m_volumes[static_cast<std::size_t>(ch)]);
  if (m_device) {
    auto* self = const_cast<AudioEngine*>(this);  // the results come back on the event thread
    m_streams = std::make_unique<StreamLoader>(
        *m_device, [self, guard = m_lifetime.guard()](std::weak_ptr<Clip> weak, AudioDevice::Decoded decoded) {
          // Worker thread: hand over to the event thread. The shared wrapper keeps the task
          // copyable; an undelivered chunk is freed with it.
          auto payload = std::make_shared<AudioDevice::Decoded>(std::move(decoded));
          self->m_queue.post([self, guard, weak = std::move(weak), payload] {
            if (guard.expired()) return;
            if (auto clip = weak.lock()) self->streamDecoded(clip, std::move(*payload));
          });
        });
  }
}

AudioEngine::~AudioEngine() {
  settle();  // never leave a device opening behind
  m_streams.reset();
  for (int ch = 1; ch <= kChannelCount; ++ch)
    if (at(ch).started) m_mixer->halt(ch);
}

SoundHandle AudioEngine::loadSound(const std::filesystem::path& path) {
  const std::string key = path.string();
  if (auto hit = m_cache->find(key); hit && hit->state == Clip::State::Ready) return SoundHandle(hit);
  if (m_pending.valid() && m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    // The device is still opening (the first screen is being built): do not wait for it
    // here; this sound is decoded on a worker when it is first played.
    if (auto hit = m_cache->find(key)) return SoundHandle(hit);
    auto clip = std::make_shared<Clip>();
    clip->path = key;
    clip->state = Clip::State::Deferred;
    m_cache->put(clip);
    return SoundHandle(clip);
  }
  settle();
  if (!m_device) {
    m_log.line("audio: cannot load " + key + ": no decoder");
    return {};
  }
  AudioDevice::Decoded decoded = m_device->decode(key);
  if (!decoded.chunk) {
    m_log.line("audio: cannot load " + key + ": " + decoded.error);
    return {};
  }
  auto clip = std::make_shared<Clip>();
  clip->path = key;
  clip->state = Clip::State::Ready;
  clip->chunk = std::move(decoded.chunk);
  clip->durationMs = decoded.durationMs;
  clip->bytes = decoded.bytes;
  m_cache->put(clip);
  return SoundHandle(clip);
}

SoundHandle AudioEngine::loadStream(const std::filesystem::path& path) {
  settle();
  const std::string key = path.string();
  if (auto hit = m_cache->find(key)) return SoundHandle(hit);  // ready, or the same decoding
  if (!m_streams) {
    m_log.line("audio: cannot load " + key + ": no decoder");
    return {};
  }
  auto clip = std::make_shared<Clip>();
  clip->path = key;
  m_cache->put(clip);
  m_streams->enqueue(clip);
  return SoundHandle(clip);
}

SoundHandle AudioEngine::loadStreamOnDemand(const std::filesystem::path& path) {
  const std::string key = path.string();
  if (auto hit = m_cache->find(key)) return SoundHandle(hit);
  if (!m_pending.valid() && !m_streams) {  // a device still opening decides when it plays
    m_log.line("audio: cannot load " + key + ": no decoder");
    return {};
  }
  auto clip = std::make_shared<Clip>();
  clip->path = key;
  clip->state = Clip::State::Deferred;
  m_cache->put(clip);
  m_onDemand.push_back(clip);
  return SoundHandle(clip);
}

void AudioEngine::decodeOnDemand(const std::shared_ptr<Clip>& clip) {
  if (!m_streams) {
    m_log.line("audio: cannot load " + clip->path + ": no decoder");
    clip->state = Clip::State::Failed;
    return;
  }
  // Tracks of this kind that play nowhere give their PCM back first.
  std::erase_if(m_onDemand, [](const std::weak_ptr<Clip>& w) { return w.expired(); });
  for (const auto& w : m_onDemand) {
    const auto other = w.lock();
    if (!other || other == clip || other->state != Clip::State::Ready) continue;
    bool playing = false;
    for (int ch = 1; ch <= kChannelCount; ++ch) playing = playing || at(ch).clip == other;
    if (playing) continue;
    other->chunk.reset();
    other->bytes = 0;
    other->state = Clip::State::Deferred;
    m_cache->resized(*other);
  }
  clip->state = Clip::State::Decoding;
  m_streams->enqueue(clip);
}

void AudioEngine::streamDecoded(const std::shared_ptr<Clip>& clip, AudioDevice::Decoded decoded) {
  if (clip->state != Clip::State::Decoding) return;
  if (!decoded.chunk) {
    m_log.line("audio: cannot load " + clip->path + ": " + decoded.error);
    clip->state = Clip::State::Failed;
    m_cache->remove(clip->path);
    for (int ch = 1; ch <= kChannelCount; ++ch)
      if (at(ch).clip == clip) clear(ch);  // it never played, so no onComplete
    return;
  }
  clip->chunk = std::move(decoded.chunk);
  clip->durationMs = decoded.durationMs;
  clip->bytes = decoded.bytes;
  clip->state = Clip::State::Ready;
  m_cache->resized(*clip);
  for (int ch = 1; ch <= kChannelCount; ++ch)
    if (at(ch).clip == clip && !at(ch).started && !startOn(ch)) clear(ch);
}

bool AudioEngine::startOn(int channel) {
  Channel& c = at(channel);
  if (!m_mixer->start(channel, *c.clip, c.loops)) {
    m_log.line("audio: cannot play " + c.clip->path + " on channel " + std::to_string(channel));
    return false;
  }
  c.started = true;
  if (c.paused || c.suspended) m_mixer->pause(channel);
  return true;
}

void AudioEngine::release(SoundHandle& handle) {
  if (handle.empty()) return;
  for (int ch = 1; ch <= kChannelCount; ++ch)
    if (at(ch).clip == handle.clip()) clear(ch);
  handle = SoundHandle();
}

bool AudioEngine::ended(int channel) const {
  const Channel& c = at(channel);
  return c.clip && c.started && m_mixer->hasEnded(channel);
}

bool AudioEngine::active(int channel) const { return valid(channel) && at(channel).clip && !ended(channel); }

void AudioEngine::reap() {
  for (int ch = 1; ch <= kChannelCount; ++ch) {
    if (!ended(ch)) continue;
    Channel& c = at(ch);
    if (c.onComplete) {
      m_finished.push_back([fn = std::move(c.onComplete), owner = c.owner] {
        if (!owner.expired()) fn();
      });
    }
    c = Channel{};
  }
}

void AudioEngine::clear(int channel) {
  Channel& c = at(channel);
  if (c.started) m_mixer->halt(channel);
  c = Channel{};
}

int AudioEngine::play(const SoundHandle& sound, PlayOptions options) {
  if (sound.empty() || sound.clip()->state == Clip::State::Failed) return 0;
  settle();
  reap();
  int ch = options.channel;
  if (ch == 0) {
    ch = findFreeChannel();
    if (ch == 0) {
      m_log.line("audio: no free channel for " + sound.path());
      return 0;
    }
  } else if (!valid(ch)) {
    m_log.line("audio: bad channel " + std::to_string(ch));
    return 0;
  }
  clear(ch);
  if (sound.clip()->state == Clip::State::Deferred) {
    decodeOnDemand(sound.clip());
    if (sound.clip()->state == Clip::State::Failed) return 0;
  }
  Channel& c = at(ch);
  c.clip = sound.clip();
  c.loops = std::max(options.loops, -1);
  c.onComplete = std::move(options.onComplete);
  c.owner = options.owner;
  c.suspended = m_suspended;
  if (c.clip->state == Clip::State::Ready && !startOn(ch)) {
    clear(ch);
    return 0;
  }
  return ch;
}

void AudioEngine::stop(int channel) {
  if (!valid(channel)) return;
  reap();
  clear(channel);
}

void AudioEngine::stopAll() {
  reap();
  for (int ch = 1; ch <= kChannelCount; ++ch) clear(ch);
}

void AudioEngine::pause(int channel) {
  if (!active(channel)) return;
  Channel& c = at(channel);
  if (c.paused) return;
  c.paused = true;
  if (c.started && !c.suspended) m_mixer->pause(channel);
}

void AudioEngine::resume(int channel) {
  if (!active(channel)) return;
  Channel& c = at(channel);
  if (!c.paused) return;
  c.paused = false;
  if (c.started && !c.suspended) m_mixer->resume(channel);
}

void AudioEngine::pauseAll() {
  for (int ch = 1; ch <= kChannelCount; ++ch) pause(ch);
}

void AudioEngine::resumeAll() {
  for (int ch = 1; ch <= kChannelCount; ++ch) resume(ch);
}

bool AudioEngine::isPlaying(int channel) const {
  return active(channel) && !at(channel).paused && !at(channel).suspended;
}

bool AudioEngine::isPaused(int channel) const {
  return active(channel) && (at(channel).paused || at(channel).suspended);
}

void AudioEngine::setVolume(int channel, double volume) {
  if (!valid(channel)) return;
  const double v = std::clamp(volume, 0.0, 1.0);
  m_volumes[static_cast<std::size_t>(channel)] = v;
  if (m_mixer) m_mixer->setVolume(channel, v);  // none yet while the device opens
}

double AudioEngine::volume(int channel) const {
  return valid(channel) ? m_volumes[static_cast<std::size_t>(channel)] : 0.0;
}

int AudioEngine::findFreeChannel() const {
  for (int ch = 1; ch <= kChannelCount; ++ch)
    if (!active(ch)) return ch;
  return 0;
}

SoundHandle AudioEngine::soundOn(int channel) const {
  return active(channel) ? SoundHandle(at(channel).clip) : SoundHandle();
}

void AudioEngine::setSuspended(bool suspended) {
  if (suspended == m_suspended) return;
  m_suspended = suspended;
  for (int ch = 1; ch <= kChannelCount; ++ch) {
    if (!active(ch)) continue;
    Channel& c = at(ch);
    c.suspended = suspended;
    if (!c.started || c.paused) continue;  // an app pause outlives the suspension
    if (suspended)
      m_mixer->pause(ch);
    else
      m_mixer->resume(ch);
  }
}

void AudioEngine::update() {
  // A device opening in the background is taken as soon as it is there, never waited for.
  if (m_pending.valid() && m_pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) settle();
  reap();
  std::vector<std::function<void()>> due;
  due.swap(m_finished);
  for (auto& fn : due) fn();  // may play again, even on the same channel
}

bool AudioEngine::awaitingCompletion() const {
  if (!m_finished.empty()) return true;
  for (int ch = 1; ch <= kChannelCount; ++ch) {
    const Channel& c = at(ch);
    if (c.clip && (c.onComplete || !c.started)) return true;
  }
  return false;
}

std::size_t AudioEngine::cachedBytes() const { return m_cache->bytes(); }
std::size_t AudioEngine::cachedSounds() const { return m_cache->size(); }

}  // namespace engine::audio
