// SPDX-License-Identifier: MIT
// "Print a puzzle" on the parents page: a sheet of some level lands in the user's Documents
// folder and is handed to the viewer; a second press prints another level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "tests/screens_parents/parents_fixture.h"

namespace {

// The user's folders point into a scratch folder for the whole test.
struct ScratchDocuments {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orvel-print-" + std::to_string(::getpid()));
  ScratchDocuments() {
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DOCUMENTS_DIR", (dir / "Documents").c_str(), 1);
    ::setenv("LC_ALL", "en_CA.UTF-8", 1);
  }
  ~ScratchDocuments() {
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ::unsetenv("LC_ALL");
    std::filesystem::remove_all(dir);
  }
};

}  // namespace

TEST(ParentsPrint, EachPressWritesAnotherLevelsSheetAndOpensIt) {
  ScratchDocuments docs;
  parents_test::Counts counts;
  testing_support::AppFixture f(parents_test::pageOptions(&counts));
  f.start();
  ASSERT_NE(parents_test::openPage(f), nullptr);
  auto* button = f.find("printpuzzle");
  ASSERT_NE(button, nullptr);
  EXPECT_LT(button->contentBounds().yMax, f.find("banner1")->contentBounds().yMin) << "above the promotions";

  f.tapOn("printpuzzle");
  f.frames();
  f.tapOn("printpuzzle");
  f.frames();
  std::set<std::filesystem::path> sheets;
  for (const auto& e : std::filesystem::directory_iterator(docs.dir / "Documents")) sheets.insert(e.path());
  ASSERT_EQ(sheets.size(), 2u) << "two different levels";
  for (const auto& sheet : sheets) {
    EXPECT_EQ(sheet.extension(), ".pdf");
    EXPECT_EQ(sheet.filename().string().rfind("Orvel puzzle - ", 0), 0u) << sheet;
    EXPECT_TRUE(f.log.contains("Open document: " + sheet.string())) << "headless runs log what the viewer would open";
  }
  int events = 0;
  for (const auto& e : f->analytics().events()) events += e.category == "Parents" && e.action == "Print Puzzle";
  EXPECT_EQ(events, 2);
}
