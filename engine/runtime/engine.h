// SPDX-License-Identifier: MIT
// The engine context: owns the clock, log, renderer, display stage, input, timers,
// transitions and scenes, and runs frames in their fixed order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/anim/transitions.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/post_queue.h"
#include "engine/display/factory.h"
#include "engine/display/stage.h"
#include "engine/input/button_input.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"

namespace engine::runtime {

class GamePads;

enum class AppEvent { Start, Suspend, Resume, Exit };
const char* appEventName(AppEvent e);

struct EngineConfig {
  bool headless = true;
  int width = 1024, height = 768;   // window size in screen points, or headless pixels
  std::string title = "App";
  std::filesystem::path resources;  // where "assets/..." paths resolve
  core::Color background{0, 0, 0, 1};
  bool vsync = true;
  render::RenderPath renderPath = render::RenderPath::Auto;
  /// Measurement baseline only: every frame repaints the whole window, as if nothing
  /// tracked what changed.
  bool repaintAll = false;
  /// Draw each changed frame. Unattended headless runs that only read the tree (and take
  /// screenshots, which draw on their own) turn it off and skip the software renderer.
  bool drawFrames = true;
  /// Window mode on the virtual clock (benchmarks that play minutes of an effect in seconds).
  bool virtualTime = false;
};

class Engine {
 public:
  /// Null (with `error`) when no renderer could be made.
  static std::unique_ptr<Engine> create(const EngineConfig& cfg, core::Log& log, std::string* error);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] const EngineConfig& config() const { return m_cfg; }
  [[nodiscard]] core::Clock& clock() { return *m_clock; }
  /// The virtual clock in headless mode; null in window mode.
  [[nodiscard]] core::VirtualClock* virtualClock() { return m_virtual; }
  [[nodiscard]] core::Log& log() { return m_log; }
  [[nodiscard]] core::PostQueue& posts() { return m_posts; }
  [[nodiscard]] render::Renderer& renderer() { return *m_renderer; }
  [[nodiscard]] display::Stage& stage() { return *m_stage; }
  [[nodiscard]] display::Factory& display() { return *m_factory; }
  [[nodiscard]] input::TouchDispatcher& input() { return *m_input; }
  /// Keys (downs, repeats and ups) and game controllers. A key down that an onKey listener
  /// consumed does not reach these listeners.
  [[nodiscard]] input::ButtonInput& buttons() { return *m_buttons; }
  [[nodiscard]] anim::Timers& timers() { return *m_timers; }
  [[nodiscard]] anim::Transitions& transitions() { return *m_transitions; }
  [[nodiscard]] scene::SceneManager& scenes() { return *m_scenes; }
  /// The group that holds every scene and overlay view.
  [[nodiscard]] display::Group& sceneLayer() { return *m_sceneLayer.get(); }
  [[nodiscard]] double scaleX() const { return m_stage->scaleX(); }

  /// Called every frame after timers and transitions, with the frame time (ms).
  using FrameListener = std::function<void(core::Millis now)>;
  unsigned addEnterFrame(FrameListener fn);
  void removeEnterFrame(unsigned id);
  /// Listeners registered now (leak checks): per-frame, application-event and key ones.
  struct ListenerCounts {
    size_t frame = 0, appEvent = 0, key = 0;
  };
  [[nodiscard]] ListenerCounts listenerCounts() const;
  /// Extra per-frame work of services (audio, downloads), run before timers. While `busy`
  /// says true the window loop keeps running frames; otherwise it may sleep.
  void addService(std::function<void()> step, std::function<bool()> busy = {}) {
    m_services.push_back(Service{std::move(step), std::move(busy)});
  }

  using AppEventListener = std::function<void(AppEvent)>;
  void onAppEvent(AppEventListener fn) { m_appListeners.push_back(std::move(fn)); }
  /// Delivers an application event (logged, then to every listener).
  void emitAppEvent(AppEvent e);
  using KeyListener = std::function<bool(const std::string& key)>;  // true: consumed
  void onKey(KeyListener fn) { m_keyListeners.push_back(std::move(fn)); }
  bool emitKey(const std::string& key);

  /// One frame at the clock's current time; renders only when something changed.
  void frame();
  /// Headless: advances the virtual clock by `ms` in 60 fps frames.
  void advance(core::Millis ms);
  /// Forces a render of the current state.
  void renderNow();
  /// A screenshot of the current state, drawn by the CPU canvas (antialiased on every
  /// backend, so headless pictures look as the window does).
  bool screenshot(core::ImageData& out);
  [[nodiscard]] int framesRendered() const { return m_renderer->framesRendered(); }
  /// Window mode: the event loop, until an exit event or requestQuit().
  void runWindowLoop();
  void requestQuit() { m_quit = true; }
  [[nodiscard]] bool quitRequested() const { return m_quit; }

  static constexpr core::Millis kFrameMs = 1000.0 / 60.0;
  /// After a frame: must the next one run at the frame rate (something moves, a sound waits
  /// for its end, work is queued)? If not, the loop sleeps until an event or nextWake().
  [[nodiscard]] bool needsNextFrame() const;
  /// Clock time the next timer is due (infinity: none).
  [[nodiscard]] core::Millis nextWake() const { return m_timers->nextDue(); }

 private:
  Engine(const EngineConfig& cfg, core::Log& log);
  bool pumpSdlEvents();
  void render();

  EngineConfig m_cfg;
  core::Log& m_log;
  std::unique_ptr<core::Clock> m_clock;
  core::VirtualClock* m_virtual = nullptr;
  core::PostQueue m_posts;
  std::unique_ptr<render::Renderer> m_renderer;
  std::unique_ptr<display::Stage> m_stage;
  std::unique_ptr<display::Factory> m_factory;
  std::unique_ptr<input::TouchDispatcher> m_input;
  std::unique_ptr<input::ButtonInput> m_buttons;
  std::unique_ptr<GamePads> m_pads;  // window mode only: SDL's controllers
  std::unique_ptr<anim::Timers> m_timers;
  std::unique_ptr<anim::Transitions> m_transitions;
  std::unique_ptr<scene::SceneManager> m_scenes;
  display::Handle<display::Group> m_sceneLayer;
  std::vector<std::pair<unsigned, FrameListener>> m_enterFrame;
  unsigned m_nextFrameListener = 1;
  struct Service {
    std::function<void()> step;
    std::function<bool()> busy;
  };
  std::vector<Service> m_services;
  std::vector<AppEventListener> m_appListeners;
  std::vector<KeyListener> m_keyListeners;
  bool m_quit = false;
  bool m_minimized = false;
};

}  // namespace engine::runtime
