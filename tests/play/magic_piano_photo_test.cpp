// SPDX-License-Identifier: MIT
// The toy piano's hidden sequence and overlay, and the photo: what it shows, its file,
// its gallery entry, the alerts, and a documents folder that cannot take it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/png.h"
#include "tests/play/magic_fixture.h"

using magic::PanelId;
using play_testing::MagicFixture;

TEST(MagicPiano, TheHiddenSequenceOpensThePianoOnlyInTime) {
  // The sequence is undo (3), brush size (2), brush colour (1); 0 waits the given time.
  const struct {
    const char* label;
    std::vector<std::pair<int, int>> presses;  // button, ms to wait after it
    bool opens;
  } cases[] = {
      {"in time", {{3, 100}, {2, 100}, {1, 0}}, true},
      {"too slow", {{3, 800}, {2, 800}, {1, 0}}, false},
      {"restarted by the first button", {{3, 100}, {2, 1000}, {3, 100}, {2, 100}, {1, 0}}, true},
      {"broken by another button", {{3, 100}, {5, 100}, {2, 100}, {1, 0}}, false},
      {"repeated second button", {{3, 100}, {2, 100}, {2, 100}, {1, 0}}, true},
      {"repeated third button", {{3, 100}, {2, 100}, {1, 100}, {1, 0}}, true},
      {"out of order", {{2, 100}, {3, 100}, {1, 0}}, false},
  };
  MagicFixture p;
  p.openWithToolbar();
  auto& piano = p.magic().piano();
  for (const auto& c : cases) {
    piano.close();
    p.magic().closeOpenPanel();
    for (const auto& [button, ms] : c.presses) {
      p.press(button);
      p.f.wait(ms);
    }
    p.f.wait(1600);
    EXPECT_EQ(piano.isOpen(), c.opens) << c.label;
  }
}

TEST(MagicPiano, OpenPianoPlaysNotesButActsNotAndCloses) {
  MagicFixture p;
  p.openWithToolbar();
  auto& audio = p.app().audio();
  p.app().playPackMusic(1);
  auto& piano = p.magic().piano();
  p.press(4);  // a panel open before
  for (int b : {3, 2, 1}) p.press(b);
  EXPECT_FALSE(piano.isOpen()) << "1.5 s after the first tap, not at the last";
  p.f.wait(1500);
  ASSERT_TRUE(piano.isOpen());
  EXPECT_TRUE(audio.isPaused(1));
  EXPECT_EQ(p.magic().openPanel(), PanelId::None);
  EXPECT_EQ(p.scene().GameIconGroup()->alpha(), 0);
  EXPECT_TRUE(piano.pianopanel()->isVisible());
  p.press(6);
  p.press(8);
  p.f.wait(300);
  EXPECT_EQ(p.magic().openPanel(), PanelId::None) << "panel buttons open no panel";
  EXPECT_TRUE(p.app().db().gallery.empty()) << "the photo button takes no photo";
  EXPECT_TRUE(audio.isPlaying(p.app()._gbl.audiolist->entry(18).channel)) << "but plays its note";
  p.f.tap(600, 300);  // the dimmed picture takes no touches
  EXPECT_EQ(p.magic().offset(), 0);
  p.f.tapOn("close");
  EXPECT_FALSE(piano.isOpen());
  EXPECT_EQ(piano.step(), 0);
  EXPECT_FALSE(audio.isPaused(1));
  EXPECT_EQ(p.scene().GameIconGroup()->alpha(), 1);
}

namespace {

engine::core::ImageData readPng(const std::filesystem::path& file) {
  engine::core::ImageData out;
  std::string err;
  EXPECT_TRUE(engine::render::loadPng(file.string(), out, &err)) << err;
  return out;
}

// Sum of channel differences between two images inside the canvas rectangle (window pixels).
long long difference(const engine::core::ImageData& a, const engine::core::ImageData& b, int x0, int y0, int x1, int y1) {
  long long d = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t i = (static_cast<size_t>(y) * a.width + x) * 4 + c;
        d += std::abs(a.rgba[i] - b.rgba[i]);
      }
  return d;
}

}  // namespace

TEST(MagicPhoto, ThePhotoShowsTheDecorationsAndNoControls) {
  play_testing::PlayOptions o;
  o.width = 512;
  o.height = 384;  // half the canvas: a canvas point is half a pixel
  MagicFixture p(o);
  p.openWithToolbar();
  p.applySlot(PanelId::Bg, 3);
  p.applySlot(PanelId::Access, 2);
  p.applySlot(PanelId::Particle, 1);
  p.magic().closeOpenPanel();
  p.app()._gbl.orb->setAlpha(1);  // the ring shows
  p.f.wait(300);
  // The effect stands still, so the photo and the hand-made picture below show the same moment.
  p.magic().particle().freeze();
  engine::core::ImageData withControls;
  ASSERT_TRUE(p.app().engine().screenshot(withControls));
  p.press(8);
  ASSERT_EQ(p.app().db().gallery.size(), 1u);
  const auto photo = readPng(p.f.documents() / "Tangram_1.png");
  ASSERT_EQ(photo.width, 512) << "the window's own resolution";
  ASSERT_EQ(photo.height, 384);
  // The same picture with every control hidden by hand.
  for (const auto& h : {p.magic().displayObject(), p.scene().GameIconGroup(), p.magic().particle_controlpanel()})
    h->setAlpha(0);
  p.app()._gbl.orb->setAlpha(0);
  p.scene().tnailpanel()->setAlpha(0);
  p.scene().MagnetImageGroup()->setAlpha(0);
  p.magic().flash()->setAlpha(0);
  engine::core::ImageData bare;
  ASSERT_TRUE(p.app().engine().screenshot(bare));
  EXPECT_EQ(difference(photo, bare, 0, 0, 512, 384), 0) << "the photo is the decorated picture alone";
  EXPECT_GT(difference(withControls, photo, 50, 320, 470, 384), 100000) << "the toolbar is not in the photo";
  EXPECT_GT(difference(withControls, photo, 180, 120, 330, 270), 10000) << "the ring is not in the photo";
  // Everything came back at once.
}

TEST(MagicPhoto, OutlinesComeBackOnlyOnAnUnsolvedPicture) {
  MagicFixture p;
  p.openWithToolbar();
  p.press(8);
  EXPECT_EQ(p.scene().MagnetImageGroup()->alpha(), 1) << "unsolved: the outlines come back";
  EXPECT_EQ(p.magic().displayObject()->alpha(), 1);
  MagicFixture s;
  s.openWithToolbar(2, true);
  s.press(8);
  EXPECT_EQ(s.scene().MagnetImageGroup()->alpha(), 0) << "solved: they stay hidden";
  EXPECT_EQ(s.scene().GameIconGroup()->alpha(), 1);
}

TEST(MagicPhoto, GalleryEntryFreeNameRecordAndAlerts) {
  MagicFixture p;
  p.openWithToolbar();
  auto& db = p.app().db();
  db.gallery = {{"Tangram_1.png", 0}, {"Tangram_3.png", 2}};  // Tangram_2 was deleted
  p.writeDocument("Tangram_3.png");
  p.writeDocument("Tangram_4.png");  // a picture no entry names: never overwritten either
  const int saves = p.app().appevent().saves();
  p.press(8);
  ASSERT_EQ(db.gallery.size(), 3u);
  EXPECT_EQ(db.gallery.back().file, "Tangram_5.png");
  EXPECT_EQ(db.gallery.back().frame, 0);
  EXPECT_TRUE(std::filesystem::exists(p.f.documents() / "Tangram_5.png"));
  EXPECT_EQ(readPng(p.f.documents() / "Tangram_4.png").width, 40);
  EXPECT_EQ(p.app().appevent().saves(), saves + 1) << "the record is saved with the photo";
  EXPECT_EQ(p.f.album->list().size(), 1u);
  // The first alert confirmed: the gallery offer, once.
  auto& alerts = *p.f.alerts;
  ASSERT_NE(alerts.top(), nullptr);
  EXPECT_EQ(alerts.top()->title, "Photo Saved!");
  EXPECT_EQ(alerts.top()->message, "Your screenshot is now saved in the photo album.");
  EXPECT_TRUE(alerts.press("OK"));
  EXPECT_TRUE(db.ssalert);
  EXPECT_EQ(alerts.top(), nullptr);
  p.f.wait(150);
  ASSERT_NE(alerts.top(), nullptr);
  EXPECT_EQ(alerts.top()->title, "New Feature Unlocked!");
  EXPECT_EQ(alerts.top()->buttons, (std::vector<std::string>{"Not Now", "OK"}));
  EXPECT_TRUE(alerts.press("OK"));
  p.f.wait(600);
  ASSERT_FALSE(p.opened.empty());
  EXPECT_EQ(p.opened.back(), app::scenes::kGameOptions);
  EXPECT_EQ(p.openedParams.back().getNumber("slideview"), 1);
}

TEST(MagicPhoto, TheOfferComesOnlyAfterAConfirmedFirstAlert) {
  MagicFixture p;
  p.openWithToolbar();
  auto& alerts = *p.f.alerts;
  p.press(8);
  alerts.dismissTop();  // closed without its button
  p.f.wait(300);
  EXPECT_EQ(alerts.openCount(), 0);
  EXPECT_FALSE(p.app().db().ssalert);
  p.app().db().ssalert = true;
  p.press(8);
  alerts.press("OK");
  p.f.wait(300);
  EXPECT_EQ(alerts.openCount(), 0) << "once per installation";
  EXPECT_EQ(p.app().db().gallery.size(), 2u);
}

TEST(MagicPhoto, ADocumentsFolderThatCannotTakeThePhotoAddsNoEntry) {
  MagicFixture p;
  p.openWithToolbar();
  p.f.album->setFails(true);
  // The photo's name is taken by something that is not a picture and cannot be replaced.
  std::filesystem::create_directories(p.f.documents() / "Tangram_1.png" / "inside");
  p.press(8);
  EXPECT_TRUE(p.app().db().gallery.empty());
  ASSERT_NE(p.f.alerts->top(), nullptr);
  EXPECT_EQ(p.f.alerts->top()->title, "Ops!");
  EXPECT_TRUE(p.f.log.contains("Photo not saved: Tangram_1.png"));
  // The controls came back all the same.
  EXPECT_EQ(p.magic().displayObject()->alpha(), 1);
  EXPECT_EQ(p.scene().GameIconGroup()->alpha(), 1);
}
