// SPDX-License-Identifier: MIT
#include "magic/particle_effect.h"

#include <algorithm>
#include <filesystem>

#include "app/app.h"
#include "engine/particles/particle_layer.h"
#include "magic/particle_presets.h"
#include "magic/user_images.h"

namespace magic {

namespace {

// Plays one particle effect at a time from a numbered preset, with its sounds, while the music is
// paused. createparticle checks the request, creates the particle system and its layer, loads the
// sounds, builds the emitters and hooks onFrame, which steps the system on each frame. freeze and
// wakeup suspend and continue the same effect, while clearparticle takes it down. m_cleared says
// whether there is an effect to take down, and m_frozen makes onFrame skip its work.
constexpr int kMusicChannel = 1;
constexpr std::uint32_t kSeed = 0x0e7e1;

/// The child's own particle image, from the documents folder. The image cache reads such
/// files through the guarded loader for outside pictures (limits before decoding, big ones
/// scaled down). Null (one log line) when it is missing, refused or cannot be decoded.
engine::render::ImageRef loadUserImage(app::App& app, const std::string& name) {
  if (!userImageExists(app, name)) {
    app.log().line("Particle image not found: " + name);
    return nullptr;
  }
  engine::render::ImageRef img = app.engine().renderer().images().get(app.document(name).string());
  return img && img->ok() ? img : nullptr;  // the image cache has logged why
}

}  // namespace

ParticleEffect::ParticleEffect(app::App& app) : m_app(app) {}

ParticleEffect::~ParticleEffect() { teardown(); }

bool ParticleEffect::cleared() const { return m_cleared; }
bool ParticleEffect::frozen() const { return m_frozen; }
int ParticleEffect::preset() const { return m_preset; }

void ParticleEffect::createparticle(const std::string& image, engine::display::Handle<engine::display::Group> target,
                                    const std::string& source, int preset) {
  // The preset, the group and the user's image are all checked before anything changes, so a
  // refused request leaves a running effect playing.
  const Preset* p = particlePreset(preset);
  if (!p) {
    m_app.log().line("Particle preset " + std::to_string(preset) + " refused: presets are 1 to 12");
    return;
  }
  if (!target) {
    m_app.log().line("Particle preset " + std::to_string(preset) + " has no group to play in");
    return;
  }
  const bool user = source != "Resource";
  // The loaded image is used here as a test only; build refers to it later by file name.
  if (user && !loadUserImage(m_app, image)) return;  // starts nothing
  // Emitter and type names are shared by every preset: a forgotten clear must not mix two.
  if (!m_cleared) teardown();

  m_frozen = false;
  m_preset = preset;
  m_cleared = false;
  m_explosion = 0;

  auto& engine = m_app.engine();
  m_width = 1024 * m_app._gbl.scaleX;
  m_height = 768;
  // Each run takes the next seed, so consecutive effects differ while a given run number repeats
  // its random series.
  m_system = std::make_shared<engine::particles::ParticleSystem>(engine.renderer().images(), m_app.log(), kSeed + m_runs++);
  // For a user image this is the file's folder, and build receives the bare file name; the two
  // together must lead to the file.
  m_system->setImageFolder(user ? m_app.document(image).parent_path()
                                : std::filesystem::path(particleImageFolder(m_app._gbl.pack, preset)));
  m_system->setScreen(engine::core::Bounds{0, 0, m_width, m_height});
  // Layer coordinates are the presets' screen coordinates: x 0 at the left edge of the screen.
  auto& layer = target.get()->add<engine::particles::ParticleLayer>(m_system);
  layer.setName("particles");
  layer.setAnchor(0, 0);
  // With scaleX 1.25 the width is 1280 and the layer starts at x -128.
  layer.setPosition(512 - m_width / 2, 0);
  m_layer = layer.handle<engine::particles::ParticleLayer>();

  // Has to come before build, which may start emitters whose start callback plays m_main.
  loadSounds(*p);
  if (m_mainLoops) playOn(m_main, m_mainChannel, -1);
  m_app.audio().pause(kMusicChannel);
  build(*p, user ? m_app.document(image).filename().string() : std::string());

  // Set after building, so the first step does not include the time spent loading.
  m_lastFrameMs = engine.clock().now();
  m_frameHook = engine.addEnterFrame([this](engine::core::Millis now) { onFrame(now); });
}

void ParticleEffect::loadSounds(const Preset& p) {
  auto& audio = m_app.audio();
  const std::string folder = particleSoundFolder(p.number);
  // A main sound loops for the whole effect unless the preset names a sound emitter; then it plays
  // at each start of that emitter.
  m_mainLoops = !p.mainSound.empty() && p.soundEmitter.empty();
  if (!p.mainSound.empty()) {
    // Loops are long: they decode off the event thread and start when ready.
    const auto file = m_app.resource(folder + p.mainSound);
    m_main = m_mainLoops ? audio.loadStream(file) : audio.loadSound(file);
  }
  if (!p.secondSound.empty()) m_second = audio.loadSound(m_app.resource(folder + p.secondSound));
  for (size_t i = 0; i < p.drops.size() && i < m_drops.size(); ++i)
    m_drops[i] = audio.loadSound(m_app.resource(folder + p.drops[i]));
}

void ParticleEffect::build(const Preset& p, const std::string& userImage) {
  auto& sys = *m_system;
  for (const PresetEmitter& e : p.emitters) {
    // A position is a share of the screen plus a shift: 0.5 of a width of 1280 with dx -20 gives
    // 620.
    sys.createEmitter(e.name, {e.xOfWidth * m_width + e.dx, e.yOfHeight * m_height + e.dy, e.direction, e.scale,
                               e.looping});
  }
  for (const PresetType& t : p.types) {
    // Works on a copy, so the preset keeps its own radius and images for the next run.
    engine::particles::ParticleTypeDef def = t.def;
    def.radius += t.radiusOfWidth * m_width;
    if (!userImage.empty()) def.images = {userImage};
    sys.createType(t.name, def);
  }
  for (const PresetAttachment& a : p.attachments) sys.attach(a.emitter, a.type, a.rate, a.durationMs, a.delayMs);
  if (!p.soundEmitter.empty()) sys.onStart(p.soundEmitter, [this] { playOn(m_main, m_mainChannel); });
  if (p.number == 5)
    sys.onDeath("EmLauncher", [this](double x, double y, double s) { rocketDied(x, y, s); });
  if (p.number == 7)
    sys.onDeath("BubbleEmitter", [this](double x, double y, double s) { bubbleDied(x, y, s); });
  // Starting comes last, once types are attached and the start and death callbacks are in place.
  for (const PresetEmitter& e : p.emitters)
    if (e.startAtOnce) sys.start(e.name);
  if (auto* layer = m_layer.get()) layer->refresh();
}

void ParticleEffect::playOn(const engine::audio::SoundHandle& sound, int channel, int loops) {
  if (!sound) return;
  m_app.audio().play(sound, engine::audio::PlayOptions(channel, loops));
}

void ParticleEffect::onFrame(double nowMs) {
  const double dt = std::clamp(nowMs - m_lastFrameMs, 0.0, 100.0);  // a stall never jumps an effect
  // Updated even while frozen, so the first frame after wakeup does not count the frozen time.
  m_lastFrameMs = nowMs;
  if (m_frozen || !m_system) return;
  auto& audio = m_app.audio();
  // Checked on every running frame, so music started elsewhere during an effect is paused again.
  if (audio.isPlaying(kMusicChannel)) audio.pause(kMusicChannel);
  frameBehaviour(nowMs);
  // If the layer's node is gone, the system is still stepped so that its sounds and callbacks
  // continue.
  if (auto* layer = m_layer.get()) layer->step(dt);
  else m_system->step(dt);
}

void ParticleEffect::teardown() {
  auto& audio = m_app.audio();
  // Unhooked first, so no frame can reach an effect that is half taken down. The tests here also
  // let the destructor repeat a teardown already done.
  if (m_frameHook) m_app.engine().removeEnterFrame(m_frameHook);
  m_frameHook = 0;
  if (m_system) m_system->clear();
  if (auto* layer = m_layer.get()) layer->removeSelf();
  m_layer = {};
  m_system.reset();
  audio.stop(m_mainChannel);
  audio.stop(m_secondChannel);
  for (int c : m_dropChannels) audio.stop(c);
  // Releasing stops any other channel still playing them: nothing outlives the effect.
  audio.release(m_main);
  audio.release(m_second);
  for (auto& d : m_drops) audio.release(d);
}

void ParticleEffect::clearparticle(bool resumeMusic) {
  m_frozen = false;
  if (!m_cleared) {
    m_cleared = true;
    teardown();
  }
  if (resumeMusic) m_app.resumeMusic();
}

void ParticleEffect::freeze() {
  if (m_cleared) return;
  m_frozen = true;
  auto& audio = m_app.audio();
  // Pauses just the channels that are playing; wakeup resumes those it finds paused.
  for (int c : {m_mainChannel, m_secondChannel, m_dropChannels[0], m_dropChannels[1], m_dropChannels[2]})
    if (audio.isPlaying(c)) audio.pause(c);
  if (audio.isPaused(kMusicChannel)) audio.resume(kMusicChannel);
  if (m_system) m_system->freeze();
}

void ParticleEffect::wakeup() {
  // Without a preceding freeze this returns early, leaving the music playing.
  if (!m_frozen) return;
  m_frozen = false;
  auto& audio = m_app.audio();
  for (int c : {m_mainChannel, m_secondChannel, m_dropChannels[0], m_dropChannels[1], m_dropChannels[2]})
    if (audio.isPaused(c)) audio.resume(c);
  audio.pause(kMusicChannel);
  if (m_system) m_system->wake();
}

// Without a system the result is 0, which makes randomWhole return its lower bound.
double ParticleEffect::random() { return m_system ? m_system->random() : 0.0; }

int ParticleEffect::randomWhole(int from, int to) {
  // For 1 to 70, a random value of 0.5 gives 1 + 35 = 36. The min keeps the result at 70 even if
  // random() returned 1.
  return from + std::min(to - from, static_cast<int>(random() * (to - from + 1)));
}

}  // namespace magic
