// SPDX-License-Identifier: MIT
// Stand-in of the particle effect on this branch: it records what the Magic layer asks
// for in the log and keeps the three state answers, and draws nothing.
#include "magic/particle_effect.h"

#include "app/app.h"

namespace magic {

ParticleEffect::ParticleEffect(app::App& app) : m_app(app) {}

ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::createparticle(const std::string& image, engine::display::Handle<engine::display::Group> target,
                                    const std::string& source, int preset) {
  (void)target;
  m_preset = preset;
  m_frozen = false;
  m_app.log().line("Particle create " + std::to_string(preset) + " " + source + (image.empty() ? "" : " " + image));
}

void ParticleEffect::clearparticle(bool resumeMusic) {
  if (m_preset != 0) m_app.log().line(std::string("Particle clear") + (resumeMusic ? " resume" : ""));
  if (resumeMusic) m_app.resumeMusic();
  m_preset = 0;
  m_frozen = false;
}

void ParticleEffect::freeze() {
  if (m_preset != 0) m_frozen = true;
}

void ParticleEffect::wakeup() { m_frozen = false; }

bool ParticleEffect::cleared() const { return m_preset == 0; }
bool ParticleEffect::frozen() const { return m_frozen; }
int ParticleEffect::preset() const { return m_preset; }

}  // namespace magic
