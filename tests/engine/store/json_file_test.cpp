// SPDX-License-Identifier: MIT
#include "engine/store/json_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/store/file_size_limit.h"
#include "tests/engine/store/scratch_dir.h"

namespace engine::store {
namespace {

using engine::testing::readText;
using engine::testing::ScratchDir;
using engine::testing::writeText;
using nlohmann::json;

TEST(JsonFile, SavedValueLoadsBackUnchanged) {
  ScratchDir dir;
  const json record = {{"db", {{"volume", 1}, {"GameCompleted", json::array({1, 0, 1})}, {"name", "\u00e9t\u00e9"},
                               {"flags", {{"initial", false}}}, {"ratio", 0.25}}}};
  ASSERT_TRUE(saveJsonFile(dir / "r.json", record));
  std::string error;
  const auto loaded = loadJsonFile(dir / "r.json", &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(*loaded, record);
}

TEST(JsonFile, LoadFailuresGiveTheReason) {
  ScratchDir dir;
  writeText(dir / "empty.json", "");
  writeText(dir / "broken.json", "{\"db\": [1, 2");
  writeText(dir / "big.json", "[" + std::string(50, ' ') + "]");
  std::filesystem::create_directory(dir / "folder.json");
  writeText(dir / "deep.json", "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}");
  struct Case {
    const char* file;
    std::size_t limit;
    const char* reasonStart;
  };
  const Case cases[] = {
      {"missing.json", kMaxJsonBytes, "missing"},
      {"empty.json", kMaxJsonBytes, "invalid JSON"},
      {"broken.json", kMaxJsonBytes, "invalid JSON"},
      {"big.json", 40, "too large"},
      {"folder.json", kMaxJsonBytes, "not a file"},
      {"deep.json", kMaxJsonBytes, "nested too deeply"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(loadJsonFile(dir / c.file, &error, c.limit)) << c.file;
    EXPECT_EQ(error.rfind(c.reasonStart, 0), 0u) << c.file << ": " << error;
  }
  EXPECT_TRUE(loadJsonFile(dir / "big.json", nullptr, 52));  // exactly at the limit
}

TEST(JsonFile, NestingIsBoundedBeforeAnyDocumentIsBuilt) {
  auto nested = [](int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); };
  EXPECT_TRUE(parseJson(nested(core::kMaxJsonDepth)));
  std::string error;
  EXPECT_FALSE(parseJson(nested(core::kMaxJsonDepth + 1), &error));
  EXPECT_EQ(error, "nested too deeply");
  EXPECT_FALSE(parseJson("{\"x\":" + std::string(20000, '{'), &error)) << "unclosed and deep";
  EXPECT_EQ(error, "nested too deeply");
  // Brackets inside texts, escaped quotes included, are not nesting.
  const std::string text = "{\"t\": \"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}";
  const auto j = parseJson(text, &error);
  ASSERT_TRUE(j) << error;
  EXPECT_EQ((*j)["t"].get<std::string>().size(), 1001u);
  EXPECT_FALSE(parseJson("[1, 2", &error));
  EXPECT_EQ(error.rfind("invalid JSON", 0), 0u);
}

TEST(JsonFile, FailedSaveLeavesOldFileIntact) {
  ScratchDir dir;
  ASSERT_TRUE(saveJsonFile(dir / "r.json", json{{"db", {{"v", 1}}}}));
  const std::string before = readText(dir / "r.json");
  json big = json::array();
  for (int i = 0; i < 20000; ++i) big.push_back("entry number " + std::to_string(i));
  std::string error;
  {
    engine::testing::FileSizeLimit limit(8192);
    EXPECT_FALSE(saveJsonFile(dir / "r.json", big, &error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readText(dir / "r.json"), before);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"r.json"});
}

TEST(JsonFile, SaveIntoMissingFolderOrOverFolderFails) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "taken");
  std::string error;
  EXPECT_FALSE(saveJsonFile(dir / "no" / "r.json", json::object(), &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(saveJsonFile(dir / "taken", json::object(), &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"taken"});
}

TEST(JsonFile, InvalidUtf8IsReplacedInsteadOfFailing) {
  ScratchDir dir;
  ASSERT_TRUE(saveJsonFile(dir / "r.json", json{{"name", std::string("a\xff" "b")}}));
  const auto loaded = loadJsonFile(dir / "r.json");
  ASSERT_TRUE(loaded);
  EXPECT_EQ((*loaded)["name"], "a\xef\xbf\xbd" "b");
}

}  // namespace
}  // namespace engine::store
