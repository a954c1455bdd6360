// SPDX-License-Identifier: MIT
// Calm mode: the finished picture does not pulse, the celebration does not swing, effect
// channels play softer (the music keeps its volume), and the desktop's wish turns it on.
#include <gtest/gtest.h>

#include "app/app.h"
#include "play/access_settings.h"
#include "play/calm_mode.h"
#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

TEST(CalmMode, IsOnWhenSwitchedOnOrWhenTheDesktopAsksForReducedMotion) {
  struct Case {
    bool switchedOn;
    std::optional<bool> animations;
    bool calm;
  };
  const Case cases[] = {{false, std::nullopt, false}, {false, true, false}, {false, false, true},
                        {true, std::nullopt, true},   {true, true, true},   {true, false, true}};
  for (const Case& c : cases) EXPECT_EQ(play::calmFrom(c.switchedOn, c.animations), c.calm);
  // Tests read the desktop settings' defaults: animations on (or no such setting here).
  EXPECT_NE(play::desktopAnimationsEnabled(), std::optional<bool>(false));
}

struct Seen {
  double pieceScale = 1, tilesRotation = 0, jobRotation = 0;
};

// Solves level 2 and samples the pulse (+1.5 s) and the celebration's swing (+5.0 s).
Seen solveAndWatch(PlayFixture& p) {
  p.open(2);
  p.solveAll();
  Seen s;
  p.f.wait(1500);
  for (int k = 1; k <= 7; ++k) s.pieceScale = std::max(s.pieceScale, p.piece(k).xScale());
  p.f.wait(3500);
  s.tilesRotation = p.visit().congrat->Tiles()->rotation();
  s.jobRotation = p.visit().congrat->Job()->rotation();
  return s;
}

TEST(CalmMode, OffThePiecesPulseAndTheCelebrationSwings) {
  PlayFixture p;
  const Seen s = solveAndWatch(p);
  EXPECT_GT(s.pieceScale, 1.0);
  EXPECT_NE(s.tilesRotation, 0);
}

TEST(CalmMode, OnNoPulseNoSwingSofterEffectsAndTheCelebrationStillEnds) {
  PlayFixture p;
  play::setCalmMode(p.app().db(), true);
  auto& audio = p.app().audio();
  const Seen s = solveAndWatch(p);
  EXPECT_EQ(s.pieceScale, 1.0);
  EXPECT_EQ(s.tilesRotation, 0);
  EXPECT_EQ(s.jobRotation, 0);
  EXPECT_FALSE(p.visit().alive && p.visit().alive->running());
  EXPECT_DOUBLE_EQ(audio.volume(2), play::kCalmSoundVolume);
  EXPECT_DOUBLE_EQ(audio.volume(1), 1.0) << "the music keeps its volume";
  p.f.wait(3000);
  EXPECT_TRUE(p.app()._gbl.congratsend);
  EXPECT_EQ(p.visit().congrat->Job()->alpha(), 0);  // faded out again
}

}  // namespace
