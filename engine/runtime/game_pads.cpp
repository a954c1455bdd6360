// SPDX-License-Identifier: MIT
#include "engine/runtime/game_pads.h"

#include <SDL.h>

#include <optional>

namespace engine::runtime {

namespace {

// Turns SDL game controller events into engine PadEvents for ButtonInput and owns the opened SDL
// handles. The window loop offers each polled event to handle(), which claims attachments,
// removals, buttons and axes and leaves the rest to the caller. Handles are keyed by joystick
// instance id, and the same id goes out in each PadEvent, so the events of one device line up. Two
// lookups translate SDL's codes, and codes without an engine counterpart are dropped.
std::optional<input::PadButton> buttonOf(Uint8 b) {
  using B = input::PadButton;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return B::A;
    case SDL_CONTROLLER_BUTTON_B: return B::B;
    case SDL_CONTROLLER_BUTTON_X: return B::X;
    case SDL_CONTROLLER_BUTTON_Y: return B::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return B::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return B::Guide;
    case SDL_CONTROLLER_BUTTON_START: return B::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return B::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return B::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return B::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return B::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return B::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return B::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return B::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return B::DpadRight;
    default: return std::nullopt;  // paddles, touchpad, misc: not used
  }
}

std::optional<input::PadAxis> axisOf(Uint8 a) {
  using A = input::PadAxis;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return A::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return A::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return A::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return A::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return A::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return A::TriggerRight;
    default: return std::nullopt;
  }
}

}  // namespace

void GamePads::Close::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

GamePads::GamePads() { m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

GamePads::~GamePads() {
  // Closes the handles while the subsystem still runs; left to member destruction, they would
  // close after SDL_QuitSubSystem.
  m_open.clear();
  // SDL counts subsystem starts, so only a start that succeeded is balanced by a quit.
  if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamePads::handle(const SDL_Event& ev, input::ButtonInput& input) {
  using Kind = input::PadEvent::Kind;
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; every later event names the joystick instance.
      SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
      // A failed open still counts as handled, and no Added event is sent for it.
      if (!c) return true;
      const int id = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
      if (m_open.contains(id)) {
        SDL_GameControllerClose(c);  // opened twice: SDL counts opens, the first handle stays
        return true;
      }
      m_open.emplace(id, c);
      input.pad(input::PadEvent{Kind::Added, id});
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int id = static_cast<int>(ev.cdevice.which);
      // Erasing closes the handle through Close. An id that is not in the map sends nothing, so a
      // Removed event always follows an Added one.
      if (m_open.erase(id) > 0) input.pad(input::PadEvent{Kind::Removed, id});
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto b = buttonOf(ev.cbutton.button);
      if (b) input.pad(input::PadEvent{ev.type == SDL_CONTROLLERBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp,
                                       static_cast<int>(ev.cbutton.which), *b});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto a = axisOf(ev.caxis.axis);
      if (a) {
        input::PadEvent e{Kind::Axis, static_cast<int>(ev.caxis.which)};
        e.axis = *a;
        // Full positive deflection, 32767, becomes 1.0 and 16384 about 0.5; dividing by a double
        // keeps small movements from truncating to 0.
        e.value = ev.caxis.value / 32767.0;
        input.pad(e);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace engine::runtime
