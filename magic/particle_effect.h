// SPDX-License-Identifier: MIT
// The module "class.particle_effect": one running particle effect (presets 1 to 12) drawn
// into a group of the puzzle scene.
#pragma once

#include <string>

#include "engine/display/group.h"
#include "engine/display/handle.h"

namespace app {
class App;
}

namespace magic {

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
  app::App& m_app;
  int m_preset = 0;
  bool m_frozen = false;
};

}  // namespace magic
