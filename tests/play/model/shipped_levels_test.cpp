// SPDX-License-Identifier: MIT
// Every shipped picture is a valid layout, and the set as a whole keeps its promises.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "play/model/layout_rules.h"
#include "play/model/picture_measures.h"

namespace play::model {
namespace {

std::filesystem::path assetsRoot() {
  const char* env = std::getenv("APP_ASSETS");
  return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

struct Shipped {
  int pack;
  int level;
  LevelLayout layout;
};

std::vector<Shipped> loadAll() {
  std::vector<Shipped> all;
  for (int pack = 1; pack <= 3; ++pack) {
    for (int level = 1; level <= 12; ++level) {
      std::string error;
      auto layout = loadLayout(assetsRoot() / layoutRelPath(pack, level), &error);
      EXPECT_TRUE(layout) << error;
      if (layout) all.push_back({pack, level, std::move(*layout)});
    }
  }
  return all;
}

TEST(ShippedLevels, EveryLayoutIsValid) {
  const auto all = loadAll();
  ASSERT_EQ(all.size(), 36u);
  for (const Shipped& s : all) {
    const auto problems = validateLayout(s.layout);
    EXPECT_TRUE(problems.empty()) << "pack " << s.pack << " level " << s.level << " (" << s.layout.name
                                  << "): " << ::testing::PrintToString(problems);
  }
}

TEST(ShippedLevels, ExactlyFiveUseAnglesOffTheDiagonals) {
  int count = 0;
  for (const Shipped& s : loadAll()) count += usesOffDiagonalAngles(s.layout) ? 1 : 0;
  EXPECT_EQ(count, 5);
}

// Two pictures that cover nearly the same shape feel like the same level twice. Compared on
// their silhouettes, centred on their centres of area and allowed to mirror.
TEST(ShippedLevels, EveryPictureHasItsOwnSilhouette) {
  constexpr double kMaxOverlap = 0.60;
  const auto all = loadAll();
  ASSERT_EQ(all.size(), 36u);
  std::vector<NamedPicture> set;
  for (const Shipped& s : all) set.push_back({s.layout.name, placedPieces(s.layout)});
  const auto pairs = pairOverlaps(set);
  std::printf("most alike pictures (common area over combined area):\n");
  for (size_t i = 0; i < pairs.size() && i < 12; ++i) {
    std::printf("  %5.1f %%  %s / %s\n", pairs[i].overlap * 100, set[pairs[i].first].name.c_str(),
                set[pairs[i].second].name.c_str());
  }
  for (const PairOverlap& p : pairs) {
    EXPECT_LE(p.overlap, kMaxOverlap) << set[p.first].name << " and " << set[p.second].name << " overlap "
                                      << p.overlap * 100 << " %";
  }
}

TEST(ShippedLevels, FirstLevelHasTheWorkedTarget) {
  std::string error;
  const auto layout = loadLayout(assetsRoot() / layoutRelPath(1, 1), &error);
  ASSERT_TRUE(layout) << error;
  const Target& t = layout->targets[1];
  EXPECT_EQ(t.shape, Shape::TriangleSmall);
  EXPECT_EQ(t.rotation, 135);
  EXPECT_DOUBLE_EQ(t.x, 540.0);
  EXPECT_DOUBLE_EQ(t.y, 658.0);
  EXPECT_EQ(t.rotate, (std::vector<int>{135, -225}));
  EXPECT_EQ(t.position, 6);
}

TEST(ShippedLevels, NamesAreDistinctAndHintsShort) {
  std::set<std::string> names;
  for (const Shipped& s : loadAll()) {
    EXPECT_TRUE(names.insert(s.layout.name).second) << "duplicate name " << s.layout.name;
    EXPECT_LE(s.layout.spoken.size(), 24u) << s.layout.name << ": the hint is read aloud, keep it short";
  }
}

}  // namespace
}  // namespace play::model
