// SPDX-License-Identifier: MIT
// The image cache: one decode per file, trims that spare what is shown, reloads of files
// rewritten on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/image_cache.h"
#include "engine/render/png.h"
#include "tests/support/headless.h"

namespace {

namespace fs = std::filesystem;
using engine::render::ImageCache;
using engine::render::ImageRef;

struct CacheFixture {
  testing_support::TempDir dir;
  engine::core::Log log;
  ImageCache cache{log, dir.path};

  CacheFixture() {
    log.setStdout(false);
    log.setCapture(true);
  }
  /// A w x h picture of one colour; `w * h * 4` bytes once decoded.
  std::string picture(const std::string& name, int w, int h, std::uint8_t red = 200) {
    engine::core::ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
    const fs::path file = dir.path / name;
    EXPECT_TRUE(engine::render::savePng(img, file.string()));
    return name;
  }
};

constexpr size_t kSmall = 10 * 10 * 4;  // decoded bytes of one 10 x 10 picture

TEST(ImageCache, DecodesEachFileOnceWhileItIsUnchanged) {
  CacheFixture f;
  const auto a = f.picture("a.png", 10, 10);
  const ImageRef first = f.cache.get(a);
  const ImageRef again = f.cache.get(a);
  EXPECT_EQ(first, again);
  EXPECT_EQ(f.cache.decodeCount(), 1);
  EXPECT_EQ(first->pixelWidth(), 10);
}

TEST(ImageCache, TrimNeverDropsAPictureInUse) {
  CacheFixture f;
  const ImageRef shown = f.cache.get(f.picture("shown.png", 10, 10));
  f.cache.get(f.picture("spare.png", 10, 10));
  f.cache.trim(0);
  EXPECT_EQ(f.cache.size(), 1u) << "only the unused picture goes";
  const int decodes = f.cache.decodeCount();
  EXPECT_EQ(f.cache.get("shown.png"), shown) << "the one in use stays cached";
  EXPECT_EQ(f.cache.decodeCount(), decodes);
}

TEST(ImageCache, TrimDropsTheLeastRecentlyUsedFirstAndStopsAtTheBudget) {
  CacheFixture f;
  for (const char* name : {"old.png", "middle.png", "new.png"}) f.cache.get(f.picture(name, 10, 10));
  f.cache.get("old.png");  // used again: now the most recent
  // Budget for two unused pictures: only the least recently used one ("middle") goes.
  f.cache.trim(2 * kSmall);
  EXPECT_EQ(f.cache.size(), 2u);
  const int decodes = f.cache.decodeCount();
  f.cache.get("old.png");
  f.cache.get("new.png");
  EXPECT_EQ(f.cache.decodeCount(), decodes) << "old and new were kept";
  f.cache.get("middle.png");
  EXPECT_EQ(f.cache.decodeCount(), decodes + 1) << "middle was dropped and decodes again";
}

TEST(ImageCache, TrimWithinTheBudgetKeepsEverything) {
  CacheFixture f;
  for (const char* name : {"a.png", "b.png", "c.png"}) f.cache.get(f.picture(name, 10, 10));
  f.cache.trim(3 * kSmall);
  EXPECT_EQ(f.cache.size(), 3u);
  f.cache.trim(3 * kSmall - 1);
  EXPECT_EQ(f.cache.size(), 2u) << "one byte over the budget drops one picture";
}

TEST(ImageCache, AFileRewrittenWithAnotherSizeOrDateIsDecodedAgain) {
  CacheFixture f;
  const auto name = f.picture("photo.png", 10, 10);
  const ImageRef before = f.cache.get(name);
  // Another size on disk.
  f.picture("photo.png", 20, 12);
  const ImageRef resized = f.cache.get(name);
  EXPECT_NE(resized, before);
  EXPECT_EQ(resized->pixelWidth(), 20);
  // Same size on disk, another date.
  f.picture("photo.png", 20, 12, 10);
  fs::last_write_time(f.dir.path / name, fs::last_write_time(f.dir.path / name) + std::chrono::seconds(5));
  const int decodes = f.cache.decodeCount();
  EXPECT_NE(f.cache.get(name), resized);
  EXPECT_EQ(f.cache.decodeCount(), decodes + 1);
}

TEST(ImageCache, AMissingFileGivesAnEmptyImageAndLogsOnce) {
  CacheFixture f;
  EXPECT_FALSE(f.cache.get("nothing.png")->ok());
  EXPECT_FALSE(f.cache.get("nothing.png")->ok());
  int lines = 0;
  for (const auto& l : f.log.lines()) lines += l.find("nothing.png") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
