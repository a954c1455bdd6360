// SPDX-License-Identifier: MIT
// Keys and controllers in engine terms: listener order and removal, held keys and repeats,
// controllers attached and removed (their held buttons come up), releasing everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/input/button_input.h"

using namespace engine::input;

namespace {

struct Recorder {
  std::vector<std::string> got;
  std::string describe(const PadEvent& e) {
    switch (e.kind) {
      case PadEvent::Kind::Added: return "added " + std::to_string(e.pad);
      case PadEvent::Kind::Removed: return "removed " + std::to_string(e.pad);
      case PadEvent::Kind::ButtonDown: return std::to_string(e.pad) + " down " + padButtonName(e.button);
      case PadEvent::Kind::ButtonUp: return std::to_string(e.pad) + " up " + padButtonName(e.button);
      case PadEvent::Kind::Axis: return std::to_string(e.pad) + " " + padAxisName(e.axis) + " " + std::to_string(e.value);
    }
    return "";
  }
};

TEST(ButtonInput, NewestListenerFirstAndRemovable) {
  engine::core::VirtualClock clock;
  ButtonInput in(clock);
  std::vector<std::string> got;
  const unsigned a = in.addKeyListener([&](const KeyEvent& e) { return got.push_back("a " + e.key), false; });
  const unsigned b = in.addKeyListener([&](const KeyEvent& e) { return got.push_back("b " + e.key), e.key == "Q"; });
  EXPECT_EQ(in.listenerCount(), 2u);
  EXPECT_FALSE(in.key({"E"}));
  EXPECT_TRUE(in.key({"Q"})) << "consumed by the newest";
  EXPECT_EQ(got, (std::vector<std::string>{"b E", "a E", "b Q"}));
  got.clear();
  in.remove(b);
  in.key({"E", false});
  in.key({"Q", false});
  EXPECT_EQ(got, (std::vector<std::string>{"a E", "a Q"}));
  // A listener may take itself away while it is called.
  got.clear();
  unsigned self = 0;
  self = in.addKeyListener([&](const KeyEvent&) { return in.remove(self), got.push_back("self"), false; });
  in.key({"Tab"});
  in.key({"Tab", false});
  EXPECT_EQ(got, (std::vector<std::string>{"self", "a Tab", "a Tab"}));
  in.remove(a);
  EXPECT_EQ(in.listenerCount(), 0u);
}

TEST(ButtonInput, HeldKeysRepeatAndUnknownReleasesAreDropped) {
  engine::core::VirtualClock clock;
  ButtonInput in(clock);
  std::vector<KeyEvent> got;
  in.addKeyListener([&](const KeyEvent& e) { return got.push_back(e), true; });
  clock.advance(100);
  in.key({"Left"});
  in.key({"Left"});  // the desktop's auto-repeat
  EXPECT_TRUE(in.held("Left"));
  EXPECT_FALSE(in.key({"Right", false})) << "never went down";
  in.key({"Left", false});
  EXPECT_FALSE(in.held("Left"));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_FALSE(got[0].repeat);
  EXPECT_TRUE(got[1].repeat);
  EXPECT_FALSE(got[2].down);
  EXPECT_EQ(got[0].time, 100) << "stamped with the engine clock";
  EXPECT_FALSE(in.key({""}));
}

TEST(ButtonInput, ControllersAttachAndRemove) {
  engine::core::VirtualClock clock;
  ButtonInput in(clock);
  Recorder r;
  in.addPadListener([&](const PadEvent& e) { return r.got.push_back(r.describe(e)), true; });
  EXPECT_FALSE(in.pad({PadEvent::Kind::ButtonDown, 4, PadButton::A})) << "not attached: dropped";
  EXPECT_FALSE(in.pad({PadEvent::Kind::Removed, 4}));
  EXPECT_TRUE(in.pad({PadEvent::Kind::Added, 4}));
  EXPECT_FALSE(in.pad({PadEvent::Kind::Added, 4})) << "attached once";
  in.pad({PadEvent::Kind::Added, 7});
  EXPECT_EQ(in.pads(), (std::vector<int>{4, 7}));
  in.pad({PadEvent::Kind::ButtonDown, 4, PadButton::DpadRight});
  in.pad({PadEvent::Kind::ButtonDown, 4, PadButton::DpadRight});  // no second down
  in.pad({PadEvent::Kind::ButtonDown, 7, PadButton::A});
  PadEvent axis{PadEvent::Kind::Axis, 7};
  axis.axis = PadAxis::LeftY;
  axis.value = 2;  // out of range: clamped
  in.pad(axis);
  in.pad({PadEvent::Kind::Removed, 4});
  EXPECT_FALSE(in.attached(4));
  EXPECT_FALSE(in.pad({PadEvent::Kind::ButtonUp, 4, PadButton::DpadRight})) << "its buttons already came up";
  EXPECT_EQ(r.got, (std::vector<std::string>{"added 4", "added 7", "4 down dpright", "7 down a", "7 lefty 1.000000",
                                            "4 up dpright", "removed 4"}));
  // Attached again, it starts with nothing held.
  r.got.clear();
  in.pad({PadEvent::Kind::Added, 4});
  EXPECT_FALSE(in.pad({PadEvent::Kind::ButtonUp, 4, PadButton::DpadRight}));
  EXPECT_EQ(r.got, (std::vector<std::string>{"added 4"}));
}

TEST(ButtonInput, ReleaseAllLetsGoOfKeysButtonsAndSticks) {
  engine::core::VirtualClock clock;
  ButtonInput in(clock);
  Recorder r;
  in.addKeyListener([&](const KeyEvent& e) { return r.got.push_back(e.key + (e.down ? " down" : " up")), true; });
  in.addPadListener([&](const PadEvent& e) { return r.got.push_back(r.describe(e)), true; });
  in.pad({PadEvent::Kind::Added, 1});
  in.key({"E"});
  in.pad({PadEvent::Kind::ButtonDown, 1, PadButton::LeftShoulder});
  r.got.clear();
  in.releaseAll();
  EXPECT_EQ(r.got, (std::vector<std::string>{"E up", "1 up leftshoulder", "1 leftx 0.000000", "1 lefty 0.000000"}));
  EXPECT_FALSE(in.held("E"));
}

TEST(ButtonInput, NamesRoundTrip) {
  for (int i = 0; i <= static_cast<int>(PadButton::DpadRight); ++i) {
    const auto b = static_cast<PadButton>(i);
    EXPECT_EQ(padButtonFromName(padButtonName(b)), b);
  }
  for (int i = 0; i <= static_cast<int>(PadAxis::TriggerRight); ++i) {
    const auto a = static_cast<PadAxis>(i);
    EXPECT_EQ(padAxisFromName(padAxisName(a)), a);
  }
  EXPECT_FALSE(padButtonFromName("A"));
  EXPECT_FALSE(padAxisFromName(""));
}

}  // namespace
