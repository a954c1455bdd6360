// SPDX-License-Identifier: MIT
// Keys and controllers in the headless driver's scripts, and SDL game controllers opened as
// they are attached and closed when removed (a virtual controller stands in for a real one).
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/game_pads.h"
#include "engine/runtime/script.h"
#include "tests/support/headless.h"

namespace {

using engine::input::KeyEvent;
using engine::input::PadEvent;

TEST(ScriptKeys, LinesAcceptedAndRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"key Tab", ""},
      {"key Shift+Tab", ""},
      {"key Keypad_Enter", ""},
      {"keydown Right\nkeyup Right", ""},
      {"padattach 0\npad a 0\npaddown dpright 0\npadup dpright 0\npadaxis leftx 0 -0.8\npadremove 0", ""},
      {"key", "line 1: wrong number of arguments for 'key'"},
      {"key Tab Tab", "line 1: wrong number of arguments for 'key'"},
      {"key Shift+", "line 1: bad key name 'Shift+'"},
      {"key ThisKeyNameIsFarLongerThanAnyKeyEverIs", "line 1: bad key name 'ThisKeyNameIsFarLongerThanAnyKeyEverIs'"},
      {"pad a", "line 1: wrong number of arguments for 'pad'"},
      {"pad A 0", "line 1: unknown controller button 'A'"},
      {"pad a -1", "line 1: bad controller id"},
      {"pad a 1.5", "line 1: bad controller id"},
      {"padattach 16", "line 1: bad controller id"},
      {"padaxis leftx 0 1.5", "line 1: axis value outside -1..1"},
      {"padaxis sideways 0 0", "line 1: unknown controller axis 'sideways'"},
      {"padattach", "line 1: wrong number of arguments for 'padattach'"},
  };
  for (const auto& [text, error] : cases) {
    std::istringstream in(text);
    std::string got;
    const bool ok = engine::runtime::parseScript(in, &got).has_value();
    EXPECT_EQ(ok, std::string(error).empty()) << text;
    EXPECT_EQ(got, error) << text;
  }
}

TEST(ScriptKeys, KeysAndControllerEventsReachTheEngine) {
  testing_support::Headless h;
  std::vector<std::string> got;
  h->buttons().addKeyListener([&](const KeyEvent& e) {
    got.push_back(std::string(e.down ? "down " : "up ") + (e.shift ? "shift " : "") + e.key + " @" +
                  std::to_string(static_cast<int>(e.time)));
    return true;
  });
  h->buttons().addPadListener([&](const PadEvent& e) {
    const char* kinds[] = {"added", "removed", "down", "up", "axis"};
    std::string s = std::string(kinds[static_cast<int>(e.kind)]) + " " + std::to_string(e.pad);
    if (e.kind == PadEvent::Kind::ButtonDown || e.kind == PadEvent::Kind::ButtonUp)
      s += std::string(" ") + engine::input::padButtonName(e.button);
    if (e.kind == PadEvent::Kind::Axis) s += std::string(" ") + engine::input::padAxisName(e.axis) + " " + std::to_string(e.value);
    got.push_back(s);
    return true;
  });
  std::istringstream in(
      "key Shift+Tab\nkeydown Keypad_Enter\nwait 100\nkeyup Keypad_Enter\n"
      "padattach 3\npad x 3\npadaxis lefty 3 0.5\npaddown b 3\npadremove 3\n");
  const auto script = engine::runtime::parseScript(in, nullptr);
  ASSERT_TRUE(script);
  engine::runtime::ScriptRunner runner(*h.engine);
  const auto result = runner.run(*script);
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(got, (std::vector<std::string>{"down shift Tab @0", "up shift Tab @50", "down Keypad Enter @66",
                                          "up Keypad Enter @166", "added 3", "down 3 x", "up 3 x",
                                          "axis 3 lefty 0.500000", "down 3 b", "up 3 b", "removed 3"}));
  // A controller the script never attached is a mistake in the script, not a silent no-op.
  std::istringstream bad("pad a 1\n");
  const auto badScript = engine::runtime::parseScript(bad, nullptr);
  ASSERT_TRUE(badScript);
  const auto badResult = runner.run(*badScript);
  EXPECT_FALSE(badResult.ok);
  EXPECT_EQ(badResult.reason, "line 1: controller 1 is not attached");
}

/// Pumps SDL's queue into `pads` until nothing is left.
void pump(engine::runtime::GamePads& pads, engine::input::ButtonInput& in) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) pads.handle(ev, in);
}

TEST(GamePads, OpenedWhenAttachedClosedWhenRemoved) {
  testing_support::Headless h;
  engine::runtime::GamePads pads;
  if (!pads.available()) GTEST_SKIP() << "no controller subsystem here";
  std::vector<std::string> got;
  h->buttons().addPadListener([&](const PadEvent& e) {
    got.push_back(std::to_string(static_cast<int>(e.kind)) +
                  (e.kind == PadEvent::Kind::ButtonDown || e.kind == PadEvent::Kind::ButtonUp
                       ? std::string(" ") + engine::input::padButtonName(e.button)
                       : std::string()));
    return true;
  });
  pump(pads, h->buttons());
  got.clear();
  // A virtual controller with the common layout, as SDL knows it.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  pump(pads, h->buttons());
  ASSERT_EQ(pads.openCount(), 1u) << "opened as it arrived";
  ASSERT_EQ(h->buttons().pads().size(), 1u);
  const int id = h->buttons().pads().front();
  SDL_Joystick* joy = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(joy, nullptr);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  pump(pads, h->buttons());
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
  SDL_JoystickUpdate();
  pump(pads, h->buttons());
  SDL_JoystickDetachVirtual(index);
  pump(pads, h->buttons());
  EXPECT_EQ(pads.openCount(), 0u) << "closed when removed";
  EXPECT_TRUE(h->buttons().pads().empty());
  // added, A down, A up, shoulder down, then on removal the held shoulder comes up first.
  EXPECT_EQ(got, (std::vector<std::string>{"0", "2 a", "3 a", "2 leftshoulder", "3 leftshoulder", "1"}));
}

}  // namespace

namespace {

TEST(WindowKeys, DesktopKeysReachBothChannelsAndAConsumedDownGoesNoFurther) {
  engine::core::Log log;
  engine::runtime::EngineConfig cfg;
  cfg.headless = false;
  cfg.width = 320;
  cfg.height = 240;
  std::string error;
  auto e = engine::runtime::Engine::create(cfg, log, &error);
  if (!e) GTEST_SKIP() << "no window here: " << error;
  std::vector<std::string> got;
  e->onKey([&](const std::string& key) { return got.push_back("old " + key), key == "1"; });
  e->buttons().addKeyListener([&](const KeyEvent& k) {
    return got.push_back(std::string(k.down ? "down " : "up ") + (k.repeat ? "repeat " : "") +
                         (k.shift ? "shift " : "") + k.key),
           true;
  });
  const auto key = [](Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&ev);
  };
  key(SDL_KEYDOWN, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_LEFT, true);
  key(SDL_KEYUP, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT);
  key(SDL_KEYUP, SDLK_TAB);
  key(SDL_KEYDOWN, SDLK_1);  // the old channel consumes it (the grown-up gate's digits)
  key(SDL_KEYUP, SDLK_1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  e->runWindowLoop();
  EXPECT_EQ(got, (std::vector<std::string>{"old Left", "down Left", "down repeat Left", "up Left", "old Tab",
                                          "down shift Tab", "up Tab", "old 1"}));
}

}  // namespace
