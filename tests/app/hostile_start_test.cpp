// SPDX-License-Identifier: MIT
// Start-up and the record against hostile files and settings: folders that are missing,
// addresses that try to do more than open a mail form.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "engine/store/json_file.h"
#include "tests/support/app_fixture.h"

using testing_support::AppFixture;
using testing_support::AppFixtureOptions;

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

/// A record with every level solved, cut short so that it is not valid JSON any more.
std::string damagedProgress() {
  nlohmann::json db = {{"GameCompleted", std::vector<int>(36, 1)}, {"appLaunched", 9}};
  const std::string text = nlohmann::json{{"db", db}}.dump();
  return text.substr(0, text.size() - 1);
}

/// Starts an app on `docs`, runs `during` (between start and exit) and exits it.
void run(const fs::path& docs, const std::function<void(AppFixture&)>& during = {}) {
  AppFixtureOptions o;
  o.documents = docs;
  AppFixture f(o);
  f.start();
  if (during) during(f);
  f.engine().emitAppEvent(engine::runtime::AppEvent::Exit);
}

/// While alive, no file can grow past 64 bytes: a full disk for every user, root included.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit tiny = m_old;
    tiny.rlim_cur = 64;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }

 private:
  rlimit m_old{};
  void (*m_handler)(int) = nullptr;
};

}  // namespace

TEST(HostileStart, AMissingResourcesFolderIsNamedAsSuch) {
  testing_support::TempDir dir;
  engine::core::Log log;
  app::AppOptions ao;
  ao.engine.headless = true;
  ao.engine.resources = dir.path / "no-such-folder";
  ao.settingsFile = testing_support::resourcesDir() / "assets/settings.json";
  ao.paths.documents = dir.path / "documents";
  ao.paths.temp = dir.path / "temp";
  std::string error;
  EXPECT_FALSE(app::App::create(std::move(ao), {}, log, &error));
  EXPECT_EQ(error, "the resources folder " + (dir.path / "no-such-folder").string() + " does not exist");
}

TEST(HostileStart, MailAddressesLoseEveryFieldButSubjectBodyCcAndBcc) {
  AppFixture f;
  EXPECT_TRUE(f->openUrl("mailto:contest@orvel.example?subject=Tangram&attach=/etc/passwd&body=Hi"));
  ASSERT_EQ(f.urls->opened().size(), 1u);
  EXPECT_EQ(f.urls->opened()[0], "mailto:contest@orvel.example?subject=Tangram&body=Hi");
  EXPECT_TRUE(f.log.contains("Mail address fields other than subject, body, cc and bcc dropped: "
                             "mailto:contest@orvel.example?subject=Tangram&attach=/etc/passwd&body=Hi"));
}

TEST(HostileRecord, ARecordThatCannotBeKeptAsideIsNeverReplaced) {
  testing_support::TempDir docs;
  writeFile(docs.path / "Vozavovu.json", damagedProgress());
  {
    AppFixtureOptions o;
    o.documents = docs.path;
    AppFixture f(o);
    {
      FullDisk full;
      f.start();  // the copy aside fails
    }
    EXPECT_EQ(f->db().appLaunched, 1) << "the defaults, in memory";
    EXPECT_EQ(f->appevent().saveTarget(), docs.path / "Vozavovu.json.new");
    f->db().GameCompleted[0] = 1;
    f.engine().emitAppEvent(engine::runtime::AppEvent::Exit);
    bool said = false;
    for (const auto& l : f.log.lines()) said |= l.find("could not be kept aside") != std::string::npos;
    EXPECT_TRUE(said);
  }
  EXPECT_EQ(readFile(docs.path / "Vozavovu.json"), damagedProgress()) << "the only copy is untouched";
  EXPECT_FALSE(fs::exists(docs.path / "Vozavovu.json.bad"));
  ASSERT_TRUE(fs::exists(docs.path / "Vozavovu.json.new"));
  // Next start, with room on the disk: the old file is kept aside now, and the progress
  // saved meanwhile carries on.
  run(docs.path, [](AppFixture& f) {
    EXPECT_EQ(f->db().appLaunched, 2);
    EXPECT_EQ(f->db().GameCompleted[0], 1);
    EXPECT_EQ(f->appevent().saveTarget(), f->document("Vozavovu.json"));
  });
  EXPECT_EQ(readFile(docs.path / "Vozavovu.json.bad"), damagedProgress());
  EXPECT_EQ((*engine::store::loadJsonFile(docs.path / "Vozavovu.json"))["db"]["appLaunched"], 2);
  EXPECT_FALSE(fs::exists(docs.path / "Vozavovu.json.new")) << "the stand-in is gone once the save file is back";
}

TEST(HostileRecord, EveryDifferentUnusableRecordGetsItsOwnRescuedCopy) {
  testing_support::TempDir docs;
  fs::create_directory(docs.path / "Vozavovu.json.bad");  // taken by a folder
  writeFile(docs.path / "Vozavovu.json", "first damaged");
  run(docs.path);
  writeFile(docs.path / "Vozavovu.json", "second damaged");
  run(docs.path, [](AppFixture& f) { EXPECT_EQ(f->appevent().saveTarget(), f->document("Vozavovu.json")); });
  writeFile(docs.path / "Vozavovu.json", "second damaged");
  run(docs.path);  // the same file again: no new copy
  EXPECT_TRUE(fs::is_directory(docs.path / "Vozavovu.json.bad"));
  EXPECT_EQ(readFile(docs.path / "Vozavovu.json.bad.2"), "first damaged");
  EXPECT_EQ(readFile(docs.path / "Vozavovu.json.bad.3"), "second damaged");
  EXPECT_FALSE(fs::exists(docs.path / "Vozavovu.json.bad.4"));
}

TEST(HostileRecord, UnfinishedSaveFilesOfEarlierRunsAreRemovedAtStart) {
  testing_support::TempDir docs;
  fs::create_directory(docs.path / "thumbs");
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : {".Vozavovu.json.Ab3xZ9", ".Vozavovu.json.000000", "thumbs/.Tangram_1_9_9_8x8.jpg.Qw3rty"}) {
    writeFile(docs.path / name, std::string(1000, 'x'));
    fs::last_write_time(docs.path / name, old);
  }
  writeFile(docs.path / ".Vozavovu.json.Fresh1", "a save under way");  // just written
  writeFile(docs.path / ".settings", "not ours");
  fs::last_write_time(docs.path / ".settings", old);
  writeFile(docs.path / ".Vozavovu.json.toolong", "not our naming");
  fs::last_write_time(docs.path / ".Vozavovu.json.toolong", old);
  run(docs.path);
  EXPECT_FALSE(fs::exists(docs.path / ".Vozavovu.json.Ab3xZ9"));
  EXPECT_FALSE(fs::exists(docs.path / ".Vozavovu.json.000000"));
  EXPECT_FALSE(fs::exists(docs.path / "thumbs/.Tangram_1_9_9_8x8.jpg.Qw3rty"));
  EXPECT_TRUE(fs::exists(docs.path / ".Vozavovu.json.Fresh1"));
  EXPECT_TRUE(fs::exists(docs.path / ".settings"));
  EXPECT_TRUE(fs::exists(docs.path / ".Vozavovu.json.toolong"));
}

TEST(HostileRecord, ASaveFileThatIsAFolderIsToldToTheGrownUpsAndProgressIsKept) {
  testing_support::TempDir docs;
  fs::create_directory(docs.path / "Vozavovu.json");
  writeFile(docs.path / "Vozavovu.json" / "inside", "someone's");
  run(docs.path, [&](AppFixture& f) {
    ASSERT_EQ(f.alerts->shown().size(), 1u) << "once";
    EXPECT_EQ(f.alerts->shown()[0].title, "Progress Cannot Be Saved");
    EXPECT_NE(f.alerts->shown()[0].message.find((docs.path / "Vozavovu.json").string()), std::string::npos)
        << "it names the folder";
    f->db().GameCompleted[4] = 1;
    EXPECT_TRUE(f->appevent().saveData());
  });
  EXPECT_EQ(readFile(docs.path / "Vozavovu.json" / "inside"), "someone's") << "the folder is left alone";
  EXPECT_FALSE(fs::exists(docs.path / "Vozavovu.json.bad"));
  run(docs.path, [](AppFixture& f) {
    EXPECT_EQ(f->db().GameCompleted[4], 1) << "the progress was saved beside it";
    EXPECT_EQ(f->db().appLaunched, 2);
  });
}
