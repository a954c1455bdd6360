// SPDX-License-Identifier: MIT
#include "tests/play/play_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <numbers>

#include "play/play.h"

namespace play_testing {

namespace {

struct StandIn : engine::scene::Scene {
  PlayFixture* fixture;
  explicit StandIn(PlayFixture* f) : fixture(f) {}
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override {
    // Recording only the Did phase gives one entry per completed showing and keeps opened and
    // openedParams at matching indexes.
    if (phase != engine::scene::Phase::Did) return;
    fixture->opened.push_back(name());
    fixture->openedParams.push_back(params);
  }
};

testing_support::AppFixtureOptions appOptions(const PlayOptions& o, PlayFixture* self) {
  testing_support::AppFixtureOptions a;
  a.width = o.width;
  a.height = o.height;
  a.networkReachable = o.networkReachable;
  a.compose = [self, testMode = o.testMode](app::App& app) {
    for (const char* n : {app::scenes::kAd, app::scenes::kGameOptions, app::scenes::kMoreApp, app::scenes::kMenu})
      app.engine().scenes().registerScene(n, [self] { return std::make_unique<StandIn>(self); });
    play::registerScenes(app);
    app.orvel().testMode = testMode;
  };
  return a;
}

}  // namespace

// start() runs in the body because opened and openedParams are declared after f and exist only
// once member initialisation is over.
PlayFixture::PlayFixture(PlayOptions o) : options(o), f(appOptions(o, this)) { f.start(); }

void PlayFixture::registerStandIn(const std::string& name) {
  scenes().registerScene(name, [this] { return std::make_unique<StandIn>(this); });
}

// Level, rule and pack are stored before gotoScene, since the call itself names no level.
void PlayFixture::open(int level, const std::string& type) {
  auto& db = app().db();
  db.currentGame = level;
  db.GameType = type;
  app()._gbl.pack = play::packOfLevel(level);
  app()._gbl.partID = app()._gbl.pack;
  scenes().gotoScene(app::scenes::kGame, {engine::scene::Effect::FromRight, 250, {}});
  // Outlasts the 250 ms effect, during which taps on the puzzle do nothing.
  f.wait(300);
  if (!options.pictureComesAlive) const_cast<play::PuzzleVisit&>(visit()).alive.reset();
}

namespace {
/// Ends the test with `what` (Google Test reports the exception with its text) instead of
/// going on with a missing object and crashing.
[[noreturn]] void missing(const std::string& what) {
  // ADD_FAILURE is used because the ASSERT macros need a void function, and the throw spares the
  // callers from returning a reference to nothing.
  ADD_FAILURE() << what;
  throw std::runtime_error(what);
}
}  // namespace

play::PuzzleScene& PlayFixture::scene() {
  auto* s = dynamic_cast<play::PuzzleScene*>(scenes().find(app::scenes::kGame));
  if (!s) missing("the puzzle scene is not loaded");
  if (!s->visit()) missing("the puzzle scene has no visit");
  return *s;
}

const play::PuzzleVisit& PlayFixture::visit() { return *scene().visit(); }

engine::display::Node& PlayFixture::piece(int k) {
  // Pieces count from 1, so k = 7 reads index 6; the range is checked before the array is touched.
  if (k < 1 || k > 7) missing("there is no piece " + std::to_string(k));
  auto* node = visit().piece[static_cast<size_t>(k - 1)].node.get();
  if (!node) missing("piece " + std::to_string(k) + " is gone");
  return *node;
}

const play::TargetInfo& PlayFixture::target(int k) {
  return visit().levelModule->targets()[static_cast<size_t>(k - 1)];
}

void PlayFixture::openLeftPanel() {
  auto* panel = visit().ui.panelgroup.get();
  ASSERT_NE(panel, nullptr);
  // A panel resting at y 0 is already down, so the tab is left alone.
  if (std::round(panel->y()) == 0) return;
  f.tapOn("panelhit");
  f.wait(1000);  // its bounce takes 650 ms
  ASSERT_EQ(std::round(panel->y()), 0) << "the tab lowers the panel";
}

void PlayFixture::callPiece(int k) {
  auto* b = visit().ui.kwkbtn[static_cast<size_t>(k - 1)].get();
  ASSERT_NE(b, nullptr);
  const auto c = b->contentBounds().center();
  f.tap(c.x, c.y);
}

void PlayFixture::dragPiece(int k, double x, double y, int steps, int id) {
  auto& p = piece(k);
  const double x0 = p.x(), y0 = p.y();
  f.down(x0, y0, id);
  f.frames();
  for (int i = 1; i <= steps; ++i) {
    // Each point is computed from the fixed start, so no rounding adds up: from x0 = 236 to x =
    // 336 in 8 steps, move 2 is at 261 and move 8 exactly at 336.
    f.move(x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps, id);
    f.frames();
  }
  f.up(x, y, id);
  f.frames();
}

void PlayFixture::turnWithRing(int k, int steps) {
  auto& p = piece(k);
  const double cx = p.x(), cy = p.y();
  // Beside the piece but on the ring (300 or 450 points wide around it).
  const double r = visit().ring->width() / 2 - 25;
  const double dir = steps >= 0 ? 1 : -1;
  // y grows downwards, so -90 degrees gives cy - r, and growing angles run clockwise.
  double a = -90;  // start above the piece
  const auto at = [&](double deg) {
    const double rad = deg * std::numbers::pi / 180;
    return engine::core::Vec2{cx + r * std::cos(rad), cy + r * std::sin(rad)};
  };
  auto p0 = at(a);
  f.down(p0.x, p0.y);
  for (int s = 0; s < std::abs(steps); ++s) {
    // One step slides the finger 20 degrees, so steps = 3 ends at -30; solvePiece() counts the
    // same step as 15 degrees of piece rotation.
    for (int m = 0; m < 10; ++m) {
      a += 2 * dir;
      const auto q = at(a);
      f.move(q.x, q.y);
    }
  }
  const auto q = at(a);
  f.up(q.x, q.y);
  f.frames();
}

void PlayFixture::solvePiece(int k) {
  callPiece(k);
  const auto& t = target(k);
  // Bring the piece clear of the panel, then turn it the short way round.
  dragPiece(k, 512, 384);
  int delta = (t.rotation - static_cast<int>(piece(k).rotation())) / 15;
  // A piece at 0 with its target at 345 gives 23 steps, which becomes -1; exactly 12, half a turn,
  // stays as it is.
  if (delta > 12) delta -= 24;  // every target also accepts the angle a full turn away
  if (delta < -12) delta += 24;
  turnWithRing(k, delta);
  dragPiece(k, t.x, t.y);
}

void PlayFixture::solveAll() {
  for (int k = 1; k <= 7; ++k) solvePiece(k);
}

engine::display::Group* PlayFixture::solveUntilCelebration() {
  solveAll();
  f.wait(4700);
  return visit().congrat->Stage().get();
}

}  // namespace play_testing
