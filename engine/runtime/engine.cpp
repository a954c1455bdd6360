// SPDX-License-Identifier: MIT
#include "engine/runtime/engine.h"
#include "engine/runtime/game_pads.h"

#include <SDL.h>

#include <algorithm>

namespace engine::runtime {

const char* appEventName(AppEvent e) {
  switch (e) {
    case AppEvent::Start: return "applicationStart";
    case AppEvent::Suspend: return "applicationSuspend";
    case AppEvent::Resume: return "applicationResume";
    case AppEvent::Exit: return "applicationExit";
  }
  return "?";
}

Engine::Engine(const EngineConfig& cfg, core::Log& log) : m_cfg(cfg), m_log(log) {
  if (cfg.headless || cfg.virtualTime) {
    auto v = std::make_unique<core::VirtualClock>();
    m_virtual = v.get();
    m_clock = std::move(v);
  } else {
    m_clock = std::make_unique<core::RealClock>();
  }
}

std::unique_ptr<Engine> Engine::create(const EngineConfig& cfg, core::Log& log, std::string* error) {
  std::unique_ptr<Engine> e(new Engine(cfg, log));
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  render::RendererConfig rc;
  rc.headless = cfg.headless;
  rc.width = cfg.width;
  rc.height = cfg.height;
  rc.title = cfg.title;
  rc.vsync = cfg.vsync;
  rc.path = cfg.renderPath;
  e->m_renderer = render::Renderer::create(rc, log, cfg.resources, error);
  if (!e->m_renderer) return nullptr;
  e->m_stage = std::make_unique<display::Stage>();
  e->m_stage->setMetrics(e->m_renderer->metrics());
  e->m_factory = std::make_unique<display::Factory>(e->m_renderer->images(), e->m_renderer->fontsShared());
  e->m_input = std::make_unique<input::TouchDispatcher>(*e->m_stage, *e->m_clock);
  e->m_buttons = std::make_unique<input::ButtonInput>(*e->m_clock);
  e->m_timers = std::make_unique<anim::Timers>(*e->m_clock);
  e->m_transitions = std::make_unique<anim::Transitions>(*e->m_clock);
  auto& layer = e->m_stage->root().add<display::Group>();
  layer.setName("scenes");
  e->m_sceneLayer = layer.handle<display::Group>();
  e->m_scenes = std::make_unique<scene::SceneManager>(layer, *e->m_stage, *e->m_transitions, *e->m_input, log);
  return e;
}

Engine::~Engine() {
  // Scenes and nodes hold textures: they go before the renderer, SDL last.
  m_scenes.reset();
  m_transitions.reset();
  m_timers.reset();
  m_pads.reset();
  m_buttons.reset();
  m_input.reset();
  m_stage.reset();
  m_factory.reset();
  m_renderer.reset();
  SDL_Quit();
}

unsigned Engine::addEnterFrame(FrameListener fn) {
  const unsigned id = m_nextFrameListener++;
  m_enterFrame.emplace_back(id, std::move(fn));
  return id;
}

void Engine::removeEnterFrame(unsigned id) {
  for (auto& [i, fn] : m_enterFrame)
    if (i == id) fn = nullptr;  // removed lazily: we may be inside the loop
}

Engine::ListenerCounts Engine::listenerCounts() const {
  ListenerCounts c{0, m_appListeners.size(), m_keyListeners.size()};
  for (const auto& [id, fn] : m_enterFrame) c.frame += fn ? 1 : 0;
  return c;
}

void Engine::emitAppEvent(AppEvent e) {
  auto listeners = m_appListeners;
  for (auto& fn : listeners) fn(e);
}

bool Engine::emitKey(const std::string& key) {
  auto listeners = m_keyListeners;
  for (auto& fn : listeners)
    if (fn(key)) return true;
  return false;
}

void Engine::frame() {
  m_posts.drain();
  for (auto& s : m_services) s.step();
  m_scenes->update();
  m_timers->update();
  m_transitions->update();
  const core::Millis now = m_clock->now();
  for (size_t i = 0; i < m_enterFrame.size(); ++i) {
    auto fn = m_enterFrame[i].second;  // copy: the listener may remove itself
    if (fn) fn(now);
  }
  std::erase_if(m_enterFrame, [](const auto& p) { return !p.second; });
  m_stage->flushRemoved();
  if (m_cfg.drawFrames && m_stage->dirty()) render();
}

bool Engine::needsNextFrame() const {
  if (m_stage->dirty() || m_transitions->running() || m_scenes->busy() || !m_posts.empty()) return true;
  for (const auto& [id, fn] : m_enterFrame)
    if (fn) return true;
  for (const Service& s : m_services)
    if (s.busy && s.busy()) return true;
  return false;
}

void Engine::render() {
  if (m_cfg.repaintAll) m_stage->invalidateAll();
  const render::FrameDamage damage = m_stage->takeDamage();
  m_renderer->renderFrame(m_cfg.background, damage,
                          [this](render::Canvas& c, const core::Affine& root, const core::Bounds* cull) {
                            m_stage->draw(c, root, true, cull);
                          });
}

void Engine::renderNow() {
  m_stage->flushRemoved();
  m_stage->invalidateAll();
  render();
}

bool Engine::screenshot(core::ImageData& out) {
  m_stage->flushRemoved();
  return m_renderer->renderCpu(m_cfg.background, [this](render::Canvas& c, const core::Affine& root) { m_stage->draw(c, root, false); },
                               out);
}

void Engine::advance(core::Millis ms) {
  if (!m_virtual) return;
  while (ms > 1e-9 && !m_quit) {
    const core::Millis step = std::min(kFrameMs, ms);
    m_virtual->advance(step);
    ms -= step;
    frame();
  }
}

}  // namespace engine::runtime
