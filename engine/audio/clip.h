// SPDX-License-Identifier: MIT
// The decoded data behind a SoundHandle (engine-internal).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine::audio {

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const;
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

struct Clip {
  /// Deferred: known but not decoded; decoded on a worker when first played.
  enum class State { Deferred, Decoding, Ready, Failed };

  std::string path;
  State state = State::Decoding;  // changes only on the event thread
  ChunkPtr chunk;                 // PCM in the mixer's output format, set when Ready
  double durationMs = 0;          // one pass
  std::size_t bytes = 0;          // size of the PCM data
};

}  // namespace engine::audio
