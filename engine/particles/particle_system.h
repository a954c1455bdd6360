// SPDX-License-Identifier: MIT
// A particle simulation: named emitters and particle types, attachments between them,
// continuous and one-shot starts, start and death listeners, freeze and wake. It moves only
// when stepped (once a frame, by the engine clock's frame time), and every random choice
// comes from its own seeded source, so a run with the same seed is the same run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/particles/particle_defs.h"
#include "engine/render/image_cache.h"

namespace engine::particles {

/// One live particle (public for the drawing layer and for tests).
struct Particle {
  double x = 0, y = 0;          // points
  double vx = 0, vy = 0;        // own velocity, points per second (speed change applies)
  double fall = 0;              // velocity gained from weight, points per second downwards
  double originX = 0, originY = 0;  // the emitter's position at birth
  double age = 0, lifetimeMs = 0;
  double alpha = 1, scale = 1;  // scale before the emitter's
  double emitterScale = 1;
  double rotation = 0;          // degrees
  double nextWander = 0;        // age (ms) of the next random turn
  float r = 1, g = 1, b = 1;
  std::uint16_t type = 0, emitter = 0, image = 0;
  [[nodiscard]] double drawnScale() const { return scale * emitterScale; }
};

class ParticleSystem {
 public:
  using DeathListener = std::function<void(double x, double y, double scale)>;

  ParticleSystem(render::ImageCache& images, core::Log& log, std::uint32_t seed);
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  /// Folder that type image names are read from: empty for the resources (relative
  /// "assets/..." paths), or an absolute folder such as the documents folder.
  void setImageFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
  /// The screen in layer coordinates; particles whose type asks for it die outside it.
  void setScreen(core::Bounds screen) { m_screen = screen; }

  // Emitters ------------------------------------------------------------------------------
  /// Creates (or replaces) an emitter; it does nothing until started.
  void createEmitter(const std::string& name, const EmitterDef& def);
  /// False (nothing changes) for an unknown emitter.
  bool setEmitterPosition(const std::string& name, double x, double y);
  bool setEmitterDirection(const std::string& name, double degrees);
  bool setEmitterScale(const std::string& name, double scale);
  /// Emits `rate` particles a second of `type` for `durationMs` after `delayMs`; in a
  /// one-shot start, `rate` particles at once after `delayMs`.
  bool attach(const std::string& emitter, const std::string& type, double rate, double durationMs, double delayMs = 0);
  /// Starts (or restarts from the beginning) an emitter, continuously or as one burst.
  bool start(const std::string& emitter, bool oneShot = false);
  bool stop(const std::string& emitter);
  [[nodiscard]] bool running(const std::string& emitter) const;
  /// Called each time the emitter starts (loops included), `delayMs` after the start.
  bool onStart(const std::string& emitter, std::function<void()> fn, double delayMs = 0);
  /// Called whenever a particle born of this emitter dies (not when everything is removed).
  bool onDeath(const std::string& emitter, DeathListener fn);

  // Types ---------------------------------------------------------------------------------
  /// Creates (or replaces) a type and loads its images. False, logged, when none of its
  /// images can be decoded: such a type emits nothing.
  bool createType(const std::string& name, const ParticleTypeDef& def);
  /// Changes the start colour of particles born from now on.
  bool setTypeColor(const std::string& name, core::Color color);
  [[nodiscard]] const ParticleTypeDef* type(const std::string& name) const;

  // Time ----------------------------------------------------------------------------------
  /// Advances everything by `ms` (nothing happens while frozen).
  void step(double ms);
  void freeze() { m_frozen = true; }
  void wake() { m_frozen = false; }
  [[nodiscard]] bool frozen() const { return m_frozen; }
  /// Removes every emitter, type and particle (no death listeners run).
  void clear();

  // Reading -------------------------------------------------------------------------------
  [[nodiscard]] const std::vector<Particle>& particles() const { return m_particles; }
  [[nodiscard]] std::size_t count() const { return m_particles.size(); }
  /// Images of a type (by index, creation order) and its blend mode, for drawing.
  [[nodiscard]] std::size_t typeCount() const { return m_types.size(); }
  [[nodiscard]] const std::vector<render::ImageRef>& typeImages(std::size_t t) const { return m_types[t].images; }
  [[nodiscard]] const ParticleTypeDef& typeDef(std::size_t t) const { return m_types[t].def; }
  /// Bounds of every live particle's image (layer coordinates); empty when none lives.
  [[nodiscard]] core::Bounds bounds() const;
  /// Increases on every change that alters what is drawn.
  [[nodiscard]] std::uint64_t revision() const { return m_revision; }
  /// The system's seeded random source: [0, 1). Effects that steer a system draw from it
  /// so that a seeded run stays reproducible.
  double random();

 private:
  struct Attached {
    std::uint16_t type = 0;
    double rate = 0, durationMs = 0, delayMs = 0;
    double owed = 0;      // fractional particles carried to the next step
    bool burstDone = false;
  };
  struct Emitter {
    std::string name;
    EmitterDef def;
    std::vector<Attached> attached;
    bool running = false, oneShot = false;
    double elapsed = 0;
    std::function<void()> startFn;
    double startDelay = 0;
    bool startPending = false;
    DeathListener deathFn;
    double lineCursor = 0, circleCursor = 0;
  };
  struct Type {
    std::string name;
    ParticleTypeDef def;
    std::vector<render::ImageRef> images;
  };
  struct Death {
    std::uint16_t emitter;
    double x, y, scale;
  };

  Emitter* findEmitter(const std::string& name);
  [[nodiscard]] const Emitter* findEmitter(const std::string& name) const;
  int findType(const std::string& name) const;
  void begin(Emitter& e);
  void runEmitter(std::uint16_t index, double ms);
  void emit(std::uint16_t emitter, const Attached& a, int n);
  void birth(Emitter& e, std::uint16_t emitterIndex, const Type& t, std::uint16_t typeIndex);
  bool advance(Particle& p, const Type& t, double ms);
  double uniform(double lo, double hi) { return lo + (hi - lo) * random(); }

  render::ImageCache& m_images;
  core::Log& m_log;
  std::mt19937 m_rng;
  std::filesystem::path m_folder;
  core::Bounds m_screen{0, 0, 1024, 768};
  std::vector<Emitter> m_emitters;
  std::vector<Type> m_types;
  std::vector<Particle> m_particles;
  std::vector<Death> m_deaths;  // collected during a step, reported after it
  bool m_frozen = false;
  std::uint64_t m_revision = 1;
};

}  // namespace engine::particles
