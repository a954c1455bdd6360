// SPDX-License-Identifier: MIT
// Notifications: registration and tags with the push service, and notification alerts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "promo/promo.h"
#include "promo/push_requests.h"
#include "tests/promo/promo_fixture.h"

using namespace promo_test;
using engine::platform::NotificationEvent;

namespace {

NotificationEvent registration(std::string token) {
  NotificationEvent e;
  e.kind = NotificationEvent::Kind::RemoteRegistration;
  e.token = std::move(token);
  return e;
}

NotificationEvent remote(std::string sound, std::string alert = "Hello",
                         std::optional<engine::platform::PushBundle> bundle = std::nullopt) {
  NotificationEvent e;
  e.kind = NotificationEvent::Kind::Remote;
  e.sound = std::move(sound);
  e.alert = std::move(alert);
  e.bundle = std::move(bundle);
  return e;
}

std::vector<const engine::net::FakeHttp::Sent*> pushRequests(PromoFixture& p) {
  std::vector<const engine::net::FakeHttp::Sent*> out;
  for (const auto& s : p.f.http->sent())
    if (s.url.rfind("https://push.test/", 0) == 0) out.push_back(&s);
  return out;
}

int eventCount(PromoFixture& p, const app::Analytics::Event& e) {
  int n = 0;
  for (const auto& x : p.f->analytics().events()) n += x == e;
  return n;
}

std::time_t localTime(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace

TEST(PushRequests, SubscriptionDateIsTheYearFollowedByTheDayOfTheYear) {
  EXPECT_EQ(promo::subscriptionDate(localTime(2026, 1, 5)), 20265);
  EXPECT_EQ(promo::subscriptionDate(localTime(2025, 12, 31)), 2025365);
  EXPECT_EQ(promo::subscriptionDate(localTime(2024, 12, 31)), 2024366);
  EXPECT_EQ(promo::subscriptionDate(localTime(2025, 4, 10)), 2025100);
}

TEST(PushRequests, LanguageComesFromTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  };
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "C"}}, "en"},
      {{{"LANG", "POSIX"}, {"LC_ALL", "C.UTF-8"}}, "en"},
      {{{"LANGUAGE", "fr:en"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
      {{{"LC_ALL", "pt_BR"}, {"LANG", "de_DE"}}, "pt"},
      {{{"LC_MESSAGES", "zz123"}, {"LANG", "es_ES@euro"}}, "es"},
      {{{"LANG", "fil_PH"}}, "fil"},
  };
  for (const auto& c : cases) {
    const auto lang = promo::uiLanguage([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(lang, c.language);
  }
}

TEST(Push, RegistersAndKeepsOneRandomInstallationId) {
  testing_support::TempDir dir;
  PromoOptions o;
  o.documents = dir.path / "documents";
  std::string id;
  {
    PromoFixture p(o);
    EXPECT_EQ(p.f.notifications->registrations(), 1);
    id = p.push().identity().hwid;
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(o.documents / "push_id.json"));
  }
  PromoFixture again(o);
  EXPECT_EQ(again.push().identity().hwid, id) << "kept across starts";
}

TEST(Push, FifosInPlaceOfTheSaveAndIdFilesNeverBlockTheStart) {
  testing_support::TempDir dir;
  PromoOptions o;
  o.documents = dir.path / "documents";
  std::filesystem::create_directories(o.documents);
  // Opening a FIFO for reading waits for a writer: before, the start hung here for ever.
  ASSERT_EQ(::mkfifo((o.documents / "push_id.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((o.documents / "Vozavovu.json").c_str(), 0600), 0);
  PromoFixture p(o);
  p.f.start();
  EXPECT_EQ(p.push().identity().hwid.size(), 32u) << "a fresh id";
  ASSERT_TRUE(p.f->_appdb);
  EXPECT_EQ(p.f->db().appLaunched, 1) << "the default record";
}

TEST(Push, NothingIsSentUntilATokenArrives) {
  PromoFixture p;
  p.f.start();
  p.f.wait(2000);
  EXPECT_TRUE(pushRequests(p).empty());
  p.f.notifications->emit(registration(""));
  p.f.frames(2);
  EXPECT_TRUE(pushRequests(p).empty());
}

TEST(Push, RegistrationSendsRegisterDeviceThenSetTags) {
  PromoFixture p;
  p.f.start();
  p.f.notifications->emit(registration("tok-123"));
  EXPECT_TRUE(p.f.log.contains("Push token: tok-123"));
  const auto sent = pushRequests(p);
  ASSERT_EQ(sent.size(), 2u) << "both go out at once: setTags does not wait";
  const std::string hwid = p.push().identity().hwid;
  const std::string lang = p.push().identity().language;
  const engine::net::Headers headers = {{"Content-Type", "application/json"}, {"Accept-Language", "en-US"}};

  EXPECT_EQ(sent[0]->url, "https://push.test/json/1.3/registerDevice");
  EXPECT_EQ(sent[0]->method, engine::net::HttpMethod::Post);
  EXPECT_EQ(sent[0]->headers, headers);
  EXPECT_EQ(nlohmann::json::parse(sent[0]->body),
            (nlohmann::json{{"request",
                             {{"application", "ABCDE-12345"},
                              {"push_token", "tok-123"},
                              {"language", lang},
                              {"hwid", hwid},
                              {"timezone", 3600},
                              {"device_type", 1}}}}));

  EXPECT_EQ(sent[1]->url, "https://push.test/json/1.3/setTags");
  EXPECT_EQ(sent[1]->method, engine::net::HttpMethod::Post);
  EXPECT_EQ(sent[1]->headers, headers);
  EXPECT_EQ(nlohmann::json::parse(sent[1]->body),
            (nlohmann::json{{"request",
                             {{"application", "ABCDE-12345"},
                              {"hwid", hwid},
                              {"tags",
                               {{"Subscription Date", promo::subscriptionDate(p.f.calendar->now())},
                                {"Version", 360}}}}}}));

  for (const auto* s : sent) p.f.http->respondOk(s->id, R"({"status_code": 200})");
  p.f.frames(2);
  EXPECT_EQ(eventCount(p, {"PushWoosh", "Registration Success", "Yes"}), 2);
  EXPECT_TRUE(p.f.alerts->shown().empty());
}

TEST(Push, WithoutANetworkEachRequestShowsTheErrorAlertOnce) {
  PromoFixture p;
  p.f.start();
  p.f.notifications->emit(registration("tok"));
  for (const auto* s : pushRequests(p)) p.f.http->respondError(s->id, "unknown host");
  p.f.frames(2);
  ASSERT_EQ(p.f.alerts->shown().size(), 2u);
  for (const auto& a : p.f.alerts->shown()) {
    EXPECT_EQ(a.title, "Internet Connection Error");
    EXPECT_EQ(a.message,
              "We had a problem reaching our notification servers. Internet could be down. We'll try again later.");
    EXPECT_EQ(a.buttons, std::vector<std::string>{"OK"});
  }
  EXPECT_EQ(eventCount(p, {"PushWoosh", "Registration Success", "Yes"}), 0);
  EXPECT_EQ(pushRequests(p).size(), 2u) << "nothing is retried";

  // A server that answers with an error status was reached: no alert for that.
  p.f.notifications->emit(registration("tok"));
  for (const auto* s : pushRequests(p))
    if (!s->answered) p.f.http->respondError(s->id, "HTTP 500");
  p.f.frames(2);
  EXPECT_EQ(p.f.alerts->shown().size(), 2u);
}

TEST(Push, NotificationAlertsByActionKind) {
  struct Case {
    const char* name;
    NotificationEvent event;
    std::vector<std::string> buttons;
    std::vector<std::string> opened;  // after "OK"
    const char* okEvent;              // analytics action after "OK", or nullptr
    bool toStartPage;
  };
  const Case cases[] = {
      {"default sound", remote("default"), {"OK"}, {}, nullptr, false},
      {"no sound", remote(""), {"OK"}, {}, nullptr, false},
      {"web address", remote("https://orvel.test/news"), {"Not Now", "OK"}, {"https://orvel.test/news"},
       "Notification URl", false},
      {"start page", remote("ad"), {"Not Now", "OK"}, {}, "Notification Ad Page", true},
      {"anything else", remote("jingle"), {"Not Now", "OK"}, {}, nullptr, false},
      {"mentions http but is no web address", remote("javascript:alert('http')"), {"Not Now", "OK"}, {}, nullptr,
       false},
      {"bundle of another sender", remote("default", "Hello", engine::platform::PushBundle{"12345", "ad"}),
       {"Not Now", "OK"}, {}, "Notification Ad Page", true},
      {"bundle of the reserved sender", remote("default", "Hello", engine::platform::PushBundle{"google.com/iid", "ad"}),
       {"OK"}, {}, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PromoFixture p;
    p.f.start();
    p.go(app::scenes::kMenu);
    const size_t before = pushRequests(p).size();
    p.f.notifications->emit(c.event);
    EXPECT_EQ(eventCount(p, {"PushWoosh", "Notification Received", "Yes"}), 1);
    ASSERT_EQ(p.f.alerts->shown().size(), 1u);
    const auto& a = p.f.alerts->shown().back();
    EXPECT_EQ(a.title, "Quolvy Kids Apps");
    EXPECT_EQ(a.message, "\"Hello\"") << "the alert value JSON-encoded";
    EXPECT_EQ(a.buttons, c.buttons);
    ASSERT_EQ(pushRequests(p).size(), before + 1);
    EXPECT_EQ(pushRequests(p).back()->url, "https://push.test/json/1.3/setTags") << "tags again";

    p.f.alerts->press("OK");
    p.f.frames(3);
    EXPECT_EQ(p.f.urls->opened(), c.opened);
    if (c.okEvent) {
      EXPECT_EQ(eventCount(p, {"PushWoosh", c.okEvent, "Clicked"}), 1);
    }
    EXPECT_EQ(p.current(), c.toStartPage ? app::scenes::kAd : app::scenes::kMenu);
  }
}

TEST(Push, NotNowDoesNothing) {
  PromoFixture p;
  p.f.start();
  p.go(app::scenes::kMenu);
  p.f.notifications->emit(remote("https://orvel.test/news"));
  p.f.alerts->press("Not Now");
  p.f.frames(3);
  EXPECT_TRUE(p.f.urls->opened().empty());
  EXPECT_EQ(p.current(), app::scenes::kMenu);
  EXPECT_EQ(p.push().pendingAction(), "https://orvel.test/news");
}

TEST(Push, BrokenTextInANotificationIsShownSafely) {
  PromoFixture p;
  p.f.start();
  p.f.notifications->emit(remote("default", std::string("Hi \xff\xfe there")));
  ASSERT_EQ(p.f.alerts->shown().size(), 1u);
  EXPECT_NE(p.f.alerts->shown()[0].message.find("there"), std::string::npos);
}

TEST(Push, LaunchFromANotificationShowsItsAlertOverTheFirstScene) {
  engine::platform::LaunchNotification n;
  n.alert = "New puzzles!";
  n.sound = "ad";
  testing_support::AppFixtureOptions o;
  o.settings = promoSettings();
  o.launch = engine::platform::LaunchArgs(n);
  o.compose = [](app::App& a) { promo::install(a, {}); };
  testing_support::AppFixture f(o);
  f.start();
  ASSERT_EQ(f.alerts->shown().size(), 1u);
  EXPECT_EQ(f.alerts->shown()[0].message, "\"New puzzles!\"");
  EXPECT_EQ(f.alerts->shown()[0].buttons, (std::vector<std::string>{"Not Now", "OK"}));
  EXPECT_EQ(f->engine().scenes().currentName(), app::scenes::kAd);
}

TEST(Push, CancelAllClearsPendingLocalNotifications) {
  PromoFixture p;
  const int before = p.f.notifications->cancels();
  p.f.start();
  EXPECT_EQ(p.f.notifications->cancels(), before + 1) << "on start";
  p.f.engine().emitAppEvent(engine::runtime::AppEvent::Resume);
  EXPECT_EQ(p.f.notifications->cancels(), before + 2) << "and on resume";
}

// An alert that arrives as a JSON object shows its body text like a plain text alert (or,
// without a body, the object encoded once), never a string of escaped JSON.
TEST(Push, AnAlertGivenAsAnObjectIsShownEncodedOnce) {
  const auto file = std::filesystem::temp_directory_path() / ("launch_object_" + std::to_string(::getpid()) + ".json");
  {
    std::ofstream out(file);
    out << R"({"type": "remote", "alert": {"body": "New puzzles!"}, "sound": "ad"})";
  }
  std::string why;
  const auto launch = engine::platform::LaunchArgs::fromFile(file, &why);
  std::filesystem::remove(file);
  ASSERT_TRUE(launch) << why;
  testing_support::AppFixtureOptions o;
  o.settings = promoSettings();
  o.launch = *launch;
  o.compose = [](app::App& a) { promo::install(a, {}); };
  testing_support::AppFixture f(o);
  f.start();
  ASSERT_EQ(f.alerts->shown().size(), 1u);
  EXPECT_EQ(f.alerts->shown()[0].message, "\"New puzzles!\"");

  PromoFixture p;
  p.f.start();
  auto e = remote("ad", "");
  e.alert = R"({"title":"Hi","text":"Hello"})";
  e.alertIsJson = true;
  p.f.notifications->emit(e);
  ASSERT_EQ(p.f.alerts->shown().size(), 1u);
  EXPECT_EQ(p.f.alerts->shown()[0].message, R"({"text":"Hello","title":"Hi"})");
}
