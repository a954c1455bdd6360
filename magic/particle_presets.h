// SPDX-License-Identifier: MIT
// The twelve Magic effects as data: their emitters, particle types, attachments and sounds.
// What a preset does each frame or when a particle dies is in particle_behaviour.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/particle_defs.h"

namespace magic {

/// Attachment duration that stands for "until the effect is cleared".
inline constexpr double kUntilCleared = 99999;
/// The same for the paint splats.
inline constexpr double kSplatsUntilCleared = 9999;

/// Emitter position as fractions of the screen (W = 1024 x scaleX, H = 768) plus points.
struct PresetEmitter {
  std::string name;
  double xOfWidth = 0.5, yOfHeight = 0.5, dx = 0, dy = 0;
  double direction = 0;
  bool looping = false;
  bool startAtOnce = false;
  double scale = 1;
};

struct PresetType {
  std::string name;
  engine::particles::ParticleTypeDef def;  // its `images` are file names of the preset folder
  double radiusOfWidth = 0;                // added to def.radius times W (lines across the screen)
};

struct PresetAttachment {
  std::string emitter, type;
  double rate = 0, durationMs = kUntilCleared, delayMs = 0;
};

struct Preset {
  int number = 0;
  std::vector<PresetEmitter> emitters;
  std::vector<PresetType> types;
  std::vector<PresetAttachment> attachments;
  /// Main sound (file in the preset's sound folder): a loop started with the effect, or,
  /// when `soundEmitter` is set, played each time that emitter starts.
  std::string mainSound;
  std::string soundEmitter;
  std::string secondSound;          // fireworks: each explosion
  std::vector<std::string> drops;   // bubbles: one at random as each bubble pops
};

/// Preset 1..12; null for any other number.
const Preset* particlePreset(int number);

/// "assets/packs/pack{p}/magic/particle/particle{n}/" and "assets/shared/audio/particle/particle{n}/".
std::string particleImageFolder(int pack, int preset);
std::string particleSoundFolder(int preset);

}  // namespace magic
