// SPDX-License-Identifier: MIT
// The platform side of game controllers: SDL game controllers are opened as they are
// attached (those present at start arrive as attachments too) and closed when removed; their
// SDL events become engine controller events.
#pragma once

#include <map>
#include <memory>

#include "engine/input/button_input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine::runtime {

class GamePads {
 public:
  GamePads();  // starts SDL's controller subsystem; without it no controller ever arrives
  ~GamePads();
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;

  /// True when `ev` was a controller event (delivered to `input`, or dropped as unknown).
  bool handle(const SDL_Event& ev, input::ButtonInput& input);
  [[nodiscard]] size_t openCount() const { return m_open.size(); }
  [[nodiscard]] bool available() const { return m_started; }

 private:
  struct Close {
    void operator()(_SDL_GameController* c) const;
  };
  bool m_started = false;
  std::map<int, std::unique_ptr<_SDL_GameController, Close>> m_open;  // by joystick instance id
};

}  // namespace engine::runtime
