// SPDX-License-Identifier: MIT
// Window mode: SDL events to touches, keys and application events; 60 fps pacing.
#include <SDL.h>

#include <cmath>
#include <map>

#include "engine/runtime/engine.h"
#include "engine/runtime/game_pads.h"

namespace engine::runtime {

namespace {

// Window coordinates (screen points) to canvas points.
core::Vec2 toCanvas(SDL_Window* win, const render::CanvasMetrics& m, double wx, double wy) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(win, &ww, &wh);
  const double kx = static_cast<double>(m.outputWidth) / std::max(1, ww);
  const double ky = static_cast<double>(m.outputHeight) / std::max(1, wh);
  return m.outputToCanvas(wx * kx, wy * ky);
}

}  // namespace

bool Engine::pumpSdlEvents() {
  SDL_Event ev;
  SDL_Window* win = m_renderer->window();
  while (SDL_PollEvent(&ev)) {
    if (m_pads && m_pads->handle(ev, *m_buttons)) continue;
    switch (ev.type) {
      case SDL_QUIT:
        emitAppEvent(AppEvent::Exit);
        m_quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!m_minimized) {
          m_minimized = true;
          m_input->cancelAll();
          emitAppEvent(AppEvent::Suspend);
        }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (m_minimized) {
          m_minimized = false;
          emitAppEvent(AppEvent::Resume);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            m_renderer->updateOutputSize();
            m_stage->setMetrics(m_renderer->metrics());
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!m_minimized) {
              m_minimized = true;
              m_input->cancelAll();
              emitAppEvent(AppEvent::Suspend);
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            if (m_minimized) {
              m_minimized = false;
              emitAppEvent(AppEvent::Resume);
            }
            m_stage->setMetrics(m_renderer->metrics());  // redraw what the desktop discarded
            break;
          case SDL_WINDOWEVENT_EXPOSED: m_stage->setMetrics(m_renderer->metrics()); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            m_input->cancelAll();
            m_buttons->releaseAll();  // a key let go in another window never comes back up here
            break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: m_stage->invalidateAll(); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        {
          const core::Vec2 p = toCanvas(win, m_renderer->metrics(), ev.button.x, ev.button.y);
          m_input->touch(ev.type == SDL_MOUSEBUTTONDOWN ? display::TouchPhase::Began : display::TouchPhase::Ended, 0,
                         p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) break;
        {
          const core::Vec2 p = toCanvas(win, m_renderer->metrics(), ev.motion.x, ev.motion.y);
          m_input->touch(display::TouchPhase::Moved, 0, p.x, p.y);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const auto& m = m_renderer->metrics();
        const core::Vec2 p = m.outputToCanvas(ev.tfinger.x * m.outputWidth, ev.tfinger.y * m.outputHeight);
        // Finger ids are large numbers; the mouse keeps id 0.
        const int id = 1 + static_cast<int>(ev.tfinger.fingerId & 0x3fffffff);
        const auto phase = ev.type == SDL_FINGERDOWN   ? display::TouchPhase::Began
                           : ev.type == SDL_FINGERUP   ? display::TouchPhase::Ended
                                                       : display::TouchPhase::Moved;
        m_input->touch(phase, id, p.x, p.y);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const std::string name = SDL_GetKeyName(ev.key.keysym.sym);
        const bool down = ev.type == SDL_KEYDOWN;
        if (down && !ev.key.repeat && emitKey(name)) break;
        m_buttons->key(input::KeyEvent{name, down, ev.key.repeat != 0, (ev.key.keysym.mod & KMOD_SHIFT) != 0});
        break;
      }
      default: break;
    }
  }
  return !m_quit;
}

void Engine::runWindowLoop() {
  // A worker's post wakes a sleeping loop at once.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent != static_cast<Uint32>(-1)) {
    m_posts.setWaker([wakeEvent] {
      SDL_Event e{};
      e.type = wakeEvent;
      SDL_PushEvent(&e);
    });
  }
  // Controllers already plugged in arrive as attachments once the subsystem starts.
  m_pads = std::make_unique<GamePads>();
  double next = static_cast<double>(SDL_GetTicks64());
  while (!m_quit) {
    pumpSdlEvents();
    if (m_quit) break;
    frame();
    if (needsNextFrame()) {
      // Something moves: pace at 60 fps, waiting in the event queue so that input wakes us.
      next += kFrameMs;
      const double now = static_cast<double>(SDL_GetTicks64());
      if (next > now + 1) SDL_WaitEventTimeout(nullptr, static_cast<int>(next - now));
      else if (next < now - 4 * kFrameMs) next = now;  // fell far behind: do not race to catch up
      continue;
    }
    // A still screen: sleep until an event arrives or the next timer is due, not a frame sooner.
    const core::Millis wait = nextWake() - m_clock->now();
    if (std::isinf(wait)) SDL_WaitEvent(nullptr);
    else if (wait > 1) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(wait, 1e9)));
    next = static_cast<double>(SDL_GetTicks64());
  }
  m_posts.setWaker({});
  m_pads.reset();
}

}  // namespace engine::runtime
