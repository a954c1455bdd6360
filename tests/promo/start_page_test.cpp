// SPDX-License-Identifier: MIT
// The start page: layout, music, its two buttons, and its house advertisement.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/display/image.h"
#include "promo/promo.h"
#include "promo/start_page.h"
#include "tests/promo/promo_fixture.h"

using namespace promo_test;

namespace {

// Writes a 601 x 442 PNG into the fixture's temp directory and returns its path. The size equals
// the promotion button's image, so both pictures cover the same rectangle and one table of tap
// points serves for both.
std::filesystem::path housePicture(PromoFixture& p) { return writePng(p.f.tempDir() / "house.png", 601, 442); }

// Hands back a reference, not a copy, so back() means the newest event at the moment it is read. A
// caller that wants an earlier state has to store size() before it taps.
const std::vector<app::Analytics::Event>& events(PromoFixture& p) { return p.f->analytics().events(); }

}  // namespace

TEST(StartPage, IsTheFirstSceneWithItsLayout) {
  PromoFixture p;
  p.f.start();
  EXPECT_EQ(p.current(), app::scenes::kAd);
  auto* bg = dynamic_cast<engine::display::Image*>(p.f.find("background"));
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->path(), p.f->resource("assets/shared/images/background/p1_quolvynewsbg.png").string());
  EXPECT_DOUBLE_EQ(bg->width(), 1024);
  EXPECT_DOUBLE_EQ(bg->height(), 768);
  auto* promo = dynamic_cast<engine::ui::ImageButton*>(p.f.find("localadbtn"));
  ASSERT_NE(promo, nullptr);
  EXPECT_EQ(promo->id(), "localadbtnButton");
  EXPECT_DOUBLE_EQ(promo->defaultImage().width(), 601);
  EXPECT_DOUBLE_EQ(promo->defaultImage().height(), 442);
  auto* close = dynamic_cast<engine::ui::ImageButton*>(p.f.find("closebtn"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->id(), "closebtnButton");
  EXPECT_DOUBLE_EQ(close->defaultImage().width(), 135);
  EXPECT_DOUBLE_EQ(close->defaultImage().height(), 120);
  EXPECT_GT(close->x(), 800);
  EXPECT_GT(close->y(), 600);
  // Nothing in this test answers the request, so its method and destination are checked as they
  // were issued.
  const auto* req = p.f.http->find("tangram_redirect.png");
  ASSERT_NE(req, nullptr) << "the house advertisement is fetched";
  EXPECT_EQ(req->method, engine::net::HttpMethod::Get);
  EXPECT_EQ(req->destination, p.f.tempDir() / "temp" / "adCopy.png");
}

TEST(StartPage, WideScreensWidenTheBackdropAndThePromotion) {
  // Uses the plain AppFixture, so the promo settings and the promo::install call have to be
  // supplied here, before the fixture is constructed from these options.
  testing_support::AppFixtureOptions wide;
  wide.width = 1366;
  wide.settings = promoSettings();
  wide.compose = [](app::App& a) { promo::install(a, {}); };
  testing_support::AppFixture f(wide);
  f.start();
  const double sx = f->_gbl.scaleX;
  // Guards the checks below: at a scale of 1 the expected 1024 * sx would be the ordinary 1024,
  // and the test would pass without any widening.
  ASSERT_GT(sx, 1.3);
  auto* bg = dynamic_cast<engine::display::Image*>(f.find("background"));
  ASSERT_NE(bg, nullptr);
  EXPECT_DOUBLE_EQ(bg->width(), 1024 * sx);
  EXPECT_EQ(bg->fit(), engine::render::Fit::Cover);
  auto* promo = dynamic_cast<engine::ui::ImageButton*>(f.find("localadbtn"));
  ASSERT_NE(promo, nullptr);
  EXPECT_DOUBLE_EQ(promo->defaultImage().width(), 601 * sx);
  // Contain keeps the picture's shape inside the widened box. At a scale of 1.3 the box is about
  // 781 points wide while the picture still draws 601.
  EXPECT_EQ(promo->defaultImage().fit(), engine::render::Fit::Contain);
}

TEST(StartPage, StartsThePackOneMusicOnTheNextFrameAtTheRecordVolume) {
  // Zero is a case of its own: a muted record must still start the music on channel 1, only at
  // volume 0. Each volume needs a new fixture because the record is written before the app starts.
  for (double volume : {1.0, 0.0}) {
    SCOPED_TRACE(volume);
    PromoFixture p;
    // Has to come before the Start event. The unnamed stream is destroyed, and so flushed and
    // closed, at the end of this statement, which leaves a complete file for the app to read.
    std::ofstream(p.f.documents() / "Vozavovu.json") << nlohmann::json{{"db", {{"volume", volume}, {"appLaunched", 3}}}};
    // Start is emitted by hand so that the frames can be counted: channel 1 is still empty after 1
    // frame and holds the music after 1 + 2 = 3.
    p.f.engine().emitAppEvent(engine::runtime::AppEvent::Start);
    p.f.frames(1);
    EXPECT_TRUE(p.f->audio().soundOn(1).empty()) << "not in the frame of the scene change";
    p.f.frames(2);
    EXPECT_EQ(p.f->audio().soundOn(1), p.f->_gbl.musicbgmarimbaa_1);
    EXPECT_DOUBLE_EQ(p.f->audio().volume(1), volume);
  }
}

TEST(StartPage, CloseButtonSoundsThenOpensTheMenuAfterThePageDelay) {
  PromoFixture p;
  p.f.start();
  // Press and release are sent apart so that the sound can be checked while the finger is still
  // down: the sound belongs to the press, the page change to the release.
  const auto c = p.f.find("closebtn")->contentBounds().center();
  p.f.down(c.x, c.y);
  p.f.frames(1);
  ASSERT_FALSE(p.f->audio().soundOn(2).empty());
  EXPECT_NE(p.f->audio().soundOn(2).path().find("sfx_shorttap_high.mp3"), std::string::npos);
  p.f.up(c.x, c.y);
  // Brackets the page delay: at 280 ms after the release the page is still the start page, at 280
  // + 40 = 320 ms it is the menu.
  p.f.wait(280);
  EXPECT_EQ(p.current(), app::scenes::kAd);
  p.f.wait(40);
  EXPECT_EQ(p.current(), app::scenes::kMenu);
  p.f.wait(300);  // the 250 ms slide
  EXPECT_TRUE(p.f->audio().soundOn(2).empty()) << "channel 2 stopped when the page hid";
  EXPECT_TRUE(p.f.http->find("tangram_redirect.png")->cancelled) << "the house advertisement is cancelled";
}

TEST(StartPage, PromotionButtonOpensThePromotionPage) {
  PromoFixture p;
  p.f.start();
  p.f.tapOn("localadbtn");
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://content.test/ads/tangram_local.html"});
  // Far longer than the 320 ms within which the close button changes the page, so a delayed scene
  // change would show up here.
  p.f.wait(1000);
  EXPECT_EQ(p.current(), app::scenes::kAd);
}

TEST(StartPage, HouseAdvertisementCoversThePage) {
  PromoFixture p;
  p.f.start();
  // The request goes out when the page starts, so it can only be answered after start().
  ASSERT_TRUE(p.serve("tangram_redirect.png", housePicture(p)));
  auto* img = p.f.engine().scenes().current()->view().findDeep("customAdImage");
  ASSERT_NE(img, nullptr);
  EXPECT_DOUBLE_EQ(img->alpha(), 0) << "fades in after 100 ms";
  // 150 ms is 50 ms past the moment the fade begins, and alpha must be exactly 1 by then; a longer
  // fade needs a longer wait here and in the other tests that serve the picture.
  p.f.wait(150);
  EXPECT_DOUBLE_EQ(img->alpha(), 1);
  EXPECT_DOUBLE_EQ(img->x(), 512);
  EXPECT_DOUBLE_EQ(img->y(), 384);
  ASSERT_NE(p.f.find("customAdClose"), nullptr);

  // The page's own promotion button lies under the picture: the picture answers instead.
  p.f.tap(512, 372);
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://content.test/ads/tangram_redirect.html"});
  EXPECT_EQ(events(p).back(), (app::Analytics::Event{"VOZI1", "Banner Tap", "click"}));
  // A tap beside the picture reaches nothing.
  p.f.tap(60, 60);
  // opened() keeps growing over the test: the 1 is the tap on the picture above, so the tap beside
  // it added nothing.
  EXPECT_EQ(p.f.urls->opened().size(), 1u);
  p.f.wait(1000);
  EXPECT_EQ(p.current(), app::scenes::kAd);
  EXPECT_NE(p.f.find("customAdImage"), nullptr) << "the advertisement stays";
}

TEST(StartPage, WithTheGrownUpGateTheHouseAdvertisementOpensItsPageOnlyAfterTheGate) {
  PromoOptions o;
  o.settings = {{"grownUpGate", true}};
  PromoFixture p(o);
  p.f.start();
  ASSERT_TRUE(p.serve("tangram_redirect.png", housePicture(p)));
  p.f.wait(150);
  // Taken before the tap, because showing the gate must not log a banner tap yet; the event comes
  // together with the page once the gate is passed.
  const auto before = events(p).size();
  p.f.tap(512, 372);
  EXPECT_TRUE(p.f->grownUpGate().isShowing());
  // Checks requested(), not opened(): while the gate shows, the page must not even have been asked
  // for.
  EXPECT_TRUE(p.f.urls->requested().empty());
  EXPECT_EQ(events(p).size(), before);
  p.f.passGrownUpGate();
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://content.test/ads/tangram_redirect.html"});
  EXPECT_EQ(events(p).back(), (app::Analytics::Event{"VOZI1", "Banner Tap", "click"}));
}

// On a 16:9 screen the pictures' boxes are widened by scaleX but the pictures keep their
// shape: only what is drawn opens a page, never the sky beside it.
TEST(StartPage, OnlyTheVisiblePicturesTakeTapsOnAWideScreen) {
  // One tap point and whether a picture is drawn there. Half of 601 is 300.5 and half of 442 is
  // 221, so the drawn area is x 211.5 to 812.5 and y 163 to 605. At a scale of 1.3 the box would
  // begin near x 121, so a tap at 201.5 falls inside the box but beside the picture, which is the
  // case that matters.
  struct Case {
    const char* what;
    double x, y;
    bool opens;
  };
  // Both pictures are 601 x 442 points, centred at (512, 384): x 211.5 to 812.5.
  const Case cases[] = {
      {"just inside the left edge", 217, 384, true},    {"10 points left of it", 201.5, 384, false},
      {"just inside the right edge", 807, 384, true},   {"10 points right of it", 822.5, 384, false},
      {"just inside the top edge", 512, 168, true},     {"10 points above it", 512, 153, false},
  };
  for (bool houseAd : {false, true}) {
    for (const Case& c : cases) {
      PromoOptions o;
      o.width = 1366;
      PromoFixture p(o);
      p.f.start();
      ASSERT_GT(p.f->_gbl.scaleX, 1.3);
      if (houseAd) {
        ASSERT_TRUE(p.serve("tangram_redirect.png", housePicture(p)));
        p.f.wait(150);
      } else {
        // Ends the pending request without a picture, so that nothing lies over the page's own
        // button in this half of the runs.
        p.fail("tangram_redirect.png");
      }
      p.f.tap(c.x, c.y);
      EXPECT_EQ(p.f.urls->opened().size(), c.opens ? 1u : 0u) << (houseAd ? "house ad, " : "page button, ") << c.what;
    }
  }
}

TEST(StartPage, ClosingTheHouseAdvertisementOpensTheMainMenu) {
  PromoFixture p;
  p.f.start();
  ASSERT_TRUE(p.serve("tangram_redirect.png", housePicture(p)));
  p.f.wait(150);
  p.f.tapOn("customAdClose");
  EXPECT_EQ(events(p).back(), (app::Analytics::Event{"VOZI1", "Close Button", "click"}));
  // The picture must be gone before a further frame runs; the scene change is given two frames.
  EXPECT_EQ(p.f.find("customAdImage"), nullptr);
  p.f.frames(2);
  EXPECT_EQ(p.current(), app::scenes::kMenu) << "at once, without the page delay";
}

TEST(StartPage, ClosingOnTheCloseTargetItselfOnlyRemovesTheAdvertisement) {
  PromoFixture p;
  // Makes the scene to open on closing the one that is already showing, so closing has no scene to
  // change to.
  p.f->orvel().close_ad_scene = app::scenes::kAd;
  p.f.start();
  ASSERT_TRUE(p.serve("tangram_redirect.png", housePicture(p)));
  p.f.wait(150);
  p.f.tapOn("customAdClose");
  // Longer than the page delay, so a late change of scene would be noticed.
  p.f.wait(500);
  EXPECT_EQ(p.current(), app::scenes::kAd);
  EXPECT_EQ(p.f.find("customAdImage"), nullptr);
  p.f.tapOn("localadbtn");
  EXPECT_EQ(p.f.urls->opened().size(), 1u) << "the page's buttons work again";
}

TEST(StartPage, UnusableHousePicturesAreNotShown) {
  struct Case {
    const char* name;
    // Answers the pending request in the case's own way and returns the helper's result, which the
    // loop asserts before it looks at the log.
    std::function<bool(PromoFixture&)> answer;
    const char* logLine;
  };
  const Case cases[] = {
      {"download failed", [](PromoFixture& p) { return p.fail("tangram_redirect.png", "timeout"); },
       "Network error - download failed"},
      {"not a picture", [](PromoFixture& p) { return p.serveText("tangram_redirect.png", "GIF89a-nope"); },
       "Start-page house advertisement not shown: not a PNG or JPEG picture"},
      {"truncated PNG",
       [](PromoFixture& p) {
         // The first half of a real PNG keeps its signature, so it passes the check of the file
         // type and fails only in decoding. That is why its log line differs from the one for the
         // GIF text.
         std::string bytes = readBytes(housePicture(p));
         return p.serveText("tangram_redirect.png", bytes.substr(0, bytes.size() / 2));
       },
       "Start-page house advertisement not shown: the picture does not decode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PromoFixture p;
    p.f.start();
    ASSERT_TRUE(c.answer(p));
    EXPECT_TRUE(p.f.log.contains(c.logLine));
    EXPECT_EQ(p.f.find("customAdImage"), nullptr);
    p.f.tapOn("localadbtn");
    EXPECT_EQ(p.f.urls->opened().size(), 1u) << "the page goes on as without an advertisement";
  }
}
