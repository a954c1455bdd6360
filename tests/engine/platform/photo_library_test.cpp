// SPDX-License-Identifier: MIT
// Pictures from outside: header sizes, refusals before decoding, the library listing and
// the worker that makes cached thumbnails.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/outside_image.h"
#include "engine/platform/photo_library.h"
#include "engine/platform/photo_loader.h"
#include "engine/render/outside_image.h"
#include "engine/store/image_file.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::platform;

struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("orvel_photos_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() { fs::create_directories(dir); }
  ~Scratch() { fs::remove_all(dir); }
  fs::path picture(const std::string& name, int w, int h) const {
    engine::core::ImageData img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4, 200)};
    const fs::path p = dir / name;
    engine::store::saveImage(p, img, engine::store::imageFormatFor(p));
    return p;
  }
  fs::path bytes(const std::string& name, const std::string& content) const {
    std::ofstream(dir / name, std::ios::binary) << content;
    return dir / name;
  }
};

/// The size a picture's header states, or nothing for a file that is not a picture.
std::optional<std::pair<int, int>> headerSize(const fs::path& file) {
  const auto h = engine::render::readPictureHeader(file);
  if (!h) return std::nullopt;
  return std::make_pair(h->width, h->height);
}

/// A PNG signature and header that claim a size, with nothing decodable after them.
std::string pngHeader(int w, int h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (int v : {w, h})
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 0xff);
  return s + std::string(20, '\0');
}

TEST(OutsideImage, ReadsSizesFromHeadersAndScalesDown) {
  Scratch s;
  EXPECT_EQ(headerSize(s.picture("a.png", 300, 200)), std::make_pair(300, 200));
  EXPECT_EQ(headerSize(s.picture("b.jpg", 640, 480)), std::make_pair(640, 480));
  EXPECT_FALSE(headerSize(s.bytes("c.png", "not a picture at all")));
  engine::core::Log log;
  auto img = loadOutsideImage(s.dir / "b.jpg", 320, log);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 320);
  EXPECT_EQ(img->height, 240);
  auto same = loadOutsideImage(s.dir / "a.png", 1000, log);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->width, 300) << "never scaled up";
}

TEST(OutsideImage, RefusesOversizedAndBrokenFilesWithOneLogLine) {
  Scratch s;
  engine::core::Log log;
  log.setStdout(false);
  log.setCapture(true);
  // Heavier than the file limit, sparse on disk: refused by its size, never read.
  const fs::path heavy = s.bytes("heavy.png", pngHeader(64, 64));
  fs::resize_file(heavy, engine::render::kMaxOutsideImageBytes + 1);
  struct Case {
    fs::path file;
    std::string line;
  };
  const Case cases[] = {
      {s.bytes("huge.png", pngHeader(9000, 100)),
       "platform: picture refused (the picture is larger than 8192 pixels on a side): huge.png"},
      {s.bytes("tall.png", pngHeader(100, 8193)),
       "platform: picture refused (the picture is larger than 8192 pixels on a side): tall.png"},
      {heavy, "platform: picture refused (larger than 64 MB): heavy.png"},
      {s.bytes("notes.jpg", "hello"), "platform: picture refused (not a PNG or JPEG picture): notes.jpg"},
      {s.bytes("cut.png", pngHeader(64, 64)), "platform: picture refused (damaged PNG: IHDR: CRC error): cut.png"},
  };
  for (const Case& c : cases) {
    log.clearCaptured();
    EXPECT_FALSE(loadOutsideImage(c.file, 512, log)) << c.file;
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
}

TEST(PhotoLibrary, ListsPicturesNewestFirstAcrossFolders) {
  Scratch s;
  fs::create_directories(s.dir / "album");
  const auto old = s.picture("old.png", 8, 8);
  const auto mid = s.picture("album/mid.jpg", 8, 8);
  const auto fresh = s.picture("fresh.JPEG", 8, 8);
  s.bytes("readme.txt", "x");
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(old, now - std::chrono::hours(3));
  fs::last_write_time(mid, now - std::chrono::hours(2));
  fs::last_write_time(fresh, now - std::chrono::hours(1));
  DesktopPhotoLibrary lib({s.dir, s.dir / "album", s.dir / "missing", s.dir});
  ASSERT_TRUE(lib.isAvailable());
  const auto list = lib.photos();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].file.filename(), "fresh.JPEG");
  EXPECT_EQ(list[1].file.filename(), "mid.jpg");
  EXPECT_EQ(list[2].file.filename(), "old.png");
  EXPECT_FALSE(DesktopPhotoLibrary({s.dir / "missing"}).isAvailable());
}

TEST(PhotoLoader, MakesThumbnailsOffTheEventThreadAndCachesThem) {
  Scratch s;
  engine::core::Log log;
  log.setStdout(false);
  engine::core::PostQueue posts;
  PhotoLoader loader(posts, log, s.dir / "cache");
  const LibraryPhoto good{s.picture("good.jpg", 800, 600), {}, 1};
  const LibraryPhoto bad{s.bytes("bad.png", "nope"), {}, 1};
  engine::core::Lifetime owner;
  std::vector<fs::path> got;
  auto wait = [&](size_t n) {
    for (int i = 0; i < 500 && got.size() < n; ++i) {
      posts.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  fs::path goodFile, badFile = "unset";
  loader.thumbnail(good, 200, [&](const fs::path& f) { goodFile = f, got.push_back(f); }, owner.guard());
  loader.thumbnail(bad, 200, [&](const fs::path& f) { badFile = f, got.push_back(f); }, owner.guard());
  wait(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(badFile.empty()) << "not a picture: no thumbnail";
  ASSERT_FALSE(goodFile.empty());
  EXPECT_EQ(headerSize(goodFile), std::make_pair(200, 150));
  EXPECT_EQ(loader.decodes(), 2);
  loader.thumbnail(good, 200, [&](const fs::path& f) { got.push_back(f); }, owner.guard());
  EXPECT_EQ(got.size(), 3u) << "a cached thumbnail comes at once";
  EXPECT_EQ(got[2], goodFile);
  EXPECT_EQ(loader.decodes(), 2);
}

}  // namespace
