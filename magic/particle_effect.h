// SPDX-License-Identifier: MIT
// The module "class.particle_effect": the twelve animated effects that play over the
// decorated picture, one at a time, each with its images and sounds. While an effect runs
// the background music (channel 1) stays paused; freezing gives it back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/sound.h"
#include "engine/display/group.h"
#include "engine/display/handle.h"

namespace app {
class App;
}
namespace engine::particles {
class ParticleLayer;
class ParticleSystem;
}  // namespace engine::particles

namespace magic {

struct Preset;

class ParticleEffect {
 public:
  explicit ParticleEffect(app::App& app);
  ~ParticleEffect();
  ParticleEffect(const ParticleEffect&) = delete;
  ParticleEffect& operator=(const ParticleEffect&) = delete;
  /// Builds and starts preset 1..12 into `target`. `source` is "Resource" (pack images) or
  /// "Documents" (`image` is a file name in the documents folder used for every type).
  void createparticle(const std::string& image, engine::display::Handle<engine::display::Group> target,
                      const std::string& source, int preset);
  void clearparticle(bool resumeMusic);   ///< removes the effect and its sounds; harmless twice
  void freeze();                          ///< time stands still
  void wakeup();                          ///< a frozen effect moves on
  [[nodiscard]] bool cleared() const;
  [[nodiscard]] bool frozen() const;
  [[nodiscard]] int preset() const;

 private:
  void build(const Preset& p, const std::string& userImage);
  void loadSounds(const Preset& p);
  void teardown();
  void onFrame(double nowMs);
  // Frame and event behaviour of the presets that have one (particle_behaviour.cpp).
  void frameBehaviour(double nowMs);
  void splatFrame();
  void fireworksFrame();
  void rocketDied(double x, double y, double scale);
  void bubbleDied(double x, double y, double scale);
  void starsFrame(double nowMs);
  void fireballFrame();
  [[nodiscard]] double random();
  [[nodiscard]] int randomWhole(int from, int to);
  /// Plays `sound` on `channel` (stopping what played there).
  void playOn(const engine::audio::SoundHandle& sound, int channel, int loops = 0);

  app::App& m_app;
  std::shared_ptr<engine::particles::ParticleSystem> m_system;
  engine::display::Handle<engine::particles::ParticleLayer> m_layer;
  unsigned m_frameHook = 0;
  double m_lastFrameMs = -1;
  std::uint32_t m_runs = 0;  // seeds each effect's random source: reproducible, never the same twice
  int m_preset = 0;
  bool m_cleared = true;
  bool m_frozen = false;
  double m_width = 1024, m_height = 768;  // the screen, W and H of the presets
  engine::audio::SoundHandle m_main, m_second;
  // Channels of their own, which no other sound of the app uses: a tap or a piano key
  // never cuts an effect's loop, and replaying a sound restarts it in place.
  int m_mainChannel = 20, m_secondChannel = 21;
  bool m_mainLoops = false;
  std::array<engine::audio::SoundHandle, 3> m_drops;
  std::array<int, 3> m_dropChannels{22, 23, 25};
  int m_explosion = 0;  // fireworks: which of the three explosions went last
};

}  // namespace magic
