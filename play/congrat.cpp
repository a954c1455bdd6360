// SPDX-License-Identifier: MIT
#include "play/congrat.h"

#include "app/app.h"

namespace play {

using engine::anim::Easing;
using engine::anim::Prop;
using engine::anim::TransitionSpec;

namespace {
// Tween stash names of the animation's steps.
constexpr const char* kJobFade = "congratjobfade";
constexpr const char* kJobSwing = "congratjobswing";
constexpr const char* kTilesSwing = "congrattilesswing";
constexpr const char* kJobOut = "congratjobout";
constexpr const char* kTilesOut = "congrattilesout";
}  // namespace

Congrat::Congrat(app::App& app) : m_app(app) {}

Congrat::~Congrat() { exit(); }

std::unique_ptr<engine::display::Group> Congrat::init(int level) {
  exit();
  auto& f = m_app.engine().display();
  auto group = std::make_unique<engine::display::Group>();
  group->setName("Stage");
  group->setVisible(false);
  const std::string dir = m_app._gbl.imgDir + "congrat/";
  auto& tiles = f.newImage(*group, dir + "title.png", 502, 392, 589, 534);
  tiles.setName("Tiles");
  auto& job = f.newImage(*group, dir + "job.png", 528, 408, 409, 295);
  job.setAlpha(0);
  job.setName("Job");
  m_stage = group->handle<engine::display::Group>();
  m_tiles = tiles.handle<engine::display::Image>();
  m_job = job.handle<engine::display::Image>();
  m_sound = m_app.audio().loadSound(m_app.resource(m_app._gbl.audioDir + (level == 1 ? "good_job_1.mp3" : "good_job.mp3")));
  return group;
}

void Congrat::play(bool calm) {
  auto& tr = m_app.engine().transitions();
  auto& stash = m_app._gbl.gtStash;
  m_app.audio().play(m_sound, engine::audio::PlayOptions(0));
  const auto guard = m_lifetime.guard();
  m_calm = calm;
  if (calm) {
    // One slow fade from 0.3 s that ends where the swing would have (1.1 s).
    TransitionSpec fade;
    fade.time = 800;
    fade.delay = 300;
    fade.easing = Easing::InOutSine;
    fade.guard = guard;
    fade.onComplete = [this] { ended(); };
    stash.set(kJobSwing, tr.to(m_job, {{Prop::Alpha, 1}}, fade));
    return;
  }

  TransitionSpec fade;
  fade.time = 50;
  fade.delay = 300;
  fade.guard = guard;
  stash.set(kJobFade, tr.to(m_job, {{Prop::Alpha, 1}}, fade));

  // There and back: two iterations, the second reflected.
  TransitionSpec jobSwing;
  jobSwing.time = 500;
  jobSwing.delay = 100;
  jobSwing.iterations = 2;
  jobSwing.reflect = true;
  jobSwing.guard = guard;
  jobSwing.onComplete = [this] { ended(); };
  stash.set(kJobSwing, tr.to(m_job, {{Prop::Rotation, -35}, {Prop::XScale, 1.2}, {Prop::YScale, 1.2}}, jobSwing));

  TransitionSpec tilesSwing;
  tilesSwing.time = 600;
  tilesSwing.iterations = 2;
  tilesSwing.reflect = true;
  tilesSwing.easing = Easing::InOutSine;
  tilesSwing.guard = guard;
  stash.set(kTilesSwing, tr.to(m_tiles, {{Prop::Rotation, 65}, {Prop::XScale, 1.3}, {Prop::YScale, 1.3}}, tilesSwing));
}

void Congrat::ended() {
  m_app._gbl.congratsend = true;
  auto& tr = m_app.engine().transitions();
  auto& stash = m_app._gbl.gtStash;
  // The title's swing is cut 0.1 s before its end and stays where it is.
  for (const char* name : {kJobFade, kJobSwing, kTilesSwing}) {
    if (auto id = stash.get(name)) tr.cancel(*id);
    stash.erase(name);
  }
  TransitionSpec out;
  out.time = m_calm ? 300 : 10;  // calm: a gentle fade, not a blink
  out.delay = 500;
  out.guard = m_lifetime.guard();
  stash.set(kJobOut, tr.to(m_job, {{Prop::Alpha, 0}}, out));
  stash.set(kTilesOut, tr.to(m_tiles, {{Prop::Alpha, 0}}, out));
}

void Congrat::exit() {
  m_lifetime.reset();
  if (auto* g = m_stage.get()) g->removeSelf();
  m_stage = {};
  m_tiles = {};
  m_job = {};
  m_app.audio().release(m_sound);
}

}  // namespace play
