// SPDX-License-Identifier: MIT
// What the splats, fireworks, bubbles, stars and fireballs do each frame or when one of
// their particles dies. Every random choice comes from the effect's seeded source.
#include <cmath>

#include "app/app.h"
#include "engine/particles/particle_layer.h"
#include "magic/particle_effect.h"

namespace magic {

namespace {

struct Rgb {
  double r, g, b;
};
// red, green, blue, yellow, magenta, white, cyan
constexpr Rgb kSplatColours[7] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

engine::core::Color colour(double r, double g, double b) {
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1};
}

}  // namespace

void ParticleEffect::frameBehaviour(double nowMs) {
  switch (m_preset) {
    case 4: splatFrame(); break;
    case 5: fireworksFrame(); break;
    case 9: starsFrame(nowMs); break;
    case 12: fireballFrame(); break;
    default: break;
  }
}

void ParticleEffect::splatFrame() {
  if (random() >= 1.0 / 20) return;
  Rgb c = kSplatColours[randomWhole(0, 6)];
  for (double* v : {&c.r, &c.g, &c.b})
    if (*v == 0) *v = random() * 0.5;
  auto& sys = *m_system;
  sys.setTypeColor("BigSplat", colour(0.75 * c.r, 0.75 * c.g, 0.75 * c.b));
  sys.setTypeColor("SmallSplats", colour(c.r, c.g, c.b));
  sys.setEmitterPosition("E1", m_width / 2 - 300 + randomWhole(1, 600), m_height / 2 - 200 + randomWhole(1, 400));
  sys.setEmitterScale("E1", 0.75 + random() * 0.25);
  sys.start("E1", true);  // one big splat, five small ones and the drop sound
}

void ParticleEffect::fireworksFrame() {
  if (randomWhole(1, 70) != 10) return;
  m_system->setTypeColor("Rocket", colour(0.5 + random() * 0.5, 0.5 + random() * 0.5, 0.5 + random() * 0.5));
  m_system->start("EmLauncher", true);  // one rocket and the launch sound
}

void ParticleEffect::rocketDied(double x, double y, double scale) {
  playOn(m_second, m_secondChannel);
  m_explosion = m_explosion % 3 + 1;
  const std::string n = std::to_string(m_explosion);
  auto& sys = *m_system;
  sys.setTypeColor("StarsAndSmoke", colour(0.5 + random() * 0.5, 0.5 + random() * 0.5, 0.5 + random() * 0.5));
  sys.setTypeColor("Explosion" + n, colour(0.5 + random() * 0.5, 0.5 + random() * 0.5, 0.5 + random() * 0.5));
  sys.setEmitterPosition("EmExplosion" + n, x, y - 128 * scale);
  sys.start("EmExplosion" + n, true);
}

void ParticleEffect::bubbleDied(double x, double y, double scale) {
  const int which = randomWhole(0, 2);
  playOn(m_drops[static_cast<size_t>(which)], m_dropChannels[static_cast<size_t>(which)]);
  auto& sys = *m_system;
  sys.setEmitterPosition("SparkEmitter", x, y);
  sys.setEmitterScale("SparkEmitter", scale);
  sys.start("SparkEmitter", true);  // a burst of 20 sparks
}

void ParticleEffect::starsFrame(double nowMs) {
  const double g = 0.19 + random() * 0.78;
  auto& sys = *m_system;
  sys.setTypeColor("Stars1", colour(g, g, std::min(1.0, g + 25)));  // the blue saturates
  sys.setTypeColor("Cloud", colour(0.23 + random() * 0.09, 0.19, 0.21 + random() * 0.19));
  // Turns the images of newly born stars and clouds.
  sys.setEmitterDirection("E1", 180 * std::sin(nowMs / 2500));
}

void ParticleEffect::fireballFrame() {
  if (randomWhole(1, 50) != 5) return;
  auto& sys = *m_system;
  sys.setEmitterPosition("E1", 100 + randomWhole(1, static_cast<int>(m_width) - 200),
                         100 + randomWhole(1, static_cast<int>(m_height) - 200));
  sys.setEmitterScale("E1", 0.75 + random() * 0.5);
  sys.start("E1");  // each type for its duration, and the explosion sound
}

}  // namespace magic
