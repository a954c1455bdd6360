// SPDX-License-Identifier: MIT
// Every way out of the app waits for the grown-up gate: before it nothing leaves, no event
// is posted and no record changes; a cancel leaves the child where they were.
#include <gtest/gtest.h>

#include "app/composition.h"
#include "social/rate_popup.h"
#include "social/social.h"
#include "social/social_texts.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;
using testing_support::AppFixtureOptions;

// Starts the composed app with the gate on and walks to the controls that lead out of it. The
// usual path is to tap, see that the gate is asking and that the recorders for addresses, mail,
// sharing, alerts and analytics show nothing yet, then cancel or pass and look again. Whole owns
// the started app, and PopupFixture adds a Social with its rating popup on the menu. The settings
// give the links distinct addresses, so a test can tell which one was opened. The last test
// repeats two of the ways with the gate off.
AppFixtureOptions wholeApp() {
  AppFixtureOptions o;
  o.grownUpGate = true;
  o.settings = {{"storeURL", "https://store.example/app"},
                {"contestUrl", "https://maker.example/contest.html"},
                {"more1LocalUrl", "https://maker.example/more1_local.html"},
                {"more2LocalUrl", "https://maker.example/more2_local.html"},
                {"banner1Url", "https://store.example/other1"},
                {"startPromoPageUrl", "https://maker.example/tangram_local.html"},
                {"contestMail", "contest@maker.example"},
                {"adNoFillDelayMs", 100}};
  o.compose = [](app::App& a) { app::compose(a); };
  return o;
}

// Searches everything posted since the app started, so a false result means the event has not been
// posted at all, not just not lately. Category and action must both match.
bool hasEvent(app::App& a, const std::string& category, const std::string& action) {
  for (const auto& e : a.analytics().events())
    if (e.category == category && e.action == action) return true;
  return false;
}

// The app starts in the constructor, so a launch notification, settings or compose function must
// be in the options before a Whole is made.
struct Whole {
  explicit Whole(AppFixtureOptions o = wholeApp()) : f(std::move(o)) { f.start(); }
  void open(const char* scene) {
    f->engine().scenes().gotoScene(scene);
    f.wait(1800);  // entry intros finish
  }
  [[nodiscard]] bool asking() { return f->grownUpGate().isShowing(); }
  AppFixture f;
};

TEST(GatedMenu, TheParentsPageOpensOnlyForAGrownUp) {
  Whole w;
  w.open(app::scenes::kMenu);
  w.f.tapOn("kwkparentsbtn");
  w.f.wait(800);
  EXPECT_TRUE(w.asking());
  EXPECT_EQ(w.f->engine().scenes().currentName(), app::scenes::kMenu);
  w.f.tapOn("gateCancel");
  w.f.wait(800);
  EXPECT_EQ(w.f->engine().scenes().currentName(), app::scenes::kMenu);
  // The cancel did not use the button up: a second tap asks again, and this time the answer lets
  // the page open.
  w.f.tapOn("kwkparentsbtn");
  w.f.passGrownUpGate();
  w.f.wait(800);
  EXPECT_EQ(w.f->engine().scenes().currentName(), app::scenes::kMoreApp);
}

TEST(GatedMenu, TheMoreAppsButtonPromotesOnlyAfterTheGate) {
  Whole w;
  w.open(app::scenes::kMenu);
  w.f.tapOn("kwkquolvymore");
  w.f.wait(1000);
  EXPECT_TRUE(w.f->engine().scenes().overlayName().empty());
  w.f.passGrownUpGate();
  w.f.wait(1000);  // the desktop network has no promotion: the cross-promotion page comes
  EXPECT_EQ(w.f->engine().scenes().overlayName(), app::scenes::kCrossPromo);
}

// The action is looked up under the "Parents" category, and the address must be the only one
// opened.
struct LinkCase {
  const char* control;
  const char* action;
  const char* url;
};

class GatedParentsLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(GatedParentsLink, NoEventAndNoPageUntilAGrownUpAnswers) {
  const LinkCase c = GetParam();
  Whole w;
  w.open(app::scenes::kMoreApp);
  w.f.tapOn(c.control);
  EXPECT_TRUE(w.asking());
  w.f.tapOn("gateCancel");
  // The list of requests is checked here, not just the list of opened pages, so even an attempt
  // that failed to open would be noticed.
  EXPECT_TRUE(w.f.urls->requested().empty());
  EXPECT_FALSE(hasEvent(w.f.app(), "Parents", c.action));
  w.f.tapOn(c.control);
  w.f.passGrownUpGate();
  EXPECT_TRUE(hasEvent(w.f.app(), "Parents", c.action));
  // Comparing with a list of one also shows that the cancelled tap did not open its page later.
  EXPECT_EQ(w.f.urls->opened(), std::vector<std::string>{c.url});
  EXPECT_EQ(w.f->engine().scenes().currentName(), app::scenes::kMoreApp);
}

// Here banner1 leads to more1LocalUrl, while the control of the same name on the cross-promotion
// page leads to banner1Url. The two must not be swapped when settings change.
INSTANTIATE_TEST_SUITE_P(
    Gate, GatedParentsLink,
    ::testing::Values(LinkCase{"contest", "Contest", "https://maker.example/contest.html"},
                      LinkCase{"rateapp", "Rate App", "https://store.example/app"},
                      LinkCase{"banner1", "Banner 1", "https://maker.example/more1_local.html"},
                      LinkCase{"banner2", "Banner 2", "https://maker.example/more2_local.html"}));

TEST(GatedPromotion, CrossPromotionBannersAndTheStartPagePromotionOpenAfterTheGate) {
  Whole w;
  w.f.wait(600);
  w.f.tapOn("localadbtn");
  EXPECT_TRUE(w.asking());
  EXPECT_TRUE(w.f.urls->requested().empty());
  w.f.passGrownUpGate();
  EXPECT_EQ(w.f.urls->opened(), std::vector<std::string>{"https://maker.example/tangram_local.html"});

  w.f->engine().scenes().showOverlay(app::scenes::kCrossPromo);
  w.f.wait(600);
  w.f.tapOn("banner1");
  EXPECT_TRUE(w.asking());
  EXPECT_FALSE(hasEvent(w.f.app(), "Slide 4", "Banner 1"));
  w.f.passGrownUpGate();
  EXPECT_TRUE(hasEvent(w.f.app(), "Slide 4", "Banner 1"));
  // The start page's address is already in the list, so only the last entry is compared.
  EXPECT_EQ(w.f.urls->opened().back(), "https://store.example/other1");
}

// The app member must stay declared before social, which is built from it and has to be destroyed
// first. The menu is opened before init() because the popup is given the current scene's view.
struct PopupFixture {
  PopupFixture() : social(w.f.app()) {
    w.open(app::scenes::kMenu);
    social.init(w.f->engine().scenes().current()->view());
    social.popup()->show();
    w.f.frames(20);
  }
  Whole w;
  social::Social social;
};

TEST(GatedRating, NoThanksIsTheGrownUpsAndACancelLeavesThePopupAsItWas) {
  PopupFixture p;
  // A baseline, as the app may have saved before this point. The cancel must add nothing to it and
  // the passed answer exactly one.
  const int saves = p.w.f->appevent().saves();
  p.w.f.tapOn("rateNoThanks");
  EXPECT_TRUE(p.w.asking());
  p.w.f.tapOn("gateCancel");
  EXPECT_TRUE(p.social.popup()->isShowing());
  EXPECT_FALSE(p.w.f->db().appRated);
  EXPECT_EQ(p.w.f->appevent().saves(), saves);
  p.w.f.tapOn("rateNoThanks");
  p.w.f.passGrownUpGate();
  EXPECT_FALSE(p.social.popup()->isShowing());
  EXPECT_TRUE(p.w.f->db().appRated);
  EXPECT_EQ(p.w.f->appevent().saves(), saves + 1);
}

TEST(GatedRating, RateNowAsksBeforeItsAlertAndTheFeedbackMail) {
  PopupFixture p;
  p.w.f.tapOn("rateNow");
  EXPECT_TRUE(p.w.asking());
  // The gate comes before the alert, so at this point the question is up and no alert is open.
  EXPECT_EQ(p.w.f.alerts->openCount(), 0);
  p.w.f.passGrownUpGate();
  ASSERT_EQ(p.w.f.alerts->openCount(), 1);
  EXPECT_EQ(p.w.f.alerts->top()->title, social::texts::kImproveTitle);
  p.w.f.alerts->press(1);
  p.w.f.frames();
  EXPECT_FALSE(p.w.asking());  // one answer covers the whole way to the mail
  EXPECT_TRUE(p.w.f->db().appRated);
  EXPECT_EQ(p.w.f.mail->composed().size(), 1u);
}

TEST(GatedRating, TheMorePuzzlesInvitationCountsOnlyAGrownUpsAnswer) {
  Whole w;
  w.open(app::scenes::kMenu);
  // Two completed games are recorded first, and RateApp() then raises its one alert.
  w.f->db().GameCompleted[0] = w.f->db().GameCompleted[1] = 1;
  social::Social s(w.f.app());
  s.RateApp();
  ASSERT_EQ(w.f.alerts->openCount(), 1);
  w.f.alerts->press(2);
  w.f.frames();
  EXPECT_TRUE(w.asking());
  w.f.tapOn("gateCancel");
  EXPECT_FALSE(w.f->db().appCrosspromo);
  // The cancel left appCrosspromo unset, so the invitation can be shown and accepted again.
  s.RateApp();
  w.f.alerts->press(2);
  w.f.frames();
  w.f.passGrownUpGate();
  w.f.wait(700);
  EXPECT_TRUE(w.f->db().appCrosspromo);
  EXPECT_EQ(w.f->engine().scenes().overlayName(), app::scenes::kCrossPromo);
}

TEST(GatedSharing, ShareSheetAndContestMailOpenAfterTheGate) {
  Whole w;
  w.open(app::scenes::kMenu);
  w.f.share->setAvailable(social::texts::kShareService, true);
  social::Social s(w.f.app());
  s.postImageFB("TangramSS.jpg");
  EXPECT_TRUE(w.asking());
  EXPECT_TRUE(w.f.share->shared().empty());
  w.f.passGrownUpGate();
  EXPECT_EQ(w.f.share->shared().size(), 1u);
  // Passing for the share sheet does not cover the mail: it is a separate action and asks anew.
  // Only questions raised from within a passed action go through without one.
  s.sendMail("TangramSS.jpg");
  EXPECT_TRUE(w.asking());
  EXPECT_TRUE(w.f.mail->composed().empty());
  w.f.passGrownUpGate();
  ASSERT_EQ(w.f.mail->composed().size(), 1u);
}

TEST(GatedNotifications, AnAlertsAddressOpensAfterTheGate) {
  Whole w;
  engine::platform::NotificationEvent e;
  e.kind = engine::platform::NotificationEvent::Kind::Remote;
  e.alert = "New puzzles!";
  // The address travels in the sound field, and the alert field holds the text to show.
  e.sound = "https://maker.example/news.html";
  ASSERT_TRUE(w.f.notifications->emit(e));
  w.f.alerts->press(2);
  w.f.frames();
  EXPECT_TRUE(w.asking());
  EXPECT_FALSE(hasEvent(w.f.app(), "PushWoosh", "Notification URl"));
  w.f.passGrownUpGate();
  EXPECT_TRUE(hasEvent(w.f.app(), "PushWoosh", "Notification URl"));
  EXPECT_EQ(w.f.urls->opened(), std::vector<std::string>{"https://maker.example/news.html"});
}

TEST(GatedNotifications, StartedFromANotificationWithAnAddressTheGateComesFirst) {
  AppFixtureOptions o = wholeApp();
  engine::platform::LaunchNotification n;
  n.sound = "https://maker.example/news.html";
  n.alert = "Hello";
  // Set before the Whole is built, because the app starts there and the launch arguments are
  // needed by then.
  o.launch = engine::platform::LaunchArgs(n);
  Whole w(o);
  w.f.wait(600);
  EXPECT_TRUE(w.f.urls->requested().empty());
  EXPECT_TRUE(w.asking());
  EXPECT_EQ(w.f->engine().scenes().currentName(), app::scenes::kAd);  // the first scene still opens
  w.f.passGrownUpGate();
  EXPECT_EQ(w.f.urls->opened(), std::vector<std::string>{"https://maker.example/news.html"});
}

TEST(GatedNotifications, ThePermissionQuestionWaitsForAGrownUp) {
  for (const bool pass : {false, true}) {
    AppFixtureOptions o = wholeApp();
    // This replaces the compose function from wholeApp(), so it has to call app::compose itself.
    // The fake is told to ask for permission first, so that the setting is in place when the app
    // is put together.
    o.compose = [](app::App& a) {
      dynamic_cast<engine::platform::FakeNotifications&>(a.notifications()).setAsksPermission(true);
      app::compose(a);
    };
    Whole w(o);
    w.f.wait(300);
    EXPECT_EQ(w.f.notifications->registrations(), 0);
    ASSERT_TRUE(w.asking());
    if (pass) w.f.passGrownUpGate();
    else w.f.tapOn("gateCancel");
    // A cancel must leave the count at 0, so the system question is not raised behind the
    // grown-up's back. The streamed value tells which of the two rounds failed.
    EXPECT_EQ(w.f.notifications->registrations(), pass ? 1 : 0) << pass;
  }
}

TEST(GatedPromotion, TheLevelSelectionsPromotionsOpenAfterTheGate) {
  Whole w;
  // open() passes no parameters, so the scene is entered directly with slideview at 3.0, where
  // banner1 can be tapped.
  w.f->engine().scenes().gotoScene(app::scenes::kGameOptions, {engine::scene::Effect::None, 0, {{"slideview", 3.0}}});
  w.f.wait(1800);
  w.f.tapOn("banner1");
  EXPECT_TRUE(w.asking());
  EXPECT_FALSE(hasEvent(w.f.app(), "Slide 4", "Banner 1"));
  w.f.passGrownUpGate();
  EXPECT_TRUE(hasEvent(w.f.app(), "Slide 4", "Banner 1"));
  EXPECT_EQ(w.f.urls->opened(), std::vector<std::string>{"https://store.example/other1"});
}

TEST(GateOff, EveryWayOutActsAtOnceAsBefore) {
  AppFixtureOptions o = wholeApp();
  // Only the gate differs from the other tests, so the same settings and screens are compared with
  // and without it.
  o.grownUpGate = false;
  Whole w(o);
  w.open(app::scenes::kMoreApp);
  w.f.tapOn("contest");
  // Checked straight after the tap, with no answer and no wait in between.
  EXPECT_EQ(w.f.urls->opened(), std::vector<std::string>{"https://maker.example/contest.html"});
  w.open(app::scenes::kMenu);
  w.f.tapOn("kwkparentsbtn");
  w.f.wait(800);
  EXPECT_EQ(w.f->engine().scenes().currentName(), app::scenes::kMoreApp);
  EXPECT_FALSE(w.asking());
}

}  // namespace
