// SPDX-License-Identifier: MIT
#include "engine/store/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/engine/store/file_size_limit.h"
#include "tests/engine/store/scratch_dir.h"

namespace engine::store {
namespace {

using engine::testing::readText;
using engine::testing::ScratchDir;
using engine::testing::writeText;

TEST(Files, FileExistsOnlyForRegularFiles) {
  ScratchDir dir;
  writeText(dir / "a", "x");
  std::filesystem::create_directory(dir / "sub");
  EXPECT_TRUE(fileExists(dir / "a"));
  EXPECT_FALSE(fileExists(dir / "sub"));
  EXPECT_FALSE(fileExists(dir / "missing"));
}

TEST(Files, ReadFileReportsWhyItFailed) {
  ScratchDir dir;
  writeText(dir / "big", std::string(200, 'b'));
  std::filesystem::create_directory(dir / "sub");
  // A FIFO in a file's place: opening it for reading would wait for a writer forever.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::string reasonStart;
  };
  for (const Case& c : {Case{"missing", "missing"}, Case{"big", "too large"}, Case{"sub", "not a file"},
                        Case{"fifo", "not a file"}, Case{"/dev/zero", "not a file"}}) {
    std::string error;
    EXPECT_FALSE(readFile(dir / c.name, 100, &error)) << c.name;
    if (c.name != "big") {
      EXPECT_FALSE(copyFile(dir / c.name, dir / "copy", nullptr)) << c.name;
    }
    EXPECT_EQ(error.rfind(c.reasonStart, 0), 0u) << c.name << ": " << error;
  }
  EXPECT_EQ(readFile(dir / "big", 200, nullptr), std::string(200, 'b'));
  writeText(dir / "empty", "");
  EXPECT_EQ(readFile(dir / "empty", 10, nullptr), std::string());
}

TEST(Files, CopyReplacesAtomically) {
  ScratchDir dir;
  const std::string data(200000, 'd');  // several read chunks
  writeText(dir / "src", data);
  writeText(dir / "dst", "old");
  ASSERT_TRUE(copyFile(dir / "src", dir / "dst", nullptr));
  EXPECT_EQ(readText(dir / "dst"), data);
  EXPECT_EQ(dir.entries().size(), 2u);
}

TEST(Files, CopyNoReplaceKeepsExistingDestination) {
  ScratchDir dir;
  writeText(dir / "src", "new");
  writeText(dir / "dst", "old");
  std::string error;
  EXPECT_FALSE(copyFile(dir / "src", dir / "dst", &error, CopyMode::NoReplace));
  EXPECT_EQ(error, "exists");
  EXPECT_EQ(readText(dir / "dst"), "old");
  ASSERT_TRUE(copyFile(dir / "src", dir / "dst2", nullptr, CopyMode::NoReplace));
  EXPECT_EQ(readText(dir / "dst2"), "new");
}

TEST(Files, FailedCopyLeavesOldDestination) {
  ScratchDir dir;
  writeText(dir / "src", std::string(100000, 's'));
  writeText(dir / "dst", "old");
  std::string error;
  EXPECT_FALSE(copyFile(dir / "missing", dir / "dst", &error));
  EXPECT_EQ(error, "missing");
  {
    engine::testing::FileSizeLimit limit(4096);
    EXPECT_FALSE(copyFile(dir / "src", dir / "dst", &error));
  }
  EXPECT_EQ(readText(dir / "dst"), "old");
  EXPECT_EQ(dir.entries().size(), 2u);
}

TEST(Files, RemoveFileIsIdempotentAndRefusesFolders) {
  ScratchDir dir;
  writeText(dir / "a", "x");
  std::filesystem::create_directory(dir / "sub");
  writeText(dir / "sub" / "keep", "k");
  EXPECT_TRUE(removeFile(dir / "a", nullptr));
  EXPECT_FALSE(fileExists(dir / "a"));
  EXPECT_TRUE(removeFile(dir / "a", nullptr));  // already gone
  std::string error;
  EXPECT_FALSE(removeFile(dir / "sub", &error));
  EXPECT_EQ(error.rfind("not a file", 0), 0u);
  EXPECT_TRUE(fileExists(dir / "sub" / "keep"));
}

}  // namespace
}  // namespace engine::store
