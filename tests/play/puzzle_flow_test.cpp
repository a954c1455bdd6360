// SPDX-License-Identifier: MIT
// Leaving the puzzle: Next (through the gate and the reload scene), home, the parents'
// page after level 36; the hint; the overlay protocol; what the clean-up leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/audio_list.h"
#include "tests/play/play_fixture.h"

using play_testing::PlayFixture;

namespace {

int eventCount(app::App& a, const std::string& c, const std::string& act, const std::string& l) {
  int n = 0;
  for (const auto& e : a.analytics().events()) n += e.category == c && e.action == act && e.label == l;
  return n;
}

int openedCount(const PlayFixture& p, const std::string& name) {
  return static_cast<int>(std::count(p.opened.begin(), p.opened.end(), name));
}

}  // namespace

TEST(PuzzleFlow, NextGoesThroughTheGateToTheNextLevel) {
  PlayFixture p;
  p.open(11);
  auto& db = p.app().db();
  db.currentGameView = 3;
  // Forgets the ad calls made while the level opened, so the counts below belong to the tap alone.
  p.f.ad->clear();
  p.f.tapOn("kwknext");
  EXPECT_EQ(eventCount(p.app(), "Left menu", "Next", "click"), 1);
  EXPECT_NE(p.app().audio().soundOn(19).path().find("sfx_blink.mp3"), std::string::npos);
  // The level, its rule and the banner count change with the tap itself, while the old puzzle is
  // still on screen; the scene built after the reload starts from these values.
  EXPECT_EQ(db.currentGame, 12);
  EXPECT_EQ(db.currentGameView, 4);
  EXPECT_EQ(db.GameType, "fun") << "level 12 reached with Next plays under fun";
  EXPECT_EQ(p.app()._gbl.bannerShow, 1);
  EXPECT_EQ(p.f.ad->count("hide"), 1);
  EXPECT_EQ(p.app()._gbl.pack, 1);
  EXPECT_TRUE(p.app().screenTransition().opened());
  p.f.wait(500);
  EXPECT_FALSE(p.app().screenTransition().opened()) << "the gate closes 500 ms after the tap";
  EXPECT_EQ(p.f.ad->count("showFullScreenAd"), 0);
  // Counted from the tap, the checks stand at 500, 900, 1050 and 1650 ms. The ad is requested
  // between the first two, and the reload scene appears between the second and third.
  p.f.wait(400);
  EXPECT_EQ(p.f.ad->count("showFullScreenAd"), 1) << "requested as the gate shuts";
  EXPECT_EQ(p.app().orvel().AdType, "admob");
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kGame);
  p.f.wait(150);
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kReload);
  EXPECT_EQ(eventCount(p.app(), "Level Finish Time", "Pack 1 , Level 12", "0 secs"), 1)
      << "leaving by Next names the next level";
  EXPECT_TRUE(p.f.log.contains("Game Clean"));
  // The closing began at 500 ms, so the hold ends at 1500 ms and this check at 1650 ms comes just
  // after it.
  p.f.wait(600);  // the short (offline) hold ends 1000 ms after the closing began
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kGame);
  EXPECT_EQ(p.scenes().find(app::scenes::kReload), nullptr);
  EXPECT_TRUE(p.f.log.contains("remove reload"));
  // The first visit ended with the clean-up, so the new one is fetched here instead of reusing
  // anything from before the reload.
  const auto& v = p.visit();
  EXPECT_EQ(v.level, 12);
  EXPECT_EQ(v.rule, play::SnapRule::Fun);
  EXPECT_EQ(v.levelModule->name(), "assets.packs.pack1.levelsnap.level12");
  EXPECT_FALSE(v.GameEnd);
  EXPECT_EQ(v.placedCount, 0);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(p.piece(k).alpha(), 0) << "nothing carried over";
  // Gives the gate time to open again, which takes bannerShow from 1 back to 0.
  p.f.wait(600);
  EXPECT_TRUE(p.app().screenTransition().opened());
  EXPECT_EQ(p.app()._gbl.bannerShow, 0) << "the opening gate restored the banner";
  EXPECT_GE(p.f.ad->count("showBannerAd"), 1);
}

TEST(PuzzleFlow, NextIntoPackTwoSwitchesPackAndMusic) {
  PlayFixture p;
  // Level 12 is the last of pack 1, so one Next has to change the level, the rule, the pack and
  // the music together.
  p.open(12, "easy");
  p.f.tapOn("kwknext");
  auto& g = p.app()._gbl;
  EXPECT_EQ(p.app().db().currentGame, 13);
  EXPECT_EQ(p.app().db().GameType, "hard");
  EXPECT_EQ(g.pack, 2);
  EXPECT_EQ(g.partID, 2);
  // The new track is already on channel 1 right after the tap, but paused, so it is not heard
  // before the gate opens.
  EXPECT_EQ(p.app().audio().soundOn(1), g.musicbgmarimbaa_2);
  EXPECT_TRUE(p.app().audio().isPaused(1)) << "the music waits for the gate";
  p.f.wait(2200);
  EXPECT_EQ(p.visit().levelModule->name(), "assets.packs.pack2.levelsnap.level1");
  EXPECT_FALSE(p.app().audio().isPaused(1)) << "resumed when the gate opened";
}

TEST(PuzzleFlow, CurrentGameViewRestartsAfterMultiplesOfFour) {
  PlayFixture p;
  p.open(8);
  // Next would normally add one, as from 3 to 4 in the first test; from 4 it goes to 1 and not to
  // 5.
  p.app().db().currentGameView = 4;
  p.f.tapOn("kwknext");
  EXPECT_EQ(p.app().db().currentGameView, 1);
  EXPECT_EQ(p.app().db().currentGame, 9);
}

TEST(PuzzleFlow, NextOnLevelThirtySixOpensTheParentsPage) {
  PlayFixture p;
  p.open(36, "hard");
  p.f.tapOn("kwknext");
  EXPECT_EQ(p.app().db().currentGame, 36);
  // On the last level the gate is closed right after the tap, without the 500 ms delay of the
  // other levels.
  EXPECT_FALSE(p.app().screenTransition().opened());
  p.f.wait(450);
  EXPECT_EQ(openedCount(p, app::scenes::kMoreApp), 0);
  // The page must not be open at 450 ms and must be at 850 ms, so the two waits enclose the moment
  // it opens.
  p.f.wait(400);
  EXPECT_EQ(openedCount(p, app::scenes::kMoreApp), 1);
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kMoreApp);
  p.f.wait(600);
  EXPECT_TRUE(p.app().screenTransition().opened());
  EXPECT_EQ(p.app().db().currentGame, 36);
}

TEST(PuzzleFlow, HomeLeadsToTheLevelSelection) {
  PlayFixture p;
  p.open(5);
  p.f.tapOn("kwkhomebtn");
  EXPECT_EQ(eventCount(p.app(), "Left menu", "Home", "click"), 1);
  EXPECT_NE(p.app().audio().soundOn(9).path().find("sfx_home.mp3"), std::string::npos);
  // The scene changes between 700 and 1100 ms after the tap; the first check makes sure Home does
  // not cut the departure short.
  p.f.wait(700);
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kGame);
  p.f.wait(400);
  EXPECT_EQ(p.scenes().currentName(), app::scenes::kGameOptions);
  EXPECT_EQ(openedCount(p, app::scenes::kGameOptions), 1);
}

TEST(PuzzleFlow, HintHidesThePiecesUntilTouched) {
  PlayFixture p;
  p.open(2);
  p.callPiece(1);
  p.f.tapOn("tnailbtn");
  const auto& v = p.visit();
  EXPECT_EQ(eventCount(p.app(), "Left menu", "Hint", "click"), 1);
  // The hint fades the group and not the single pieces, so a piece that was called out keeps its
  // own alpha and shows again afterwards.
  EXPECT_EQ(v.piecesGroup->alpha(), 0);
  EXPECT_EQ(v.ui.tnailpanel->alpha(), 1);
  EXPECT_NE(p.app().audio().soundOn(7).path().find("sfx_tnailopen.mp3"), std::string::npos);
  p.f.tap(600, 650);
  EXPECT_EQ(v.piecesGroup->alpha(), 1);
  EXPECT_EQ(v.ui.tnailpanel->alpha(), 0);
  // Hidden again, the hint panel takes no touches: a piece under it can be dragged.
  const double x = p.piece(1).x();
  p.dragPiece(1, x + 100, 300);
  EXPECT_EQ(p.piece(1).x(), x + 100);
}

TEST(PuzzleFlow, ThumbnailsOnlyCloseTheHintWhileItShows) {
  PlayFixture p;
  p.open(2);
  p.f.tapOn("tnailbtn");
  const auto& v = p.visit();
  ASSERT_EQ(v.ui.tnailpanel->alpha(), 1);
  // The alpha of the piece itself is compared, because the hidden group would mask a piece that
  // had wrongly been called out.
  const double before = p.piece(3).alpha();
  p.callPiece(3);
  EXPECT_EQ(p.piece(3).alpha(), before) << "no piece is called out under the hint";
  EXPECT_EQ(v.ui.tnailpanel->alpha(), 0) << "the touch closed the hint";
  EXPECT_EQ(v.piecesGroup->alpha(), 1);
  p.callPiece(3);
  EXPECT_EQ(p.piece(3).alpha(), 1) << "with the hint closed the thumbnail works again";
}

TEST(PuzzleFlow, HintOnASolvedLevelPutsTheCelebrationAway) {
  PlayFixture p;
  p.open(2);
  auto* stage = p.solveUntilCelebration();
  ASSERT_TRUE(stage->isVisible());
  // The button panel is folded once the level is solved, so the tab has to bring it back before
  // Hint can be tapped. The stage is checked again afterwards, to show that the hint and not the
  // tab puts it away.
  p.openLeftPanel();
  ASSERT_TRUE(stage->isVisible());
  p.f.tapOn("tnailbtn");
  EXPECT_FALSE(stage->isVisible());
}

TEST(PuzzleFlow, ShowpageOpensTheEditors) {
  PlayFixture p;
  for (const char* n : {"bgedit", "textureedit", "particleedit", "accessedit"})
    p.registerStandIn(std::string("assets.shared.pages.") + n);
  p.open(2);
  const struct {
    const char* kind;
    const char* overlay;
  } cases[] = {{"bg", "bgedit"}, {"texture", "textureedit"}, {"particle", "particleedit"}, {"access", "accessedit"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Makes the ring visible first, so that the 0 below can only come from showpage().
    p.visit().ring->setAlpha(1);
    p.scene().showpage(c.kind);
    p.f.wait(600);
    EXPECT_EQ(p.scenes().overlayName(), std::string("assets.shared.pages.") + c.overlay);
    EXPECT_EQ(p.visit().ring->alpha(), 0);
    // Closes the overlay before the next round, or a kind that opened nothing could pass on the
    // one left from before.
    p.scenes().hideOverlay();
    p.f.wait(600);
  }
  // A kind without an editor opens no overlay.
  p.scene().showpage("camera");
  p.f.wait(600);
  EXPECT_EQ(p.scenes().overlayName(), "");
}

TEST(PuzzleFlow, OverlayEndFillsSavedSlotsOnly) {
  PlayFixture p;
  p.open(2);
  auto& g = p.app()._gbl;
  auto& db = p.app().db();
  // Slot 13 is the one being edited. The three calls that follow try it empty, filled but
  // cancelled, and filled and confirmed; only the last may log an event.
  g.BgId = 13;
  p.scene().overlayEnd("bgedit", false);
  EXPECT_EQ(eventCount(p.app(), "Magic", "Background Slot: 13", "function"), 0) << "the slot is still empty";
  db.slot("bg", 13)->filled = true;
  p.scene().overlayEnd("bgedit", true);
  EXPECT_EQ(eventCount(p.app(), "Magic", "Background Slot: 13", "function"), 0) << "cancelled";
  p.scene().overlayEnd("bgedit", false);
  EXPECT_EQ(eventCount(p.app(), "Magic", "Background Slot: 13", "function"), 1);
  EXPECT_TRUE(p.f.log.contains("Magic panel bg slot 13 saved"));
  const struct {
    const char* name;
    const char* kind;
    // A pointer to member lets each row name the global that holds its slot number, so g.*o.slot
    // sets AcessId, ParId or TextureId in turn.
    std::optional<int> app::GlobalState::*slot;
    const char* action;
  } others[] = {{"accessedit", "acess", &app::GlobalState::AcessId, "Sticker Slot: 14"},
                {"particleedit", "par", &app::GlobalState::ParId, "Particle Slot: 14"},
                {"textureedit", "txtre", &app::GlobalState::TextureId, "Texture Slot: 14"}};
  for (const auto& o : others) {
    g.*o.slot = 14;
    db.slot(o.kind, 14)->filled = true;
    p.scene().overlayEnd(o.name, false);
    EXPECT_EQ(eventCount(p.app(), "Magic", o.action, "function"), 1) << o.name;
  }
  p.f.ad->clear();
  p.scene().overlayEnd("crosspromo", false);
  EXPECT_EQ(p.f.ad->count("showBannerAd"), 1);
  p.scene().overlayEnd("screenshot", false);
  // The count stays at 1: closing the cross promotion brings the banner back, closing the
  // screenshot page does not.
  EXPECT_EQ(p.f.ad->count("showBannerAd"), 1);
}

TEST(PuzzleFlow, EditorsHandOverThroughTheScene) {
  PlayFixture p;
  for (const char* n : {"texturecanvas", "outlinegallery", "accessedit"})
    p.registerStandIn(std::string("assets.shared.pages.") + n);
  p.open(2);
  p.scene().showTextureCanvas();
  p.f.wait(300);
  EXPECT_EQ(p.scenes().overlayName(), "assets.shared.pages.texturecanvas");
  // The page name travels with the gallery, and outlineOverlayEnd() later uses it to return to the
  // editor that asked.
  p.scene().showOutline("accessedit");
  p.f.wait(300);
  EXPECT_EQ(p.scenes().overlayName(), "assets.shared.pages.outlinegallery");
  EXPECT_EQ(p.openedParams.back().getString("page"), "accessedit");
  p.scene().outlineOverlayEnd("outline/a.png", "outline/a_mask.png", "accessedit");
  p.f.wait(300);
  EXPECT_EQ(p.scenes().overlayName(), "assets.shared.pages.accessedit");
  EXPECT_EQ(p.openedParams.back().getString("actual"), "outline/a.png");
  EXPECT_EQ(p.openedParams.back().getString("mask"), "outline/a_mask.png");
  p.scene().outlineOverlayEnd(std::nullopt, std::nullopt, "accessedit");
  p.f.wait(300);
  // The overlay is accessedit before and after this call, so its name would prove nothing; the
  // empty parameters show that it was opened anew.
  EXPECT_TRUE(p.openedParams.back().empty()) << "no outline chosen: no parameters";
}

TEST(PuzzleFlow, CleanUpLeavesNothingRunning) {
  PlayFixture p;
  p.f.wait(100);
  // Counted before the level opens, so whatever the visit starts is not in the number.
  const size_t timersBefore = p.app().engine().timers().count();
  p.open(1);
  p.solveAll();
  // Well past the 4700 ms after which solveUntilCelebration() expects the celebration, so the
  // timers of the Magic layer run as well.
  p.f.wait(7000);  // celebration and Magic layer (usage timer running)
  p.openLeftPanel();
  p.f.tapOn("kwkhomebtn");
  p.f.wait(1200);
  ASSERT_EQ(p.scenes().currentName(), app::scenes::kGameOptions);
  auto& g = p.app()._gbl;
  EXPECT_EQ(g.timerStash.size(), 0u);
  EXPECT_EQ(g.transitionStash.size(), 0u);
  EXPECT_EQ(g.gtStash.size(), 0u);
  // At most, not exactly, because a timer counted before the visit may have run out since.
  EXPECT_LE(p.app().engine().timers().count(), timersBefore) << "no timer of the visit is left";
  EXPECT_EQ(p.app().engine().transitions().count(), 0u);
  // Starts at channel 2 because channel 1 carries the background music, which may go on in the
  // next scene.
  for (int ch = 2; ch <= 32; ++ch) EXPECT_FALSE(p.app().audio().isPlaying(ch)) << "channel " << ch;
  EXPECT_TRUE(p.f.log.contains("-- [ Audio List Disposed ] --"));
  EXPECT_EQ(g.audiolist, nullptr);
  EXPECT_EQ(g.magic, nullptr);
  EXPECT_FALSE(g.orb.alive());
  // The seconds depend on how long the layer was in use, so three values are accepted, but the sum
  // allows only one event in all.
  EXPECT_EQ(eventCount(p.app(), "Magic", "Usage Time", "0 secs") +
                eventCount(p.app(), "Magic", "Usage Time", "1 secs") +
                eventCount(p.app(), "Magic", "Usage Time", "2 secs"),
            1)
      << "the usage period ends with the visit";
  // Leaving an unsolved level by Next logs this event with 0 secs, as in the first test; after a
  // solved one the clean-up must not add it.
  EXPECT_EQ(eventCount(p.app(), "Level Finish Time", "Pack 1 , Level 1", "0 secs"), 0) << "the level was solved";
}
