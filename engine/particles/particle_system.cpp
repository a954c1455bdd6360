// SPDX-License-Identifier: MIT
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

namespace engine::particles {

namespace {

// Unit vector of a direction in degrees (0 up, 90 right; y grows downwards).
core::Vec2 heading(double deg) {
  const double r = core::toRadians(deg);
  return {std::sin(r), -std::cos(r)};
}

double directionOf(double dx, double dy) { return std::atan2(dx, -dy) * 180.0 / core::kPi; }

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

ParticleSystem::ParticleSystem(render::ImageCache& images, core::Log& log, std::uint32_t seed)
    : m_images(images), m_log(log), m_rng(seed) {}

ParticleSystem::~ParticleSystem() = default;

double ParticleSystem::random() {
  // 53 random bits: a uniform double in [0, 1), the same on every platform for one seed.
  const std::uint64_t hi = m_rng() >> 5, lo = m_rng() >> 6;
  return static_cast<double>((hi << 26) | lo) / 9007199254740992.0;
}

ParticleSystem::Emitter* ParticleSystem::findEmitter(const std::string& name) {
  for (auto& e : m_emitters)
    if (e.name == name) return &e;
  return nullptr;
}

const ParticleSystem::Emitter* ParticleSystem::findEmitter(const std::string& name) const {
  for (const auto& e : m_emitters)
    if (e.name == name) return &e;
  return nullptr;
}

int ParticleSystem::findType(const std::string& name) const {
  for (size_t i = 0; i < m_types.size(); ++i)
    if (m_types[i].name == name) return static_cast<int>(i);
  return -1;
}

void ParticleSystem::createEmitter(const std::string& name, const EmitterDef& def) {
  Emitter* e = findEmitter(name);
  if (!e) {
    m_emitters.emplace_back();
    e = &m_emitters.back();
  }
  *e = Emitter{};
  e->name = name;
  e->def = def;
}

bool ParticleSystem::setEmitterPosition(const std::string& name, double x, double y) {
  Emitter* e = findEmitter(name);
  if (!e) return false;
  e->def.x = x;
  e->def.y = y;
  return true;
}

bool ParticleSystem::setEmitterDirection(const std::string& name, double degrees) {
  Emitter* e = findEmitter(name);
  if (!e) return false;
  e->def.direction = degrees;
  return true;
}

bool ParticleSystem::setEmitterScale(const std::string& name, double scale) {
  Emitter* e = findEmitter(name);
  if (!e) return false;
  e->def.scale = scale;
  return true;
}

bool ParticleSystem::attach(const std::string& emitter, const std::string& type, double rate, double durationMs,
                            double delayMs) {
  Emitter* e = findEmitter(emitter);
  const int t = findType(type);
  if (!e || t < 0 || rate < 0) {
    m_log.line("Particles: cannot attach \"" + type + "\" to \"" + emitter + "\"");
    return false;
  }
  e->attached.push_back(Attached{static_cast<std::uint16_t>(t), rate, std::max(0.0, durationMs), std::max(0.0, delayMs)});
  return true;
}

void ParticleSystem::begin(Emitter& e) {
  e.running = true;
  e.elapsed = 0;
  for (auto& a : e.attached) {
    a.owed = 0;
    a.burstDone = false;
  }
  if (e.oneShot) {
    // Undelayed bursts leave at once, where the emitter is now: a listener may move and
    // start one emitter several times within one step.
    const auto index = static_cast<std::uint16_t>(&e - m_emitters.data());
    for (auto& a : e.attached) {
      if (a.delayMs > 0) continue;
      a.burstDone = true;
      emit(index, a, static_cast<int>(std::lround(a.rate)));
    }
    ++m_revision;
  }
  e.startPending = static_cast<bool>(e.startFn);
  if (e.startPending && e.startDelay <= 0) {
    e.startPending = false;
    auto fn = e.startFn;  // copy: the listener may replace itself
    fn();
  }
}

bool ParticleSystem::start(const std::string& emitter, bool oneShot) {
  Emitter* e = findEmitter(emitter);
  if (!e) return false;
  e->oneShot = oneShot;
  begin(*e);
  return true;
}

bool ParticleSystem::stop(const std::string& emitter) {
  Emitter* e = findEmitter(emitter);
  if (!e) return false;
  e->running = false;
  e->startPending = false;
  return true;
}

bool ParticleSystem::running(const std::string& emitter) const {
  const Emitter* e = findEmitter(emitter);
  return e && e->running;
}

bool ParticleSystem::onStart(const std::string& emitter, std::function<void()> fn, double delayMs) {
  Emitter* e = findEmitter(emitter);
  if (!e) return false;
  e->startFn = std::move(fn);
  e->startDelay = std::max(0.0, delayMs);
  return true;
}

bool ParticleSystem::onDeath(const std::string& emitter, DeathListener fn) {
  Emitter* e = findEmitter(emitter);
  if (!e) return false;
  e->deathFn = std::move(fn);
  return true;
}

bool ParticleSystem::createType(const std::string& name, const ParticleTypeDef& def) {
  Type t{name, def, {}};
  for (const auto& file : def.images) {
    const std::string path = m_folder.empty() ? file : (m_folder / file).string();
    render::ImageRef img = m_images.get(path);
    if (img && img->ok()) t.images.push_back(std::move(img));
  }
  const int at = findType(name);
  if (at >= 0) m_types[static_cast<size_t>(at)] = std::move(t);
  else m_types.push_back(std::move(t));
  const Type& made = m_types[at >= 0 ? static_cast<size_t>(at) : m_types.size() - 1];
  if (made.images.empty()) {
    m_log.line("Particles: no image of \"" + name + "\" could be loaded");
    return false;
  }
  return true;
}

bool ParticleSystem::setTypeColor(const std::string& name, core::Color color) {
  const int t = findType(name);
  if (t < 0) return false;
  m_types[static_cast<size_t>(t)].def.color = color;
  return true;
}

const ParticleTypeDef* ParticleSystem::type(const std::string& name) const {
  const int t = findType(name);
  return t < 0 ? nullptr : &m_types[static_cast<size_t>(t)].def;
}

void ParticleSystem::clear() {
  m_emitters.clear();
  m_types.clear();
  m_particles.clear();
  m_deaths.clear();
  ++m_revision;
}

void ParticleSystem::birth(Emitter& e, std::uint16_t emitterIndex, const Type& t, std::uint16_t typeIndex) {
  const ParticleTypeDef& d = t.def;
  const EmitterDef& em = e.def;
  Particle p;
  p.type = typeIndex;
  p.emitter = emitterIndex;
  p.image = static_cast<std::uint16_t>(t.images.size() > 1 ? std::min(t.images.size() - 1,
                                                                      static_cast<size_t>(random() * t.images.size()))
                                                           : 0);
  p.originX = em.x;
  p.originY = em.y;
  core::Vec2 offset;
  switch (d.shape) {
    case BirthShape::Point: break;
    case BirthShape::Line: {
      double along;
      if (d.step > 0) {
        along = e.lineCursor - d.radius;
        e.lineCursor = std::fmod(e.lineCursor + d.step, std::max(d.step, 2 * d.radius + 1e-9));
      } else {
        along = uniform(-d.radius, d.radius);
      }
      const core::Vec2 across = heading(em.direction + 90);
      offset = across * along;
      break;
    }
    case BirthShape::Circle: {
      double angle;
      if (d.step > 0) {
        angle = e.circleCursor;
        e.circleCursor = std::fmod(e.circleCursor + d.step, 360.0);
      } else {
        angle = uniform(0, 360);
      }
      offset = heading(angle) * d.radius;
      break;
    }
    case BirthShape::Disc: offset = heading(uniform(0, 360)) * (d.radius * std::sqrt(random())); break;
  }
  p.x = em.x + offset.x;
  p.y = em.y + offset.y;

  double dir = em.direction;
  const bool atCentre = std::abs(offset.x) < 1e-9 && std::abs(offset.y) < 1e-9;
  if (d.heading == Heading::AwayFromEmitter) dir = atCentre ? uniform(0, 360) : directionOf(offset.x, offset.y);
  if (d.heading == Heading::TowardsEmitter) dir = atCentre ? uniform(0, 360) : directionOf(-offset.x, -offset.y);
  dir += (random() - 0.5) * d.spread;
  p.emitterScale = em.scale;
  if (d.heading != Heading::None) {
    const double speed = (d.speed + random() * d.speedExtra) * em.scale;
    const core::Vec2 v = heading(dir) * speed;
    p.vx = v.x;
    p.vy = v.y;
  }
  p.rotation = d.rotation + random() * d.rotationExtra + (d.turnWithEmitter ? em.direction : 0);
  p.alpha = d.alpha + random() * d.alphaExtra;
  p.scale = d.scale + random() * d.scaleExtra;
  if (d.scaleMax > 0) p.scale = std::min(p.scale, d.scaleMax);
  p.lifetimeMs = d.lifetimeMs;
  p.nextWander = d.wanderIntervalMs;
  p.r = d.color.r;
  p.g = d.color.g;
  p.b = d.color.b;
  m_particles.push_back(p);
}

void ParticleSystem::emit(std::uint16_t emitter, const Attached& a, int n) {
  Emitter& e = m_emitters[emitter];
  const Type& t = m_types[a.type];
  if (t.images.empty()) return;
  for (int i = 0; i < n && m_particles.size() < kMaxParticles; ++i) birth(e, emitter, t, a.type);
}

void ParticleSystem::runEmitter(std::uint16_t index, double ms) {
  Emitter& e = m_emitters[index];
  if (!e.running) return;
  const double from = e.elapsed, to = e.elapsed + ms;
  e.elapsed = to;
  if (e.startPending && to >= e.startDelay) {
    e.startPending = false;
    auto fn = e.startFn;
    fn();
  }
  bool over = true;
  double lastEnd = 0;
  for (size_t i = 0; i < m_emitters[index].attached.size(); ++i) {
    Attached& a = m_emitters[index].attached[i];
    if (m_emitters[index].oneShot) {
      if (!a.burstDone && to >= a.delayMs) {
        a.burstDone = true;
        emit(index, a, static_cast<int>(std::lround(a.rate)));
      }
      over = over && a.burstDone;
      continue;
    }
    const double end = a.delayMs + a.durationMs;
    const double active = std::max(0.0, std::min(to, end) - std::max(from, a.delayMs));
    if (active > 0) {
      a.owed += a.rate * active / 1000.0;
      const int n = static_cast<int>(a.owed + 1e-9);  // 10 a second for 500 ms is 5, not 4.999
      a.owed -= n;
      emit(index, a, n);
    }
    over = over && to >= end;
    lastEnd = std::max(lastEnd, end);
  }
  Emitter& again = m_emitters[index];  // births never add emitters, but stay safe
  if (!over) return;
  if (again.def.looping && !again.oneShot && lastEnd > 0) {
    begin(again);
    // The part of this step after the end belongs to the new round.
    const double rest = to - lastEnd;
    if (rest > 0) runEmitter(index, rest);
  } else {
    again.running = false;
  }
}

bool ParticleSystem::advance(Particle& p, const Type& t, double ms) {
  const ParticleTypeDef& d = t.def;
  const double dt = ms / 1000.0;
  p.age += ms;
  if (p.age >= p.lifetimeMs) return false;
  if (d.speedChange != 0) {
    const double k = std::max(0.0, 1.0 + d.speedChange * dt);
    p.vx *= k;
    p.vy *= k;
  }
  if (d.wanderAmount > 0 && d.wanderIntervalMs > 0 && p.age >= p.nextWander) {
    p.nextWander += d.wanderIntervalMs;
    const double turn = core::toRadians((random() - 0.5) * d.wanderAmount);
    const double c = std::cos(turn), s = std::sin(turn);
    const double vx = p.vx * c - p.vy * s, vy = p.vx * s + p.vy * c;
    p.vx = vx;
    p.vy = vy;
  }
  p.fall += d.weight * kGravity * dt;
  p.x += p.vx * dt;
  p.y += (p.vy + p.fall) * dt;

  // Fades and scales switch from their "in" to their "out" speed exactly at the delay,
  // even inside a frame, so the result does not depend on the frame rate.
  const double born = p.age - ms;
  const double alphaIn = d.fadeOut == 0 ? dt : std::clamp(d.fadeOutDelayMs - born, 0.0, ms) / 1000.0;
  if (d.fadeIn > 0 && p.alpha < 1) p.alpha = std::min(1.0, p.alpha + d.fadeIn * alphaIn);
  p.alpha += d.fadeOut * (dt - alphaIn);
  if (d.fadeOut < 0 && p.alpha <= 0) return false;
  const double scaleIn = d.scaleOut == 0 ? dt : std::clamp(d.scaleOutDelayMs - born, 0.0, ms) / 1000.0;
  p.scale += d.scaleIn * scaleIn;
  if (d.scaleMax > 0) p.scale = std::min(p.scale, d.scaleMax);
  p.scale += d.scaleOut * (dt - scaleIn);
  if (d.scaleOut < 0 && p.scale <= 0) return false;
  p.scale = std::max(0.0, p.scale);

  switch (d.facing) {
    case Facing::Free: p.rotation += d.rotationChange * dt; break;
    case Facing::AlongPath:
      if (p.vx != 0 || p.vy + p.fall != 0) p.rotation = directionOf(p.vx, p.vy + p.fall);
      break;
    case Facing::AwayFromEmitter: p.rotation = directionOf(p.x - p.originX, p.y - p.originY); break;
    case Facing::TowardsEmitter: p.rotation = directionOf(p.originX - p.x, p.originY - p.y); break;
  }
  p.r = static_cast<float>(clamp01(p.r + d.redChange * dt));
  p.g = static_cast<float>(clamp01(p.g + d.greenChange * dt));
  p.b = static_cast<float>(clamp01(p.b + d.blueChange * dt));

  if (d.removeOutside) {
    const double reach = std::hypot(d.imageWidth, d.imageHeight) * p.drawnScale();
    if (p.x + reach < m_screen.xMin || p.x - reach > m_screen.xMax || p.y + reach < m_screen.yMin ||
        p.y - reach > m_screen.yMax)
      return false;
  }
  return true;
}

void ParticleSystem::step(double ms) {
  if (m_frozen || ms <= 0) return;
  const bool hadAny = !m_particles.empty();
  // Living particles move first; those born in this step start from their birth place.
  m_deaths.clear();
  std::erase_if(m_particles, [&](Particle& p) {
    if (advance(p, m_types[p.type], ms)) return false;
    if (m_emitters[p.emitter].deathFn) m_deaths.push_back(Death{p.emitter, p.x, p.y, p.drawnScale()});
    return true;
  });
  for (size_t i = 0; i < m_emitters.size(); ++i) runEmitter(static_cast<std::uint16_t>(i), ms);
  // Listeners run last: they may move and start emitters, whose births then wait for the
  // next step like any other.
  const auto deaths = m_deaths;
  for (const Death& d : deaths) {
    if (d.emitter >= m_emitters.size()) break;  // a listener cleared the system
    auto fn = m_emitters[d.emitter].deathFn;
    if (fn) fn(d.x, d.y, d.scale);
  }
  if (hadAny || !m_particles.empty()) ++m_revision;
}

core::Bounds ParticleSystem::bounds() const {
  core::Bounds b;
  for (const Particle& p : m_particles) {
    const ParticleTypeDef& d = m_types[p.type].def;
    const double reach = std::hypot(d.imageWidth, d.imageHeight) * p.drawnScale();
    b.add({p.x - reach, p.y - reach});
    b.add({p.x + reach, p.y + reach});
  }
  return b;
}

}  // namespace engine::particles
