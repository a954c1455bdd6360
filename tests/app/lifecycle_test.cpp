// SPDX-License-Identifier: MIT
// Start-up and lifecycle: first launch, save points, restarts, bad save files, launch from
// a notification.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <fstream>

#include "engine/store/json_file.h"
#include "tests/support/app_fixture.h"

using testing_support::AppFixture;
using testing_support::AppFixtureOptions;

namespace {
// Runs the app through its start, suspend, resume and exit events and checks what is left in
// memory, in the log and on disk. A test builds an AppFixture, with a documents folder or launch
// arguments set in AppFixtureOptions beforehand where it needs them, and calls start() before it
// reads the record, which does not exist until then. Tests about the save file own a TempDir
// declared before the fixture, so the folder outlives the app that writes into it. Files are
// written and read as raw bytes, so comparisons hold byte for byte.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}
// A file that cannot be opened gives an empty string, the same as an empty file. Callers that care
// about the difference have to check that the file exists first.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}
}  // namespace

TEST(Lifecycle, FirstLaunchUsesTheDefaultRecordAndOpensTheStartPage) {
  AppFixture f;
  EXPECT_FALSE(f->_appdb) << "no record before the start event";
  f.start();
  ASSERT_TRUE(f->_appdb);
  EXPECT_EQ(f->db().appLaunched, 1);
  EXPECT_EQ(f.engine().scenes().currentName(), "assets.shared.pages.ad");
  EXPECT_EQ(f.notifications->badge(), 0);
  EXPECT_EQ(f.push->cancels, 1);
  EXPECT_EQ(f.push->inits, 1);
  EXPECT_TRUE(f.log.contains("applicationStart"));
  // Start-up initialised the other modules in order.
  ASSERT_GE(f.ad->calls().size(), 2u);
  // The size was asserted first, so both indexes are in range. Only the first two calls are fixed;
  // later ones may follow in any order.
  EXPECT_EQ(f.ad->calls()[0], "init");
  EXPECT_EQ(f.ad->calls()[1], "loadInterastial");
}

TEST(Lifecycle, SuspendSavesOnceAndResumeClearsTheBadge) {
  AppFixture f;
  f.start();
  // A fresh start already leaves the badge at 0, so it needs another value here for the check
  // after resume to mean anything.
  f.notifications->setBadge(3);
  f.engine().emitAppEvent(engine::runtime::AppEvent::Suspend);
  EXPECT_EQ(f->appevent().saves(), 1);
  EXPECT_TRUE(f->audio().isSuspended());
  f.engine().emitAppEvent(engine::runtime::AppEvent::Resume);
  EXPECT_EQ(f->appevent().saves(), 1) << "nothing is saved on resume";
  EXPECT_FALSE(f->audio().isSuspended());
  EXPECT_EQ(f.notifications->badge(), 0);
  // The count covers the start and the resume together, so the second network is set up once in
  // all.
  EXPECT_EQ(f.ad->count("initSecondNetwork"), 1);
  EXPECT_TRUE(f.log.contains("applicationSuspend"));
  EXPECT_TRUE(f.log.contains("applicationResume"));
}

TEST(Lifecycle, KilledWhileSuspendedRestartsWithTheSavedRecord) {
  // Declared outside the inner block: the folder must survive the first fixture, because the
  // second one starts from the file left in it.
  testing_support::TempDir keep;
  {
    AppFixtureOptions o;
    o.documents = keep.path;
    AppFixture f(o);
    f.start();
    // These three values differ from a fresh record (0, 0 and volume 1), so a second start that
    // fell back to the defaults would fail below.
    f->db().GameCompleted[6] = 1;
    f->db().GameCompletedTime[6] = 47;
    f->db().volume = 0;
    f.engine().emitAppEvent(engine::runtime::AppEvent::Suspend);
    // ... and the process is killed: no exit event.
  }
  AppFixtureOptions o;
  o.documents = keep.path;
  AppFixture g(o);
  g.start();
  EXPECT_EQ(g->db().GameCompleted[6], 1);
  EXPECT_EQ(g->db().GameCompletedTime[6], 47);
  EXPECT_EQ(g->db().volume, 0);
  // The first start counted to 1 and that was saved; the second start read it and added one. A
  // lost file would give 1 here.
  EXPECT_EQ(g->db().appLaunched, 2);
}

TEST(Lifecycle, FileWithBothMembersLoadsData) {
  testing_support::TempDir keep;
  // The two members hold different games, 3 and 8, so the value loaded tells which one was read.
  nlohmann::json doc = {{"db", {{"currentGame", 3}, {"appLaunched", 1}}}, {"Data", {{"currentGame", 8}, {"appLaunched", 1}}}};
  writeFile(keep.path / "Vozavovu.json", doc.dump());
  AppFixtureOptions o;
  o.documents = keep.path;
  AppFixture f(o);
  f.start();
  EXPECT_EQ(f->db().currentGame, 8);
  // After the exit event the file must be in the app's own layout, with the 8 that came from Data
  // now stored under db.
  f.engine().emitAppEvent(engine::runtime::AppEvent::Exit);
  auto saved = engine::store::loadJsonFile(keep.path / "Vozavovu.json");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->contains("db")) << "files are always written with db";
  EXPECT_FALSE(saved->contains("Data"));
  EXPECT_EQ((*saved)["db"]["currentGame"], 8);
}

TEST(Lifecycle, UnusableSaveFilesAreKeptAsideAndTheAppStarts) {
  // One save file to start from. keptAside says whether the app is expected to move it to
  // Vozavovu.json.bad.
  struct Case {
    const char* what;
    std::string bytes;
    bool keptAside;
  };
  // All but the last case must be set aside whole. In the last one db is a proper object, so each
  // wrong field falls back to its default and the file stays usable. The deeply nested case holds
  // a good appLaunched, yet the nesting alone is enough to reject it.
  const Case cases[] = {
      {"empty", "", true},
      {"truncated", R"({"db": {"volume": 1, "GameCompleted": [1, 0,)", true},
      {"not an object", "[1, 2, 3]", true},
      {"db of the wrong type", R"({"db": "hello"})", true},
      {"no record inside", R"({"something": 1})", true},
      {"junk", std::string(10 * 1024 * 1024, 'x'), true},
      {"an unknown member nested 5000 deep",
       R"({"db": {"appLaunched": 3, "deep": )" + std::string(5000, '[') + std::string(5000, ']') + "}}", true},
      {"wrong field types", R"({"db": {"appLaunched": "many", "currentGame": 0, "GameCompleted": [1, -3, "x"]}})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that a .bad file from one cannot satisfy the check of the
    // next.
    testing_support::TempDir keep;
    writeFile(keep.path / "Vozavovu.json", c.bytes);
    AppFixtureOptions o;
    o.documents = keep.path;
    AppFixture f(o);
    f.start();
    ASSERT_TRUE(f->_appdb);
    EXPECT_EQ(f->db().currentGame, 1);
    EXPECT_EQ(f.engine().scenes().currentName(), "assets.shared.pages.ad");
    // This check also carries the empty case: readFile returns an empty string for a missing file,
    // so comparing the bytes alone would pass.
    EXPECT_EQ(std::filesystem::exists(keep.path / "Vozavovu.json.bad"), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(readFile(keep.path / "Vozavovu.json.bad"), c.bytes) << "the old file is kept byte for byte";
    }
  }
}

TEST(Lifecycle, AFailedWriteKeepsThePreviousFile) {
  testing_support::TempDir keep;
  AppFixtureOptions o;
  o.documents = keep.path;
  AppFixture f(o);
  f.start();
  ASSERT_TRUE(f->appevent().saveData());
  const std::string before = readFile(keep.path / "Vozavovu.json");
  // Changing the record makes the next save differ from the file on disk; otherwise an unchanged
  // file would not prove that the write failed.
  f->db().appLaunched = 77;
  // A disk that fills up mid-write: the file size limit holds for every user, root included.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit tiny = old;
  // Only the soft limit is lowered. An ordinary process cannot raise a hard limit again, so
  // lowering that one would make the restore below fail.
  tiny.rlim_cur = 64;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that saveData can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  const bool ok = f->appevent().saveData();
  // The limit and the handler are put back before any expectation runs, so a failure cannot leave
  // the rest of the test program unable to write files.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(readFile(keep.path / "Vozavovu.json"), before) << "the previous file is intact";
  bool logged = false;
  // rfind with position 0 can only match at the start of the line, so this is a prefix test.
  for (const auto& l : f.log.lines()) logged |= l.rfind("Saving the record failed", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(f->db().appLaunched, 77) << "the record in memory is unaffected";
}

TEST(Lifecycle, LaunchFromARemoteNotification) {
  using engine::platform::LaunchNotification;
  struct Case {
    const char* what;
    LaunchNotification n;
    std::vector<std::string> opened;
    size_t alerts;
  };
  LaunchNotification url{LaunchNotification::Type::Remote, "New puzzles!", "https://www.orvelkids.example/news", {}};
  // The text contains http but its scheme is javascript, so a plain search for http would wrongly
  // open it.
  LaunchNotification fake{LaunchNotification::Type::Remote, "Hi", "javascript:alert('http')", {}};
  LaunchNotification plain{LaunchNotification::Type::Remote, "Come and play", "ad", {}};
  // The notification's own field holds no address here, so the opened address can only have come
  // from the bundle.
  LaunchNotification bundle{LaunchNotification::Type::Remote, "Hi", "default",
                            engine::platform::PushBundle{"12345", "https://www.orvelkids.example/b"}};
  // With this sender the bundle is passed over although it holds a good address. The own field,
  // "ad", is then used, and since it is no web address it ends in the push alert.
  LaunchNotification refresh{LaunchNotification::Type::Remote, "Hi", "ad",
                             engine::platform::PushBundle{"google.com/iid", "https://www.orvelkids.example/b"}};
  LaunchNotification local{LaunchNotification::Type::Local, "Hi", "https://www.orvelkids.example/l", {}};
  const Case cases[] = {
      {"web address opens, no alert", url, {"https://www.orvelkids.example/news"}, 0},
      {"mentions http but is no web address: nothing", fake, {}, 0},
      {"any other value: the push alert", plain, {}, 1},
      {"the bundle's sound field wins", bundle, {"https://www.orvelkids.example/b"}, 0},
      {"token-refresh sender: the notification's own field", refresh, {}, 1},
      {"local notifications do nothing here", local, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppFixtureOptions o;
    o.launch = engine::platform::LaunchArgs(c.n);
    AppFixture f(o);
    f.start();
    // Comparing whole lists also catches extra addresses; an empty list means that nothing may be
    // opened.
    EXPECT_EQ(f.urls->opened(), c.opened);
    EXPECT_EQ(f.push->shown.size(), c.alerts);
    EXPECT_EQ(f.engine().scenes().currentName(), "assets.shared.pages.ad") << "the first scene still opens";
  }
}
