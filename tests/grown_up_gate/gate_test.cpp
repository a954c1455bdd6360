// SPDX-License-Identifier: MIT
// The grown-up gate as one table: right answer, wrong answers, three strikes and the lock,
// cancel, keyboard, nested asks, and what it never gives away.
#include <gtest/gtest.h>

#include <set>

#include "app/grown_up_gate.h"
#include "engine/ui/image_button.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;
using testing_support::AppFixtureOptions;

// Puts the grown-up gate of a started app through its answers and checks which callback runs and
// what state is left. In the table test a Case lists Steps; run() reads the number expected next
// from asked() and progress(), turns the step into a tap or a key, and Outcome counts the
// callbacks. The other tests speak to the gate directly about shuffling, sounds, the lock's
// timing, nested questions and a scene change. The app must be started before the gate is asked,
// and frames must pass before its keys are looked up or tapped.
AppFixtureOptions gateOn() {
  AppFixtureOptions o;
  o.grownUpGate = true;
  return o;
}

// Counts rather than flags, so a callback that ran twice would show as 2 and fail the comparison.
struct Outcome {
  int passed = 0, cancelled = 0;
};

/// Asks the gate, counting what comes back.
void askCounting(AppFixture& f, Outcome& out) {
  f->grownUpGate().ask([&out] { ++out.passed; }, [&out] { ++out.cancelled; });
  f.frames();
}

/// A number the gate does not expect next.
int wrongNumber(const app::GrownUpGate& g) {
  const int next = g.asked()[static_cast<size_t>(g.progress())];
  // Stays within 1 to 9, so a key for it exists. With 4, 1, 7 asked and nothing answered yet this
  // gives 1, which is still wrong because 4 is due first.
  return next == 1 ? 2 : 1;
}

// The keypad has its own step because its key names carry a "Keypad " prefix.
enum class Step { TapRight, TapWrong, KeyRight, KeyWrong, KeypadRight, Cancel, Escape };

struct Case {
  const char* name;
  std::vector<Step> steps;
  int passed, cancelled;
  bool locked;
};

// The expected number is read afresh at each step, before acting, because a right answer moves
// progress() on. It is read for Cancel and Escape too, so the gate must still be open whenever a
// step runs.
void run(AppFixture& f, Step s) {
  auto& g = f->grownUpGate();
  const int next = g.asked()[static_cast<size_t>(g.progress())];
  switch (s) {
    case Step::TapRight: f.tapOn("gateKey" + std::to_string(next)); break;
    case Step::TapWrong: f.tapOn("gateKey" + std::to_string(wrongNumber(g))); break;
    case Step::KeyRight: f->engine().emitKey(std::to_string(next)); break;
    case Step::KeyWrong: f->engine().emitKey(std::to_string(wrongNumber(g))); break;
    case Step::KeypadRight: f->engine().emitKey("Keypad " + std::to_string(next)); break;
    case Step::Cancel: f.tapOn("gateCancel"); break;
    case Step::Escape: f->engine().emitKey("Escape"); break;
  }
  f.frames();
}

class GateTable : public ::testing::TestWithParam<Case> {};

// Every case is expected to end with the gate closed, so a step list must finish in a pass, a
// cancel or a lock.
TEST_P(GateTable, AnswersLeadWhereTheyShould) {
  const Case& c = GetParam();
  AppFixture f(gateOn());
  f.start();
  Outcome out;
  askCounting(f, out);
  ASSERT_TRUE(f->grownUpGate().isShowing());
  for (Step s : c.steps) run(f, s);
  EXPECT_EQ(out.passed, c.passed);
  EXPECT_EQ(out.cancelled, c.cancelled);
  EXPECT_FALSE(f->grownUpGate().isShowing());
  EXPECT_EQ(f->grownUpGate().isLocked(), c.locked);
}

// In ThreeStrikes the right tap between the second and third mistakes does not wipe out the
// strikes: 1, 2, still 2, then 3 and the lock. TwoWrongThenRight stops at two strikes and gives
// all three numbers again after the second mistake, though one had already been answered before
// it.
INSTANTIATE_TEST_SUITE_P(
    Gate, GateTable,
    ::testing::Values(
        Case{"RightTaps", {Step::TapRight, Step::TapRight, Step::TapRight}, 1, 0, false},
        Case{"RightKeys", {Step::KeyRight, Step::KeypadRight, Step::KeyRight}, 1, 0, false},
        Case{"TwoWrongThenRight",
             {Step::TapWrong, Step::TapRight, Step::KeyWrong, Step::TapRight, Step::TapRight, Step::TapRight}, 1, 0,
             false},
        Case{"ThreeStrikes", {Step::TapWrong, Step::KeyWrong, Step::TapRight, Step::TapWrong}, 0, 1, true},
        Case{"CancelButton", {Step::TapRight, Step::Cancel}, 0, 1, false},
        Case{"EscapeKey", {Step::Escape}, 0, 1, false}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(Gate, AsksThreeDifferentNumbersInWordsOverNineShuffledKeysThatLookAlike) {
  AppFixture f(gateOn());
  f.start();
  auto& g = f->grownUpGate();
  std::set<std::vector<int>> orders, grids;
  // Fixed seeds keep the shuffles the same from run to run.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    g.reseed(seed);
    g.ask([] {});
    f.frames();
    const auto a = g.asked();
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 3u);
    for (int n : a) EXPECT_TRUE(n >= 1 && n <= 9);
    EXPECT_EQ(g.instruction(), std::string("Tap ") + app::GrownUpGate::numberWord(a[0]) + ", then " +
                                   app::GrownUpGate::numberWord(a[1]) + ", then " + app::GrownUpGate::numberWord(a[2]));
    auto* text = dynamic_cast<engine::display::Text*>(f.find("gateInstruction"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), g.instruction());
    EXPECT_NE(f.find("gateTitle"), nullptr);
    const auto grid = g.grid();
    EXPECT_EQ(std::set<int>(grid.begin(), grid.end()).size(), 9u);
    orders.insert({a.begin(), a.end()});
    grids.insert({grid.begin(), grid.end()});
    // Every key is the same picture: nothing but the written number tells them apart.
    auto* key1 = dynamic_cast<engine::ui::ImageButton*>(f.find("gateKey1"));
    ASSERT_NE(key1, nullptr);
    for (int n = 2; n <= 9; ++n) {
      auto* key = dynamic_cast<engine::ui::ImageButton*>(f.find("gateKey" + std::to_string(n)));
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(key->defaultImage().path(), key1->defaultImage().path());
    }
    // The question has to be closed before the next round, since asking while one is showing is
    // dropped.
    g.cancel();
  }
  // Six seeds must give at least four different orders, which leaves room for a chance repeat.
  EXPECT_GT(orders.size(), 3u);
  EXPECT_GT(grids.size(), 3u);
}

TEST(Gate, EveryKeySoundsTheSameTapAndAnalyticsNeverHearsTheAnswer) {
  AppFixture f(gateOn());
  f.start();
  auto& g = f->grownUpGate();
  g.ask([] {});
  f.frames();
  // Taken once the gate is up, so only events caused by the taps can change the count.
  const auto events = f->analytics().events().size();
  std::set<std::string> sounds;
  // Both numbers are worked out before the first tap: one wrong key, then the right one.
  for (int n : {wrongNumber(g), g.asked()[0]}) {
    const auto at = f.find("gateKey" + std::to_string(n))->contentBounds().center();
    f.down(at.x, at.y);
    // Read between down and up, because the sound belongs to the touch and not to the release.
    sounds.insert(f->audio().soundOn(app::GrownUpGate::kTapChannel).path());
    f.up(at.x, at.y);
    f.frames();
  }
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_NE(sounds.begin()->find("sfx_shorttap_high.mp3"), std::string::npos);
  EXPECT_EQ(f->analytics().events().size(), events);
}

TEST(Gate, ALockedGateRefusesAtOnceWithANoteAndOpensAgainAfterThirtySeconds) {
  AppFixture f(gateOn());
  f.start();
  auto& g = f->grownUpGate();
  Outcome first;
  askCounting(f, first);
  for (int i = 0; i < app::GrownUpGate::kStrikes; ++i) run(f, Step::TapWrong);
  ASSERT_TRUE(g.isLocked());
  // 20 s here, then 3 and 8 below, make 31 s, just past the thirty second lock. The refusal is
  // therefore tested while the lock still holds.
  f.wait(20000);
  Outcome refused;
  askCounting(f, refused);
  EXPECT_EQ(refused.cancelled, 1);
  EXPECT_FALSE(g.isShowing());
  EXPECT_NE(f.find("gateNoteText"), nullptr);  // "Try again in a little while"
  f.wait(3000);
  EXPECT_EQ(f.find("gateNoteText"), nullptr);  // the note goes by itself
  f.wait(8000);  // 31 s after the third strike
  EXPECT_FALSE(g.isLocked());
  Outcome later;
  askCounting(f, later);
  EXPECT_TRUE(g.isShowing());
  EXPECT_EQ(g.strikes(), 0);
  f.passGrownUpGate();
  EXPECT_EQ(later.passed, 1);
}

TEST(Gate, AnActionThatPassedAsksNoMoreAndASecondQuestionMeanwhileIsDropped) {
  AppFixture f(gateOn());
  f.start();
  auto& g = f->grownUpGate();
  int outer = 0, inner = 0, dropped = 0;
  g.ask([&] {
    ++outer;
    g.ask([&] { ++inner; });  // the page the action opens asks again: passes at once
  });
  // Asked while the first question is open. It is not queued either: its action has still not run
  // after the first one passes.
  g.ask([&] { ++dropped; });
  f.frames();
  f.passGrownUpGate();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(dropped, 0);
  EXPECT_FALSE(g.isShowing());
}

TEST(Gate, TheGateTakesEveryTouchAndKeyWhileItShows) {
  AppFixture f(gateOn());
  f.start();
  int keysBelow = 0;
  f->engine().onKey([&](const std::string&) { return ++keysBelow, true; });
  f->grownUpGate().ask([] {});
  f.frames();
  f->engine().emitKey("Space");
  EXPECT_EQ(keysBelow, 0);
  EXPECT_TRUE(f->grownUpGate().isShowing());
  f.tap(40, 40);  // the dimmed backdrop: nothing happens
  EXPECT_TRUE(f->grownUpGate().isShowing());
  f->grownUpGate().cancel();
  // The same key now arrives below, which proves that the handler was working and the gate had
  // held the earlier press back.
  f->engine().emitKey("Space");
  EXPECT_EQ(keysBelow, 1);
}

TEST(Gate, SwitchedOffEveryAskPassesAtOnce) {
  AppFixture f;  // the fixture's default build has the gate off
  f.start();
  int passed = 0;
  f->grownUpGate().ask([&] { ++passed; });
  // Checked with no frame in between: the action runs inside ask() itself.
  EXPECT_EQ(passed, 1);
  EXPECT_FALSE(f->grownUpGate().isShowing());
}

TEST(Gate, AScreenChangingUnderneathWithdrawsTheQuestion) {
  AppFixtureOptions o = gateOn();
  o.compose = [](app::App& a) {
    a.engine().scenes().registerScene("other", [] { return std::make_unique<engine::scene::Scene>(); });
  };
  AppFixture f(o);
  f.start();
  Outcome out;
  askCounting(f, out);
  f->engine().scenes().gotoScene("other");
  f.frames(3);
  EXPECT_FALSE(f->grownUpGate().isShowing());
  // Neither callback may run. Counts cannot be negative, so a sum of 0 means both are 0.
  EXPECT_EQ(out.passed + out.cancelled, 0);
}

}  // namespace
