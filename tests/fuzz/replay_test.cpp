// SPDX-License-Identifier: MIT
// Every seed and every input that once crashed a fuzz target, fed to it again under the
// sanitizers of the normal build: a crash found once stays mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const char* target) {
  std::vector<fs::path> files;
  for (const char* kind : {"corpus", "crashes"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(FUZZ_DIR) / kind / target, ec))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, EveryKeptInputRunsCleanly) {
  const auto files = inputsOf(GetParam().name);
  EXPECT_FALSE(files.empty()) << "each target has a seed corpus";
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(GetParam().run(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
