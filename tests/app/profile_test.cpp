// SPDX-License-Identifier: MIT
// Per-build settings: the one list of promoted apps feeds every promotion's links.
#include <gtest/gtest.h>

#include <fstream>

#include "app/profile.h"
#include "engine/core/log.h"
#include "tests/support/headless.h"

namespace {

// Checks how a settings file turns into the links used by the promotions, with JSON written here
// and with the file shipped in the assets. loadText puts the text into a temporary folder and has
// app::loadSettings read it back; the unnamed stream closes at the end of its statement, so the
// text is on disk before the read. Each test asserts that settings came back before it looks at a
// link.
std::optional<app::Settings> loadText(const std::string& text, engine::core::Log& log) {
  testing_support::TempDir dir;
  const auto file = dir.path / "settings.json";
  std::ofstream(file) << text;
  return app::loadSettings(file, log);
}

TEST(Settings, PromotedAppsGiveTheBannerAndParentsPageLinksInOrder) {
  engine::core::Log log;
  // The first app feeds banner1 and more1, the second banner2 and more2. The third has no pageUrl,
  // which must not spoil the two before it.
  const auto s = loadText(R"({"promotedApps": [
      {"name": "Bubble Fish", "storeUrl": "https://store.test/fish", "pageUrl": "https://maker.test/fish.html"},
      {"name": "Little Train", "storeUrl": "https://store.test/train", "pageUrl": "https://maker.test/train.html"},
      {"name": "Paint Garden", "storeUrl": "https://store.test/garden"}]})",
                          log);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->banner1Url, "https://store.test/fish");
  EXPECT_EQ(s->banner2Url, "https://store.test/train");
  EXPECT_EQ(s->more1LocalUrl, "https://maker.test/fish.html");
  EXPECT_EQ(s->more2LocalUrl, "https://maker.test/train.html");
}

TEST(Settings, ABrokenListOfPromotedAppsKeepsTheOtherLinks) {
  // Two ways to be broken: a list that is not an array, and an array holding a number and an app
  // whose storeUrl is a number.
  for (const char* list : {R"("promotedApps": "fish")", R"("promotedApps": [3, {"storeUrl": 4}])"}) {
    engine::core::Log log;
    log.setStdout(false);
    // Captured lines are what the last check reads; standard output is off to keep the expected
    // complaints out of the test report.
    log.setCapture(true);
    const auto s = loadText(std::string(R"({"banner1Url": "https://store.test/one", )") + list + "}", log);
    ASSERT_TRUE(s) << list;
    EXPECT_EQ(s->banner1Url, "https://store.test/one") << list;
    EXPECT_FALSE(log.lines().empty()) << "the problem is logged: " << list;
  }
}

TEST(Settings, TheShippedSettingsListTheAppsThePromotionArtShows) {
  engine::core::Log log;
  const auto s = app::loadSettings(std::filesystem::path(APP_ASSETS_DIR) / "settings.json", log);
  ASSERT_TRUE(s);
  // Only a part of each address is matched, so the shop or site around the app's name may change
  // without breaking this test.
  EXPECT_NE(s->banner1Url.find("bubblefish"), std::string::npos) << s->banner1Url;
  EXPECT_NE(s->banner2Url.find("littletrain"), std::string::npos) << s->banner2Url;
  EXPECT_NE(s->more1LocalUrl.find("bubblefish"), std::string::npos);
  EXPECT_NE(s->more2LocalUrl.find("littletrain"), std::string::npos);
}

}  // namespace
