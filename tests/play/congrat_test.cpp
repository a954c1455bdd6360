// SPDX-License-Identifier: MIT
// The celebration's timeline and its sound.
#include <gtest/gtest.h>

#include "play/congrat.h"
#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

// The order of the members matters: the celebration is built from the fixture's app, so p has to
// be declared before congrat.
struct Played {
  PlayFixture p;
  play::Congrat congrat{p.app()};
  engine::display::Handle<engine::display::Group> stage;
  explicit Played(int level) {
    auto g = congrat.init(level);
    // The handle is taken before g is moved into the stage, because g no longer owns the group
    // afterwards. It also lets a test see that the group has gone.
    stage = g->handle<engine::display::Group>();
    p.app().engine().stage().root().insert(std::move(g));
    stage->setVisible(true);
    // The flag is cleared just before play(), so a true seen later was set by this run.
    p.app()._gbl.congratsend = false;
    congrat.play();
  }
};

}  // namespace

TEST(Congrat, TimelineOfTheAnimation) {
  Played c(3);
  auto& p = c.p;
  auto* job = c.congrat.Job().get();
  auto* tiles = c.congrat.Tiles().get();
  EXPECT_EQ(job->alpha(), 0);
  // The waits add up: 370, 600, 1120, 1420 and 1670 ms after play(). Changing one shifts all the
  // later samples.
  p.f.wait(370);  // the badge has faded in (0.3 s + 0.05 s)
  EXPECT_EQ(job->alpha(), 1);
  p.f.wait(230);  // 0.6 s: both swing
  EXPECT_LT(job->rotation(), -20);
  EXPECT_GT(tiles->rotation(), 40);
  EXPECT_GT(job->xScale(), 1.1);
  EXPECT_EQ(job->x(), 528) << "swinging in place";
  EXPECT_FALSE(p.app()._gbl.congratsend);
  p.f.wait(520);  // 1.12 s: the badge's swing is over
  EXPECT_TRUE(p.app()._gbl.congratsend);
  // The angle at the cut is kept and compared exactly 300 ms later, so a swing still running would
  // show.
  const double cut = tiles->rotation();
  EXPECT_GT(cut, 0) << "the title's swing is cut before its end";
  p.f.wait(300);
  EXPECT_EQ(tiles->rotation(), cut) << "and stays where it was";
  EXPECT_EQ(tiles->alpha(), 1);
  p.f.wait(250);  // 1.67 s: faded out
  EXPECT_EQ(tiles->alpha(), 0);
  EXPECT_EQ(job->alpha(), 0);
}

TEST(Congrat, LevelOneHasItsOwnCheer) {
  for (int level : {1, 2, 36}) {
    Played c(level);
    EXPECT_NE(c.congrat.sound().path().find(level == 1 ? "good_job_1.mp3" : "/good_job.mp3"), std::string::npos);
  }
}

TEST(Congrat, ExitRemovesTheGroupAndReleasesTheSound) {
  Played c(2);
  c.congrat.exit();
  EXPECT_FALSE(c.stage.alive());
  EXPECT_TRUE(c.congrat.sound().empty());
  // Two seconds outlast the whole animation, so a timer left behind by exit() would have set the
  // flag by now.
  c.p.f.wait(2000);
  EXPECT_FALSE(c.p.app()._gbl.congratsend) << "nothing of it runs after exit";
}

TEST(Congrat, TouchOnItPutsItAway) {
  PlayFixture p;
  p.open(2);
  auto* stage = p.solveUntilCelebration();
  ASSERT_TRUE(stage->isVisible());
  p.f.tap(502, 392);
  EXPECT_FALSE(stage->isVisible());
}
