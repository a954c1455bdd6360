// SPDX-License-Identifier: MIT
// What keys and controller buttons mean in play, the held-key curves and the arrow choice.
#include <gtest/gtest.h>

#include "play/key_map.h"

namespace {

using engine::input::PadButton;
using play::KeyAction;

TEST(KeyMap, KeysToActions) {
  struct Case {
    const char* key;
    bool shift;
    KeyAction action;
  };
  const Case cases[] = {
      {"Tab", false, KeyAction::Next},        {"Tab", true, KeyAction::Previous},
      {"Up", false, KeyAction::Up},           {"Down", false, KeyAction::Down},
      {"Left", false, KeyAction::Left},       {"Right", false, KeyAction::Right},
      {"Keypad 8", false, KeyAction::Up},     {"Keypad 2", false, KeyAction::Down},
      {"Keypad 4", false, KeyAction::Left},   {"Keypad 6", false, KeyAction::Right},
      {"Q", false, KeyAction::TurnLeft},      {"E", false, KeyAction::TurnRight},
      {"Q", true, KeyAction::TurnLeft},       {"Space", false, KeyAction::Act},
      {"Return", false, KeyAction::Act},      {"Keypad Enter", false, KeyAction::Act},
      {"Escape", false, KeyAction::Back},     {"AC Back", false, KeyAction::Back},
      // Keys that mean nothing in play reach whoever else listens.
      {"W", false, KeyAction::None},          {"1", false, KeyAction::None},
      {"Left Shift", true, KeyAction::None},  {"", false, KeyAction::None},
      {"q", false, KeyAction::None},  // key names are upper case
  };
  for (const Case& c : cases)
    EXPECT_EQ(play::actionOfKey(c.key, c.shift), c.action) << c.key << (c.shift ? " with Shift" : "");
}

TEST(KeyMap, ControllerButtonsToActions) {
  const std::pair<PadButton, KeyAction> cases[] = {
      {PadButton::DpadUp, KeyAction::Up},          {PadButton::DpadDown, KeyAction::Down},
      {PadButton::DpadLeft, KeyAction::Left},      {PadButton::DpadRight, KeyAction::Right},
      {PadButton::A, KeyAction::Act},              {PadButton::B, KeyAction::Back},
      {PadButton::LeftShoulder, KeyAction::TurnLeft}, {PadButton::RightShoulder, KeyAction::TurnRight},
      {PadButton::X, KeyAction::Next},             {PadButton::Back, KeyAction::Previous},
      {PadButton::Y, KeyAction::None},             {PadButton::Start, KeyAction::None},
      {PadButton::Guide, KeyAction::None},         {PadButton::LeftStick, KeyAction::None},
  };
  for (const auto& [b, a] : cases) EXPECT_EQ(play::actionOfPadButton(b), a) << engine::input::padButtonName(b);
}

TEST(KeyMap, HeldArrowStepsThenGlidesFasterAndFaster) {
  // A short press is one step; holding changes nothing until the glide begins.
  EXPECT_EQ(play::holdDistance(0), play::kTapStep);
  EXPECT_EQ(play::holdDistance(50), play::kTapStep);
  EXPECT_EQ(play::holdDistance(play::kGlideAfterMs - 1), play::kTapStep);
  // Then the speed grows from its start to its top and stays there.
  const auto speed = [](double ms) { return (play::holdDistance(ms + 10) - play::holdDistance(ms)) * 100; };  // pt/s
  EXPECT_NEAR(speed(play::kGlideAfterMs), play::kGlideStart, 5);
  EXPECT_LT(speed(400), speed(800));
  EXPECT_LT(speed(800), speed(1200));
  EXPECT_NEAR(speed(play::kGlideAfterMs + play::kGlideRampMs + 100), play::kGlideTop, 0.01);
  EXPECT_NEAR(speed(5000), play::kGlideTop, 0.01);
  // Continuous: no jump where the ramp ends.
  const double end = play::kGlideAfterMs + play::kGlideRampMs;
  EXPECT_NEAR(play::holdDistance(end + 1e-6), play::holdDistance(end - 1e-6), 1e-3);
  // Across the screen (about 1000 points) in well under three seconds.
  EXPECT_GT(play::holdDistance(2500), 1000);
}

TEST(KeyMap, HeldTurnKeyRepeats) {
  const std::pair<double, int> cases[] = {{0, 1}, {50, 1}, {399, 1}, {400, 2}, {599, 2}, {600, 3}, {1400, 7}};
  for (const auto& [ms, turns] : cases) EXPECT_EQ(play::holdTurns(ms), turns) << ms << " ms";
}

TEST(KeyMap, StickReadsAsDirectionButtonsWithAGap) {
  play::StickDirections s;
  using C = play::StickDirections::Change;
  const auto eq = [](const std::vector<C>& got, std::vector<std::pair<KeyAction, bool>> want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i].direction != want[i].first || got[i].down != want[i].second) return false;
    return true;
  };
  EXPECT_TRUE(eq(s.update(true, 0.2), {}));
  EXPECT_TRUE(eq(s.update(true, 0.6), {{KeyAction::Right, true}}));
  EXPECT_TRUE(eq(s.update(true, 0.4), {})) << "inside the gap it stays down";
  EXPECT_TRUE(eq(s.update(true, 0.9), {}));
  EXPECT_TRUE(eq(s.update(true, -0.7), {{KeyAction::Right, false}, {KeyAction::Left, true}}));
  EXPECT_TRUE(eq(s.update(false, -0.8), {{KeyAction::Up, true}})) << "the axes are independent";
  EXPECT_TRUE(eq(s.update(true, 0.1), {{KeyAction::Left, false}}));
  EXPECT_TRUE(eq(s.update(false, 0.55), {{KeyAction::Up, false}, {KeyAction::Down, true}}));
}

TEST(KeyMap, ArrowChoosesTheNearestThingAhead) {
  // A column of three on the right, two things on the board to the left.
  const std::vector<engine::core::Vec2> pts = {{970, 50}, {970, 120}, {970, 200}, {500, 130}, {300, 600}};
  const std::tuple<size_t, KeyAction, std::optional<size_t>> cases[] = {
      {0, KeyAction::Down, 1},    {1, KeyAction::Down, 2}, {1, KeyAction::Up, 0},
      {2, KeyAction::Down, 4},   // nothing straight below: the one far down to the left is still reachable
      {0, KeyAction::Up, std::nullopt}, {1, KeyAction::Left, 3}, {3, KeyAction::Right, 1},
      {3, KeyAction::Down, 4},    {4, KeyAction::Up, 3},   {4, KeyAction::Left, std::nullopt},
      {0, KeyAction::Act, std::nullopt}, {9, KeyAction::Down, std::nullopt},
  };
  for (const auto& [from, dir, want] : cases)
    EXPECT_EQ(play::nearestAhead(pts, from, dir), want) << "from " << from << " " << play::keyActionName(dir);
}

}  // namespace
