// SPDX-License-Identifier: MIT
#include "engine/store/paths.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/store/scratch_dir.h"

namespace engine::store {
namespace {

using engine::testing::ScratchDir;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setStdout(false);
    log.setCapture(true);
  }
  core::Log log;
  ScratchDir dir;
};

TEST(SafeRelativeName, AcceptsNamesThatStayInside) {
  for (const char* ok : {"record.json", "photo_3.png", "frames/frame1.png", "a..b", ".hidden"})
    EXPECT_TRUE(isSafeRelativeName(ok)) << ok;
  for (const char* bad : {"", "..", "../x", "a/../../x", "a/..", "/etc/passwd", ".", "./a", "dir/"})
    EXPECT_FALSE(isSafeRelativeName(bad)) << bad;
  EXPECT_FALSE(isSafeRelativeName(std::string_view("a\0b", 3)));
}

TEST_F(PathsTest, OverridesAreCreatedAndUsed) {
  PathOptions opt{"", "Demo", dir.path(), dir / "docs" / "deep", dir / "tmp"};
  Paths paths(opt, log);
  EXPECT_TRUE(paths.ok());
  EXPECT_EQ(paths.resourcesDir(), dir.path());
  EXPECT_EQ(paths.documentsDir(), dir / "docs" / "deep");
  EXPECT_TRUE(std::filesystem::is_directory(paths.documentsDir()));
  EXPECT_EQ(paths.documentFile("record.json"), dir / "docs" / "deep" / "record.json");
  EXPECT_EQ(paths.tempFile("image_thumb.png"), dir / "tmp" / "image_thumb.png");
  EXPECT_EQ(paths.resourceFile("assets/shared/audio/snap.mp3"), dir / "assets/shared/audio/snap.mp3");
}

TEST_F(PathsTest, EscapingNamesAreRefusedAndLogged) {
  Paths paths(PathOptions{"", "Demo", dir.path(), dir / "docs", dir / "tmp"}, log);
  EXPECT_FALSE(paths.documentFile("../secret"));
  EXPECT_FALSE(paths.tempFile("/etc/passwd"));
  EXPECT_FALSE(paths.resourceFile(""));
  EXPECT_TRUE(log.contains("store: refused document name \"../secret\""));
  EXPECT_TRUE(log.contains("store: refused temporary name \"/etc/passwd\""));
}

TEST_F(PathsTest, DefaultTempFolderIsPrivateToTheRunAndRemovedAtExit) {
  std::filesystem::path temp;
  {
    Paths paths(PathOptions{"", "Demo", dir.path(), dir / "docs", {}}, log);
    temp = paths.tempDir();
    ASSERT_TRUE(std::filesystem::is_directory(temp));
    EXPECT_EQ(temp.filename().string().rfind("Demo-", 0), 0u);
    Paths other(PathOptions{"", "Demo", dir.path(), dir / "docs", {}}, log);
    EXPECT_NE(other.tempDir(), temp);
    engine::testing::writeText(*paths.tempFile("x.png"), "x");
  }
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(PathsTest, GivenTempFolderIsKeptAtExit) {
  { Paths paths(PathOptions{"", "Demo", dir.path(), dir / "docs", dir / "tmp"}, log); }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "tmp"));
}

TEST_F(PathsTest, DefaultResourcesAreTheExecutableFolder) {
  Paths paths(PathOptions{"", "Demo", {}, dir / "docs", dir / "tmp"}, log);
  EXPECT_TRUE(paths.ok());
  EXPECT_EQ(paths.resourcesDir(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path().lexically_normal());
}

TEST_F(PathsTest, MissingResourcesOrUncreatableDocumentsAreNotOk) {
  engine::testing::writeText(dir / "file", "x");
  Paths paths(PathOptions{"", "Demo", dir / "none", dir / "file" / "docs", dir / "tmp"}, log);
  EXPECT_FALSE(paths.ok());
  EXPECT_TRUE(log.contains("store: resources folder missing: " + (dir / "none").string()));
  EXPECT_TRUE(log.contains("store: cannot create documents folder " + (dir / "file" / "docs").string()));
  EXPECT_EQ(paths.problem(), "the resources folder " + (dir / "none").string() + " does not exist")
      << "the first problem names its folder";
  Paths docs(PathOptions{"", "Demo", dir / ".", dir / "file" / "docs", dir / "tmp"}, log);
  EXPECT_EQ(docs.problem(), "the documents folder " + (dir / "file" / "docs").string() + " cannot be created");
}

}  // namespace
}  // namespace engine::store
