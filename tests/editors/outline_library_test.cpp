// SPDX-License-Identifier: MIT
// The outline list downloaded at start from a local server: what turns the seasonal page
// on, and what is dropped while the last good list is kept.
#include <gtest/gtest.h>

#include <thread>

#include "app/orvel_data.h"
#include "tests/support/app_fixture.h"
#include "tests/support/local_http_server.h"

namespace {

struct Route {
  const char* path;
  int status;
  std::string body;
};

class OutlineLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each route answers the same request in a different way. The error and huge answers carry a
    // valid true flag, so only the status or the size, over 70 KB of padding, can be the reason to
    // drop them.
    const Route routes[] = {
        {"/true", 200, R"({"Christmas": true})"},
        {"/false", 200, R"({"Christmas": false})"},
        {"/null", 200, R"({"Christmas": null})"},
        {"/string", 200, R"({"Christmas": "yes"})"},
        {"/missing", 200, R"({"Easter": true})"},
        {"/notjson", 200, "Christmas: true"},
        {"/array", 200, R"([{"Christmas": true}])"},
        {"/error", 500, R"({"Christmas": true})"},
        {"/huge", 200, R"({"Christmas": true, "pad": ")" + std::string(70 * 1024, 'x') + R"("})"},
    };
    for (const Route& r : routes) {
      // The route is captured by copy, since the handler runs after this loop and its array are
      // gone.
      server.routes().Get(r.path, [r](const httplib::Request&, httplib::Response& res) {
        res.status = r.status;
        res.set_content(r.body, "application/json");
      });
    }
    server.start();
  }
  /// A fresh app whose outline list comes from `path`; `before` is the list it already had.
  std::unique_ptr<testing_support::AppFixture> start(const std::string& path,
                                                     std::optional<nlohmann::json> before = std::nullopt) {
    testing_support::AppFixtureOptions o;
    o.realHttp = true;
    o.networkReachable = true;
    o.settings = {{"outlineUrl", server.url(path)}};
    auto f = std::make_unique<testing_support::AppFixture>(o);
    (*f)->_gbl.orveldata = before;
    // The app starts only once the earlier list is in place, so the download finds something to
    // replace or keep.
    f->start();
    // The download is over when one of the two log lines appears or the list differs from before.
    // An accepted answer equal to the earlier list would show neither.
    auto settled = [&] {
      for (const auto& l : f->log.lines())
        if (l.rfind("Network error", 0) == 0 || l.rfind("Outline list ignored", 0) == 0) return true;
      return (*f)->_gbl.orveldata != before;
    };
    // At 5 ms a round this waits about three seconds and then returns without failing, leaving the
    // verdict to the test's own checks.
    for (int i = 0; i < 600 && !settled(); ++i) {
      f->frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Two more frames give a second log line the chance to appear before the lines are counted.
    f->frames(2);
    return f;
  }
  testing_support::LocalHttpServer server;
};

TEST_F(OutlineLibraryTest, SeasonalFlagValues) {
  struct Case {
    const char* path;
    bool seasonal;
  };
  // The string "yes" turns the page on, while null and a missing key leave it off. The answers are
  // all stored as lists; only the reading of the flag differs.
  const Case cases[] = {{"/true", true}, {"/false", false}, {"/null", false}, {"/string", true}, {"/missing", false}};
  for (const Case& c : cases) {
    auto f = start(c.path);
    ASSERT_TRUE((*f)->_gbl.orveldata) << c.path;
    EXPECT_EQ(app::seasonalOutlines((*f)->_gbl.orveldata), c.seasonal) << c.path;
  }
  EXPECT_FALSE(app::seasonalOutlines(std::nullopt)) << "no download, no seasonal page";
}

TEST_F(OutlineLibraryTest, BadAnswersKeepTheLastGoodListWithOneLogLine) {
  const nlohmann::json good = {{"Christmas", true}};
  for (const char* path : {"/notjson", "/array", "/error", "/huge"}) {
    auto f = start(path, good);
    EXPECT_EQ((*f)->_gbl.orveldata, std::optional<nlohmann::json>(good)) << path;
    int lines = 0;
    for (const auto& l : f->log.lines())
      if (l.rfind("Network error", 0) == 0 || l.rfind("Outline list ignored", 0) == 0) ++lines;
    // Zero would mean that no refusal was logged before the wait ran out, and two that one failure
    // was reported twice.
    EXPECT_EQ(lines, 1) << path;
  }
}

}  // namespace
