// SPDX-License-Identifier: MIT
// A hundred level changes in a row: nothing accumulates (nodes, timers, tweens, listeners,
// sounds), and under AddressSanitizer nothing leaks.
#include <gtest/gtest.h>

#include <functional>

#include "tests/play/play_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PLAY_LEAK_CHECK 1
#endif

using play_testing::PlayFixture;

namespace {

size_t countNodes(const engine::display::Node& n) {
  size_t c = 1;
  if (const auto* g = n.asGroup())
    for (size_t i = 0; i < g->numChildren(); ++i) c += countNodes(*g->child(i));
  return c;
}

struct Census {
  size_t nodes, timers, transitions, stashed, scenes;
  int playing;
  friend bool operator==(const Census&, const Census&) = default;
};

Census census(PlayFixture& p) {
  auto& a = p.app();
  int playing = 0;
  for (int ch = 2; ch <= 32; ++ch) playing += a.audio().isPlaying(ch);
  auto& g = a._gbl;
  // The idle timer of the gentle hints runs on every level but the "hard" ones: it is the
  // level's, not something left behind, so it is not counted.
  const auto* visit = p.scene().visit();
  const size_t hintTimer = visit && visit->hints->enabled() ? 1 : 0;
  return {countNodes(a.engine().stage().root()), a.engine().timers().count() - hintTimer,
          a.engine().transitions().count(),
          g.timerStash.size() + g.transitionStash.size() + g.gtStash.size(), a.engine().scenes().loaded().size(),
          playing};
}

// One change: play a little (a piece out, one snapped), then Next and the whole gate cycle.
void changeLevel(PlayFixture& p) {
  auto& db = p.app().db();
  if (db.currentGame >= 35) db.currentGame = 1;  // keep going round the first 35 levels
  p.callPiece(3);
  const auto& t = p.target(3);
  p.piece(3).setRotation(t.rotation);
  p.dragPiece(3, t.x, t.y, 2);
  p.f.tapOn("kwknext");
  p.f.wait(2400);  // close, reload, hold (offline: 1000 ms), new scene, gate open
}

}  // namespace

TEST(LevelChanges, HundredInARowLeaveNothingBehind) {
  {
    PlayFixture p({.width = 320, .height = 240});
    p.open(1);
    for (int i = 0; i < 5; ++i) changeLevel(p);
    const Census warm = census(p);
    for (int i = 5; i < 100; ++i) {
      changeLevel(p);
      ASSERT_EQ(p.scenes().currentName(), app::scenes::kGame) << "change " << i;
    }
    const Census after = census(p);
    EXPECT_EQ(after.nodes, warm.nodes);
    EXPECT_EQ(after.timers, warm.timers);
    EXPECT_EQ(after.transitions, warm.transitions);
    EXPECT_EQ(after.stashed, warm.stashed);
    EXPECT_EQ(after.scenes, warm.scenes);
    EXPECT_LE(after.playing, 1);
    EXPECT_GE(p.f.log.count("remove reload"), 100);
  }
#ifdef PLAY_LEAK_CHECK
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker found leaks (see its report above)";
#endif
}
