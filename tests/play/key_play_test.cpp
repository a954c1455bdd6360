// SPDX-License-Identifier: MIT
// Playing with keys and a game controller: the focus ring, a whole level solved by keys and
// one by a controller (through the finger's own snap test, sounds and record), held keys on
// the virtual clock, Escape at each level, controllers attached and removed.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "app/grown_up_gate.h"
#include "play/key_map.h"
#include "tests/play/play_fixture.h"

namespace {

using engine::input::KeyEvent;
using engine::input::PadButton;
using engine::input::PadEvent;
using play_testing::PlayFixture;

class Keys {
 public:
  explicit Keys(PlayFixture& p) : m_p(p) {}
  engine::input::ButtonInput& in() { return m_p.f.engine().buttons(); }
  void down(const std::string& key, bool shift = false) { in().key(KeyEvent{key, true, false, shift}); }
  void up(const std::string& key) { in().key(KeyEvent{key, false}); }
  void press(const std::string& key, bool shift = false) {
    down(key, shift);
    m_p.f.wait(50);
    up(key);
    m_p.f.frames();
  }
  void hold(const std::string& key, double ms) {
    down(key);
    m_p.f.wait(ms);
    up(key);
    m_p.f.frames();
  }
  const play::KeyPlay& play() { return *m_p.visit().keys; }

 private:
  PlayFixture& m_p;
};

class Pad {
 public:
  Pad(PlayFixture& p, int id) : m_p(p), m_id(id) {}
  engine::input::ButtonInput& in() { return m_p.f.engine().buttons(); }
  void attach() { in().pad({PadEvent::Kind::Added, m_id}); }
  void remove() { in().pad({PadEvent::Kind::Removed, m_id}); }
  void down(PadButton b) { in().pad({PadEvent::Kind::ButtonDown, m_id, b}); }
  void up(PadButton b) { in().pad({PadEvent::Kind::ButtonUp, m_id, b}); }
  void press(PadButton b) {
    down(b);
    m_p.f.wait(50);
    up(b);
    m_p.f.frames();
  }
  void stick(bool horizontal, double v) {
    PadEvent e{PadEvent::Kind::Axis, m_id};
    e.axis = horizontal ? engine::input::PadAxis::LeftX : engine::input::PadAxis::LeftY;
    e.value = v;
    in().pad(e);
  }

 private:
  PlayFixture& m_p;
  int m_id;
};

/// How long to hold a direction to carry a piece `distance` points (at least one step).
double holdFor(double distance) {
  if (distance <= play::kTapStep) return 50;
  double lo = play::kGlideAfterMs, hi = 20000;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (play::holdDistance(mid) < distance ? lo : hi) = mid;
  }
  return hi;
}

/// The shortest way round to the target's drawn angle, in 15-degree steps.
int turnSteps(double from, double to) {
  int steps = static_cast<int>(std::lround((to - from) / 15));
  if (steps > 12) steps -= 24;
  if (steps < -12) steps += 24;
  return steps;
}

std::string sound(PlayFixture& p, int channel) { return p.app().audio().soundOn(channel).path(); }

/// Carries piece k, already picked up, by holding one direction per axis; `move` holds the
/// given direction for the given time.
template <class Move>
void carryTo(PlayFixture& p, int k, double x, double y, Move move) {
  const double dx = x - p.piece(k).x(), dy = y - p.piece(k).y();
  if (std::abs(dx) >= 4) move(dx > 0 ? play::KeyAction::Right : play::KeyAction::Left, holdFor(std::abs(dx)));
  if (std::abs(dy) >= 4) move(dy > 0 ? play::KeyAction::Down : play::KeyAction::Up, holdFor(std::abs(dy)));
}

TEST(KeyPlay, FocusRingShowsOnlyOnceAKeyIsUsedAndGoesOnATouch) {
  PlayFixture p;
  p.open(2);
  Keys keys(p);
  EXPECT_FALSE(keys.play().ringShowing()) << "a finger player never sees it";
  keys.press("Down");
  EXPECT_TRUE(keys.play().ringShowing());
  EXPECT_EQ(keys.play().focus(), "kwkbtn1") << "the first key only shows where keys act";
  EXPECT_TRUE(p.app().audio().soundOn(26).empty()) << "showing is silent";
  keys.down("Down");
  EXPECT_EQ(keys.play().focus(), "kwkbtn2");
  EXPECT_NE(sound(p, 26).find("focus_step.mp3"), std::string::npos) << "a move makes a soft step";
  keys.up("Down");
  keys.press("Up");
  keys.press("Up");
  EXPECT_EQ(keys.play().focus(), "kwkbtn1") << "nothing above the first thumbnail: it stays";
  keys.press("Down");
  keys.press("Tab");
  EXPECT_EQ(keys.play().focus(), "kwkbtn3");
  keys.press("Tab", true);
  EXPECT_EQ(keys.play().focus(), "kwkbtn2");
  // The ring lies around the thumbnail.
  const auto b = p.visit().ui.kwkbtn[1]->contentBounds();
  const auto r = keys.play().ring().node()->contentBounds();
  EXPECT_LT(r.xMin, b.xMin);
  EXPECT_GT(r.xMax, b.xMax);
  EXPECT_LT(r.yMin, b.yMin);
  EXPECT_GT(r.yMax, b.yMax);
  p.f.tap(500, 400);
  EXPECT_FALSE(keys.play().ringShowing()) << "a touch sends it away";
  keys.press("Up");
  EXPECT_EQ(keys.play().focus(), "kwkbtn2") << "back where it was, not moved by the showing key";
  keys.press("Up");
  EXPECT_EQ(keys.play().focus(), "kwkbtn1");
  // Held, an arrow goes on choosing: at the press, after 0.4 s, then every 0.2 s.
  keys.hold("Down", 650);
  EXPECT_EQ(keys.play().focus(), "kwkbtn4");
  keys.hold("Tab", 450);
  EXPECT_EQ(keys.play().focus(), "kwkbtn6");
}

TEST(KeyPlay, KeyboardSolvesALevelThroughTheFingerRules) {
  PlayFixture p;
  p.open(1);
  Keys keys(p);
  keys.press("Tab");
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE("piece " + std::to_string(k));
    ASSERT_EQ(keys.play().focus(), "kwkbtn" + std::to_string(k)) << "after a snap the next thumbnail is chosen";
    keys.press("Return");
    ASSERT_EQ(keys.play().carried(), k) << "the thumbnail hands its piece over";
    EXPECT_EQ(p.piece(k).alpha(), 1);
    EXPECT_EQ(p.visit().ring->alpha(), 1) << "the ring is round the carried piece";
    EXPECT_TRUE(keys.play().ring().carrying());
    const auto& t = p.target(k);
    const int steps = turnSteps(p.piece(k).rotation(), t.rotation);
    for (int s = 0; s < std::abs(steps); ++s) keys.press(steps > 0 ? "E" : "Q");
    carryTo(p, k, t.x, t.y, [&](play::KeyAction a, double ms) {
      keys.hold(a == play::KeyAction::Right ? "Right" : a == play::KeyAction::Left ? "Left"
                : a == play::KeyAction::Down ? "Down" : "Up", ms);
    });
    p.app().audio().stop(19);
    keys.press("Space");
    EXPECT_TRUE(p.visit().piece[static_cast<size_t>(k - 1)].isPlaced);
    EXPECT_NE(sound(p, 19).find("snap.mp3"), std::string::npos) << "the snap sounds";
    EXPECT_FALSE(p.visit().ui.kwkbtn[static_cast<size_t>(k - 1)]->isVisible());
  }
  EXPECT_TRUE(p.visit().GameEnd);
  EXPECT_EQ(p.app().db().GameCompleted[0], 1) << "recorded as solved";
  EXPECT_EQ(p.app()._gbl.isDrag, false);
}

TEST(KeyPlay, ControllerSolvesALevel) {
  PlayFixture p;
  p.open(13, "hard");
  Pad pad(p, 2);
  pad.press(PadButton::A);
  EXPECT_EQ(p.piece(1).alpha(), 0) << "not attached yet: nothing happens";
  pad.attach();
  pad.press(PadButton::A);  // shows the ring
  const auto& v = p.visit();
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE("piece " + std::to_string(k));
    pad.press(PadButton::A);
    ASSERT_EQ(v.keys->carried(), k);
    const auto& t = p.target(k);
    const int steps = turnSteps(p.piece(k).rotation(), t.rotation);
    for (int s = 0; s < std::abs(steps); ++s) pad.press(steps > 0 ? PadButton::RightShoulder : PadButton::LeftShoulder);
    // Across with the stick, up and down with the d-pad.
    carryTo(p, k, t.x, t.y, [&](play::KeyAction a, double ms) {
      if (a == play::KeyAction::Left || a == play::KeyAction::Right) {
        pad.stick(true, a == play::KeyAction::Right ? 0.9 : -0.9);
        p.f.wait(ms);
        pad.stick(true, 0.05);
      } else {
        const auto b = a == play::KeyAction::Down ? PadButton::DpadDown : PadButton::DpadUp;
        pad.down(b);
        p.f.wait(ms);
        pad.up(b);
      }
      p.f.frames();
    });
    pad.press(PadButton::A);
    EXPECT_TRUE(v.piece[static_cast<size_t>(k - 1)].isPlaced);
  }
  EXPECT_TRUE(v.GameEnd);
  EXPECT_EQ(p.app().db().GameCompleted[12], 1);
}

TEST(KeyPlay, HeldArrowSpeedsUpOnTheVirtualClock) {
  PlayFixture p;
  p.open(2);
  Keys keys(p);
  keys.press("Tab");
  keys.press("Return");
  const double x0 = p.piece(1).x(), y0 = p.piece(1).y();
  keys.down("Right");
  EXPECT_EQ(p.piece(1).x(), x0 + play::kTapStep) << "the press moves at once";
  p.f.wait(200);
  EXPECT_EQ(p.piece(1).x(), x0 + play::kTapStep) << "then a pause";
  p.f.wait(200);
  const double at400 = p.piece(1).x();
  p.f.wait(100);
  const double early = p.piece(1).x() - at400;
  p.f.wait(700);
  const double at1200 = p.piece(1).x();
  p.f.wait(100);
  const double late = p.piece(1).x() - at1200;
  EXPECT_GT(early, 0);
  EXPECT_GT(late, 2 * early) << "the longer it is held, the faster it goes";
  EXPECT_NEAR(p.piece(1).x() - x0, play::holdDistance(1300), 1e-6);
  keys.up("Right");
  const double stopped = p.piece(1).x();
  p.f.wait(300);
  EXPECT_EQ(p.piece(1).x(), stopped);
  EXPECT_EQ(p.piece(1).y(), y0);
  // Held long, the piece stops at the screen's edge.
  keys.hold("Up", 3000);
  EXPECT_EQ(p.piece(1).y(), 0);
}

TEST(KeyPlay, EscapePutsTheCarriedPieceBackThenHidesTheRingThenStays) {
  PlayFixture p;
  p.open(2);
  Keys keys(p);
  keys.press("Tab");
  keys.press("Return");
  const double x0 = p.piece(1).x(), y0 = p.piece(1).y(), r0 = p.piece(1).rotation();
  keys.hold("Down", 600);
  keys.press("E");
  ASSERT_NE(p.piece(1).y(), y0);
  ASSERT_EQ(p.piece(1).rotation(), r0 + 15);
  keys.press("Escape");
  EXPECT_EQ(keys.play().carried(), 0);
  EXPECT_EQ(p.piece(1).x(), x0);
  EXPECT_EQ(p.piece(1).y(), y0);
  EXPECT_EQ(p.piece(1).rotation(), r0) << "the carry is undone, turn included";
  EXPECT_FALSE(p.visit().piece[0].isPlaced);
  EXPECT_TRUE(keys.play().ringShowing());
  EXPECT_EQ(keys.play().focus(), "kwkplay1");
  keys.press("Escape");
  EXPECT_FALSE(keys.play().ringShowing());
  const size_t opened = p.opened.size();
  keys.press("Escape");
  p.f.wait(1000);
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kGame) << "a stray key never leaves the picture";
  EXPECT_EQ(p.opened.size(), opened);
}

TEST(KeyPlay, DropThatFitsNowhereStaysAndLoosePiecesTurnWhereTheyLie) {
  PlayFixture p;
  p.open(2);
  Keys keys(p);
  keys.press("Tab");
  keys.press("Return");
  keys.hold("Down", 500);
  const double x = p.piece(1).x(), y = p.piece(1).y();
  keys.press("Space");
  EXPECT_EQ(keys.play().carried(), 0);
  EXPECT_FALSE(p.visit().piece[0].isPlaced) << "a drop that fits nowhere leaves the piece where it is";
  EXPECT_EQ(p.piece(1).x(), x);
  EXPECT_EQ(p.piece(1).y(), y);
  EXPECT_EQ(keys.play().focus(), "kwkplay1");
  p.f.wait(2100);
  EXPECT_EQ(p.visit().ring->alpha(), 0) << "the ring fades as after a finger's drop";
  // Turned where it lies: the ring comes back, it ticks, the piece turns a step each press.
  keys.down("Q");
  EXPECT_NE(sound(p, 24).find("tick.mp3"), std::string::npos);
  keys.up("Q");
  EXPECT_EQ(p.piece(1).rotation(), -15);
  EXPECT_EQ(p.visit().ring->alpha(), 1);
  keys.down("Q");
  p.f.wait(450);
  keys.up("Q");
  EXPECT_EQ(p.piece(1).rotation(), -45) << "held: once at the press, again after 0.4 s";
  // Arrows choose again; Return picks the loose piece up again.
  keys.press("Return");
  EXPECT_EQ(keys.play().carried(), 1);
}

TEST(KeyPlay, PanelButtonsAndTheHintByKeys) {
  PlayFixture p;
  p.open(2);
  Keys keys(p);
  keys.press("Tab");
  keys.press("Return");  // calls piece 1 out: the left panel goes up
  keys.press("Space");
  p.f.wait(500);
  // Only the tab of the raised panel can be chosen; it brings the panel down.
  for (int i = 0; i < 12 && keys.play().focus() != "panelhit"; ++i) keys.press("Tab");
  ASSERT_EQ(keys.play().focus(), "panelhit");
  keys.press("Return");
  p.f.wait(play::KeyPlay::kSettleMs);
  keys.press("Up");
  keys.press("Up");
  EXPECT_EQ(keys.play().focus(), "kwkmagic");
  keys.press("Up");
  EXPECT_EQ(keys.play().focus(), "tnailbtn");
  keys.press("Return");
  EXPECT_GT(p.visit().ui.tnailpanel->alpha(), 0) << "the hint shows";
  keys.press("Down");
  EXPECT_EQ(p.visit().ui.tnailpanel->alpha(), 0) << "any key closes it, as any touch does";
  EXPECT_EQ(keys.play().focus(), "tnailbtn") << "that key does nothing else";
  keys.press("Up");
  EXPECT_EQ(keys.play().focus(), "kwkhomebtn");
  keys.press("Return");
  p.f.wait(1500);
  ASSERT_FALSE(p.opened.empty());
  EXPECT_EQ(p.opened.back(), app::scenes::kGameOptions) << "home, as the button's tap";
  EXPECT_EQ(p.f.engine().buttons().listenerCount(), 0u) << "the visit took its key listeners with it";
}

TEST(KeyPlay, ControllerRemovedMidCarryStopsItsButtonsAndKeysGoOnWhileOverlaysWait) {
  PlayFixture p;
  p.open(2);
  Pad pad(p, 5);
  pad.attach();
  pad.press(PadButton::X);
  pad.press(PadButton::A);
  ASSERT_EQ(p.visit().keys->carried(), 1);
  pad.down(PadButton::DpadDown);
  p.f.wait(400);
  pad.remove();
  const double y = p.piece(1).y();
  p.f.wait(500);
  EXPECT_EQ(p.piece(1).y(), y) << "a controller that is gone holds nothing";
  pad.stick(false, 1);
  p.f.wait(300);
  EXPECT_EQ(p.piece(1).y(), y) << "nor does its stick";
  // Plugged in again, it carries on with the same piece.
  pad.attach();
  pad.press(PadButton::DpadDown);
  EXPECT_EQ(p.piece(1).y(), y + play::kTapStep);
  // A finger takes over: the carried piece is dropped where it is, the ring goes.
  p.f.tap(700, 700);
  EXPECT_EQ(p.visit().keys->carried(), 0);
  EXPECT_FALSE(p.visit().keys->ringShowing());
  EXPECT_EQ(p.app()._gbl.isDrag, false);
  // While the grown-up gate asks, a controller's buttons do nothing underneath it.
  p.app().orvel().settings.grownUpGate = true;
  p.app().grownUpGate().ask([] {});
  p.f.frames();
  ASSERT_TRUE(p.app().grownUpGate().isShowing());
  pad.press(PadButton::X);
  EXPECT_FALSE(p.visit().keys->ringShowing());
  p.app().grownUpGate().cancel();
  p.f.wait(300);
  // While an editor overlay is up, keys belong to it: nothing here moves.
  p.registerStandIn("assets.shared.pages.bgedit");
  p.scene().showpage("bg");
  p.f.wait(600);
  EXPECT_FALSE(p.f.engine().buttons().key(KeyEvent{"Tab"}));
  EXPECT_FALSE(p.visit().keys->ringShowing());
}

}  // namespace
