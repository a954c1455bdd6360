// SPDX-License-Identifier: MIT
// The headless driver's `tapon`: it presses what a child's finger could press, or fails.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/display/factory.h"
#include "engine/runtime/script.h"
#include "tests/support/headless.h"

namespace {

using engine::display::TapEvent;

struct Stage {
  testing_support::Headless h{1366, 768};
  int taps = 0;

  engine::display::Rect& button(const std::string& name, double x, double y, double w = 100, double h2 = 100) {
    auto& r = h->display().newRect(h.root(), x, y, w, h2, {1, 0, 0, 1});
    r.setName(name);
    r.addTapListener([this](const TapEvent&) {
      ++taps;
      return true;
    });
    return r;
  }

  engine::runtime::ScriptResult run(const std::string& text) {
    std::istringstream in(text);
    std::string err;
    const auto script = engine::runtime::parseScript(in, &err);
    EXPECT_TRUE(script) << err;
    engine::runtime::ScriptRunner runner(*h.engine);
    return runner.run(script ? *script : std::vector<engine::runtime::ScriptCommand>{});
  }
};

TEST(ScriptTapOn, PressesTheVisibleCentreOfAnObjectHalfOffTheScreen) {
  Stage s;
  // Half of it lies beyond the left edge of a 16:9 window (the screen starts at x -171).
  s.button("edge", -171, 400, 200, 100);
  const auto r = s.run("tapon edge\n");
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(s.taps, 1);
}

TEST(ScriptTapOn, FailsOnWhatAChildCannotReach) {
  struct Case {
    const char* what;
    std::function<void(Stage&)> build;
    const char* reason;
  };
  const Case cases[] = {
      {"off the screen", [](Stage& s) { s.button("away", -600, 400); }, "'away' is off the screen"},
      {"under another object that takes touches",
       [](Stage& s) {
         s.button("away", 500, 400);
         s.button("cover", 500, 400, 300, 300);
       },
       "'away' is covered at (500, 400) by 'cover'"},
  };
  for (const Case& c : cases) {
    Stage s;
    c.build(s);
    const auto r = s.run("tapon away\n");
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.what << ": " << r.reason;
    EXPECT_EQ(s.taps, 0) << c.what;
  }
}

TEST(ScriptTapOn, AnObjectInsideItsButtonOrAPlainPictureOnTopIsNoObstacle) {
  Stage s;
  auto& group = s.h->display().newGroup(s.h.root());
  group.setName("button");
  group.addTapListener([&s](const TapEvent&) {
    ++s.taps;
    return true;
  });
  s.h->display().newRect(group, 500, 400, 100, 100).setName("face");
  // A picture without listeners drawn over the button does not take the touch.
  s.h->display().newRect(s.h.root(), 500, 400, 20, 20).setName("sparkle");
  const auto r = s.run("tapon face\ntapon button\n");
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(s.taps, 2);
}

}  // namespace
