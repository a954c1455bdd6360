// SPDX-License-Identifier: MIT
// Parents page promotions: requests, good and broken pictures, failures, late answers.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "tests/screens_parents/parents_fixture.h"
#include "tests/screens_parents/promo_server.h"
#include "tests/support/picture_bytes.h"

using parents_test::Counts;
using testing_support::AppFixture;

namespace {

// With the recording HTTP fake: what is asked for, and what each answer does.
struct FakeNetFixture {
  Counts counts;
  AppFixture f{parents_test::pageOptions(&counts)};
  screens::ParentsPage* page = nullptr;
  FakeNetFixture() {
    f.start();
    page = parents_test::openPage(f);
  }
  const engine::net::FakeHttp::Sent* request(int n) {
    return f.http->find("moreapp" + std::to_string(n) + ".png");
  }
};

TEST(ParentsPromotions, EveryEntryFetchesBothPicturesIntoTheTemporaryFolder) {
  FakeNetFixture p;
  for (int n : {1, 2}) {
    const auto* r = p.request(n);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->method, engine::net::HttpMethod::Get);
    EXPECT_EQ(r->url, "https://content.example/more/moreapp" + std::to_string(n) + ".png");
    EXPECT_EQ(r->destination, p.f->temp("moreapp" + std::to_string(n) + ".png"));
  }
  parents_test::leavePage(p.f);
  EXPECT_EQ(p.f.http->pendingCount(), 0u);  // cancelled on leaving
  parents_test::openPage(p.f);
  EXPECT_EQ(p.f.http->pendingCount(), 2u);  // and fetched afresh on the next visit
}

TEST(ParentsPromotions, APictureTakesThePlaceholdersPlaceAndItsTapOpensTheRedirectPage) {
  FakeNetFixture p;
  const auto placeholder = p.f.find("banner1")->contentBounds();
  ASSERT_TRUE(p.f.http->respondOk(p.request(1)->id, parents_test::pngBytes(p.f.tempDir())));
  p.f.frames(2);
  EXPECT_EQ(p.f.find("banner1"), nullptr);  // invisible, so it takes no touches
  auto* shown = dynamic_cast<engine::display::Image*>(p.f.find("moreapp1"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, p.page->promotions()->shown(0));
  const auto b = shown->contentBounds();
  EXPECT_NEAR(b.center().x, placeholder.center().x, 1e-6);
  EXPECT_NEAR(b.center().y, placeholder.center().y, 1e-6);
  EXPECT_LE(b.width(), placeholder.width() + 1e-6);
  EXPECT_LE(b.height(), placeholder.height() + 1e-6);
  EXPECT_NE(p.f.find("banner2"), nullptr);  // the other place still waits

  const size_t events = p.f->analytics().events().size();
  p.f.tapOn("moreapp1");
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://maker.example/more1_redirect.html"});
  EXPECT_EQ(p.f->analytics().events().size(), events);  // no event for a downloaded promotion
}

struct FailureCase {
  const char* error;      // what the transfer reports; empty: a 200 whose body is no picture
};

class ParentsPromotionFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ParentsPromotionFailure, LeavesThePlaceholderWhichStillOpensTheFallbackPage) {
  FakeNetFixture p;
  const std::string error = GetParam().error;
  if (error.empty())
    ASSERT_TRUE(p.f.http->respondOk(p.request(2)->id, "<html>oops</html>"));
  else
    ASSERT_TRUE(p.f.http->respondError(p.request(2)->id, error));
  p.f.frames(2);
  EXPECT_EQ(p.page->promotions()->shown(1), nullptr);
  EXPECT_EQ(p.f.find("moreapp2"), nullptr);
  ASSERT_NE(p.f.find("banner2"), nullptr);
  EXPECT_EQ(p.f.alerts->openCount(), 0);  // never shown to the user, only logged
  if (error.empty())
    EXPECT_TRUE(parents_test::logHas(p.f.log, "moreapp2.png is not a picture"));
  else
    EXPECT_TRUE(p.f.log.contains("Network error - download failed"));
  p.f.tapOn("banner2");
  EXPECT_EQ(p.f.urls->opened(), std::vector<std::string>{"https://maker.example/more2_local.html"});
}

TEST(ParentsPromotions, AServerClaimingAHugePictureCannotCrashTheApp) {
  FakeNetFixture p;
  // 30000 x 30000 pixels in a few dozen bytes: the decoder used to write out of bounds.
  ASSERT_TRUE(p.f.http->respondOk(p.request(1)->id, testing_support::pngClaiming(30000, 30000)));
  ASSERT_TRUE(p.f.http->respondOk(p.request(2)->id, testing_support::pngClaiming(20000, 20000)));
  p.f.frames(3);
  EXPECT_EQ(p.page->promotions()->shown(0), nullptr);
  EXPECT_EQ(p.page->promotions()->shown(1), nullptr);
  EXPECT_NE(p.f.find("banner1"), nullptr) << "the placeholders stay";
  EXPECT_NE(p.f.find("banner2"), nullptr);
  EXPECT_TRUE(p.f.log.contains(
      "Promotion moreapp1.png is not a picture (the picture is larger than 8192 pixels on a side); the placeholder stays"));
}

INSTANTIATE_TEST_SUITE_P(ParentsPromotions, ParentsPromotionFailure,
                         ::testing::Values(FailureCase{"timeout"}, FailureCase{"HTTP 404"},
                                           FailureCase{"unknown host"}, FailureCase{""}));

// With a real HTTP client and a server on the loopback interface.
struct RealNetFixture {
  parents_test::PromoServer server;
  Counts counts;
  AppFixture f;
  explicit RealNetFixture(const std::string& path1, const std::string& path2, std::string png)
      : server(std::move(png)), f(options(path1, path2)) {
    f.start();
  }
  testing_support::AppFixtureOptions options(const std::string& path1, const std::string& path2) {
    auto o = parents_test::pageOptions(&counts);
    o.realHttp = true;
    o.settings["moreapp1ImageUrl"] = server.url(path1);
    o.settings["moreapp2ImageUrl"] = server.url(path2);
    return o;
  }
};

std::string picture() {
  testing_support::TempDir scratch;
  return parents_test::pngBytes(scratch.path, 458, 508);
}

TEST(ParentsPromotionsServer, GoodPictureReplacesItsBannerBrokenOneLeavesThePlaceholder) {
  RealNetFixture n("/good.png", "/broken.png", picture());
  auto* page = parents_test::openPage(n.f);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(parents_test::framesUntil(n.f, [&] {
    return !page->promotions()->pending(0) && !page->promotions()->pending(1);
  }));
  n.f.frames();
  ASSERT_NE(n.f.find("moreapp1"), nullptr);
  EXPECT_EQ(n.f.find("banner1"), nullptr);
  EXPECT_NE(n.f.find("banner2"), nullptr);
  EXPECT_EQ(n.f.find("moreapp2"), nullptr);
  n.f.tapOn("moreapp1");
  n.f.tapOn("banner2");
  EXPECT_EQ(n.f.urls->opened(), (std::vector<std::string>{"https://maker.example/more1_redirect.html",
                                                          "https://maker.example/more2_local.html"}));
}

TEST(ParentsPromotionsServer, AnswerAfterLeavingChangesNothing) {
  RealNetFixture n("/slow.png", "/slow.png", picture());
  auto* page = parents_test::openPage(n.f);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(n.server.waitForSlow(2));
  n.f.wait(3000);
  EXPECT_NE(n.f.find("banner1"), nullptr);  // still waiting: the placeholders stay
  EXPECT_NE(n.f.find("banner2"), nullptr);
  parents_test::leavePage(n.f);
  n.server.release();
  // The late answers get a good while to arrive; none may show or leave a file.
  EXPECT_FALSE(parents_test::framesFor(n.f, 1500, [&] {
    return n.f.find("moreapp1") || n.f.find("moreapp2") || std::filesystem::exists(n.f->temp("moreapp1.png")) ||
           std::filesystem::exists(n.f->temp("moreapp2.png"));
  }));
  EXPECT_EQ(n.f->engine().scenes().currentName(), app::scenes::kMenu);
}

TEST(ParentsPromotionsServer, TimedOutDownloadLeavesThePlaceholderAndALateAnswerIsIgnored) {
  RealNetFixture n("/slow.png", "/slow.png", picture());
  auto& view = n.f->engine().sceneLayer().add<engine::display::Group>();
  engine::ui::ImageButtonOptions bo;
  bo.id = "banner1";
  bo.defaultFile = "assets/shared/images/more/more_blockspace1.png";
  bo.width = 458;
  bo.height = 508;
  bo.x = 267;
  bo.y = 350;
  auto& placeholder = engine::ui::newImageButton(view, engine::ui::uiContextOf(n.f->engine()), bo);
  placeholder.setName("banner1");
  engine::net::RequestOptions quick;
  quick.timeout = std::chrono::milliseconds(300);
  screens::ParentsPromotions promos(
      n.f.app(), view,
      {screens::PromotionPlace{n.server.url("/slow.png"), "moreapp1.png", "https://maker.example/r1.html", "moreapp1",
                               placeholder.handle<engine::ui::ImageButton>()},
       screens::PromotionPlace{n.server.url("/slow.png"), "moreapp2.png", "https://maker.example/r2.html", "moreapp2",
                               {}}},
      quick);
  promos.start();
  ASSERT_TRUE(parents_test::framesUntil(n.f, [&] { return !promos.pending(0) && !promos.pending(1); }));
  EXPECT_TRUE(n.f.log.contains("Network error - download failed"));
  EXPECT_TRUE(parents_test::logHas(n.f.log, "moreapp1.png: timeout"));
  n.server.release();
  EXPECT_FALSE(parents_test::framesFor(n.f, 1500, [&] { return promos.shown(0) || n.f.find("moreapp1"); }))
      << "the late answer is ignored";
  EXPECT_NE(n.f.find("banner1"), nullptr);
}

}  // namespace
