// SPDX-License-Identifier: MIT
// The guarded loader of outside pictures: header limits, scaling while decoding, refusals
// of odd files, and decoding off the event thread.
#include "engine/render/outside_image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/image_cache.h"
#include "engine/render/image_decode.h"
#include "engine/render/outside_image_loader.h"
#include "engine/store/image_file.h"
#include "tests/engine/store/scratch_dir.h"
#include "tests/support/picture_bytes.h"

namespace engine::render {
namespace {

using engine::testing::ScratchDir;
using testing_support::pngClaiming;
using testing_support::writeBytes;

/// Left half red, right half half-transparent blue.
core::ImageData halves(int w, int h) {
  core::ImageData img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      if (x < w / 2) p[0] = 255, p[3] = 255;
      else p[2] = 255, p[3] = 128;
    }
  return img;
}

std::filesystem::path savePicture(const std::filesystem::path& file, const core::ImageData& img) {
  std::string error;
  EXPECT_TRUE(store::saveImage(file, img, store::imageFormatFor(file), 95, &error)) << error;
  return file;
}

const std::uint8_t* pixel(const core::ImageData& img, int x, int y) {
  return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

TEST(OutsideImage, HeadersGiveTheSizeOrTheReason) {
  ScratchDir dir;
  const auto png = savePicture(dir / "a.png", halves(40, 20));
  const auto jpg = savePicture(dir / "a.jpg", halves(33, 17));
  auto h = readPictureHeader(png);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->format, PictureFormat::Png);
  EXPECT_EQ(h->width, 40);
  EXPECT_EQ(h->height, 20);
  h = readPictureHeader(jpg);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->format, PictureFormat::Jpeg);
  EXPECT_EQ(h->width, 33);
  EXPECT_EQ(h->height, 17);
  const std::pair<std::string, const char*> bad[] = {
      {"", "not a PNG or JPEG picture"},
      {"GIF89a....", "not a PNG or JPEG picture"},
      {pngClaiming(10, 10).substr(0, 20), "damaged PNG header"},
      {pngClaiming(0, 10), "damaged PNG header"},
      {pngClaiming(0x80000000u, 10), "damaged PNG header"},
      {std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), "damaged JPEG header"},
      {std::string("\xFF\xD8\xFF\xDA\x00\x04", 6), "damaged JPEG header"},
  };
  for (const auto& [bytes, reason] : bad) {
    std::string why;
    EXPECT_FALSE(readPictureHeader(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &why));
    EXPECT_EQ(why, reason);
  }
}

TEST(OutsideImage, HugeClaimsAreRefusedBeforeAnyDecoding) {
  ScratchDir dir;
  struct Case {
    std::uint32_t w, h;
  };
  for (const Case c : {Case{30000, 30000}, Case{20000, 20000}, Case{8193, 10}, Case{10, 8193}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto file = writeBytes(dir / "huge.png", pngClaiming(c.w, c.h));
    EXPECT_LT(std::filesystem::file_size(file), 200u);
    std::string why;
    EXPECT_FALSE(loadOutsideImage(file, {}, &why));
    EXPECT_EQ(why, "the picture is larger than 8192 pixels on a side");
    // The image cache takes every file outside its resources through the same door.
    core::Log log;
    log.setStdout(false);
    ImageCache cache(log, dir / "resources");
    EXPECT_FALSE(cache.get(file.string())->ok());
  }
  // At the limit the claim is believed, and the missing data is what fails.
  std::string why;
  EXPECT_FALSE(loadOutsideImage(writeBytes(dir / "edge.png", pngClaiming(8192, 1)), {}, &why));
  EXPECT_EQ(why.rfind("damaged PNG", 0), 0u) << why;
}

TEST(OutsideImage, OddFilesAreRefusedWithoutBlocking) {
  ScratchDir dir;
  const auto png = savePicture(dir / "a.png", halves(8, 8));
  std::filesystem::create_symlink(png, dir / "link.png");
  ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.png");
  writeBytes(dir / "big.png", pngClaiming(8, 8) + std::string(kMaxOutsideImageBytes, '\0'));
  std::string why;
  EXPECT_TRUE(loadOutsideImage(dir / "link.png", {}, &why)) << "links are followed unless refused";
  OutsideImageOptions noLinks;
  noLinks.followLinks = false;
  EXPECT_FALSE(loadOutsideImage(dir / "link.png", noLinks, &why));
  EXPECT_EQ(why.rfind("symbolic link", 0), 0u) << why;
  for (const char* name : {"fifo.png", "folder.png"}) {
    EXPECT_FALSE(loadOutsideImage(dir / name, {}, &why)) << name;
    EXPECT_EQ(why.rfind("not a file", 0), 0u) << why;
    EXPECT_FALSE(readPictureHeader(dir / name, &why)) << name;
  }
  EXPECT_FALSE(loadOutsideImage(dir / "big.png", {}, &why));
  EXPECT_EQ(why, "larger than 64 MB");
}

TEST(OutsideImage, PicturesDecodeAndScaleDownWhileDecoding) {
  ScratchDir dir;
  for (const char* name : {"p.png", "p.jpg"}) {
    SCOPED_TRACE(name);
    const auto file = savePicture(dir / name, halves(1200, 600));
    const bool jpeg = std::string(name) == "p.jpg";
    std::string why;
    auto whole = loadOutsideImage(file, {}, &why);
    ASSERT_TRUE(whole) << why;
    EXPECT_EQ(whole->pixels.width, 1200);
    EXPECT_EQ(whole->pixels.height, 600);
    OutsideImageOptions within;
    within.width = 100;
    within.height = 100;
    auto small = loadOutsideImage(file, within, &why);
    ASSERT_TRUE(small) << why;
    EXPECT_EQ(small->pixels.width, 100);
    EXPECT_EQ(small->pixels.height, 50);
    EXPECT_EQ(small->sourceWidth, 1200);
    EXPECT_EQ(small->sourceHeight, 600);
    const std::uint8_t* left = pixel(small->pixels, 10, 25);
    const std::uint8_t* right = pixel(small->pixels, 90, 25);
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_GT(right[2], 240) << "transparency does not darken the colour";
    EXPECT_NEAR(right[3], jpeg ? 255 : 128, 2);
    OutsideImageOptions cover = within;
    cover.cover = true;
    auto covering = loadOutsideImage(file, cover, &why);
    ASSERT_TRUE(covering) << why;
    EXPECT_EQ(covering->pixels.width, 200);
    EXPECT_EQ(covering->pixels.height, 100);
  }
}

TEST(OutsideImage, EveryKindOfPngAndJpegDecodes) {
  // The fuzzing seeds: palette with transparency, 1- and 16-bit grey, grey with alpha,
  // interlaced, baseline, progressive and grey JPEG.
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(SEED_PICTURES)) {
    SCOPED_TRACE(e.path().filename().string());
    std::string why;
    const auto header = readPictureHeader(e.path(), &why);
    ASSERT_TRUE(header) << why;
    const auto img = loadOutsideImage(e.path(), {}, &why);
    ASSERT_TRUE(img) << why;
    EXPECT_EQ(img->pixels.width, header->width);
    EXPECT_EQ(img->pixels.height, header->height);
    OutsideImageOptions tiny;
    tiny.width = tiny.height = 2;
    const auto small = loadOutsideImage(e.path(), tiny, &why);
    ASSERT_TRUE(small) << why;
    EXPECT_LE(std::max(small->pixels.width, small->pixels.height), 2);
    ++count;
  }
  EXPECT_GE(count, 9);
}

TEST(OutsideImage, TheDecodedPictureNeverPassesTheByteLimit) {
  int w = 0, h = 0;
  detail::scaledSize(8192, 8192, {}, w, h);
  EXPECT_LE(static_cast<std::uint64_t>(w) * h * 4, kMaxOutsideImageBytes);
  EXPECT_GT(w, 4000);
  detail::scaledSize(8192, 10, {}, w, h);
  EXPECT_EQ(w, 8192) << "small pictures keep their size";
  OutsideImageOptions o;
  o.width = 50000;
  o.height = 50000;
  detail::scaledSize(300, 200, o, w, h);
  EXPECT_EQ(w, 300) << "never scaled up";
}

TEST(OutsideImage, AJpegCutShortIsRefusedNotPaddedWithGrey) {
  ScratchDir dir;
  const auto file = savePicture(dir / "p.jpg", halves(300, 200));
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  bytes.resize(bytes.size() * 2 / 3);
  std::string why;
  EXPECT_FALSE(decodeOutsideImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), {}, &why));
  EXPECT_EQ(why.rfind("damaged JPEG", 0), 0u) << why;
}

TEST(OutsideImage, ACancelledDecodeStops) {
  ScratchDir dir;
  const auto file = savePicture(dir / "p.png", halves(64, 64));
  std::atomic<bool> stop{true};
  OutsideImageOptions o;
  o.cancel = &stop;
  std::string why;
  EXPECT_FALSE(loadOutsideImage(file, o, &why));
  EXPECT_EQ(why, "cancelled");
}

TEST(OutsideImageLoader, DecodesOnItsOwnThreadAndAnswersAtTheNextDrain) {
  ScratchDir dir;
  const auto good = savePicture(dir / "p.png", halves(64, 32));
  const auto huge = writeBytes(dir / "huge.png", pngClaiming(30000, 30000));
  core::PostQueue posts;
  std::vector<OutsideImageLoader::Result> results;
  {
    OutsideImageLoader loader(posts);
    loader.load(good, {}, [&](OutsideImageLoader::Result r) { results.push_back(std::move(r)); });
    loader.load(huge, {}, [&](OutsideImageLoader::Result r) { results.push_back(std::move(r)); });
    const auto dropped = loader.load(good, {}, [&](OutsideImageLoader::Result r) { results.push_back(std::move(r)); });
    loader.cancel(dropped);
    EXPECT_TRUE(results.empty()) << "never inside load()";
    while (loader.pending() > 0) {
      posts.drain();
      std::this_thread::yield();
    }
    // Destroyed with work in flight: nothing is delivered afterwards.
    loader.load(good, {}, [&](OutsideImageLoader::Result r) { results.push_back(std::move(r)); });
  }
  posts.drain();
  ASSERT_EQ(results.size(), 2u);
  ASSERT_TRUE(results[0].image);
  EXPECT_EQ(results[0].image->pixels.width, 64);
  EXPECT_NE(results[0].decodedOn, std::this_thread::get_id());
  EXPECT_FALSE(results[1].image);
  EXPECT_EQ(results[1].why, "the picture is larger than 8192 pixels on a side");
}

TEST(OutsideImageLoader, InlineModeStillAnswersOnlyAtADrain) {
  ScratchDir dir;
  const auto good = savePicture(dir / "p.png", halves(8, 8));
  core::PostQueue posts;
  OutsideImageLoader loader(posts, OutsideImageLoader::Mode::Inline);
  int done = 0;
  loader.load(good, {}, [&](OutsideImageLoader::Result r) { done += r.image ? 1 : 100; });
  EXPECT_EQ(done, 0);
  posts.drain();
  EXPECT_EQ(done, 1);
}

TEST(OutsideImage, AdoptedPicturesKeepTheirSizeInPoints) {
  ScratchDir dir;
  const auto file = savePicture(dir / "p.png", halves(400, 200));
  OutsideImageOptions o;
  o.width = 100;
  o.height = 100;
  auto img = loadOutsideImage(file, o);
  ASSERT_TRUE(img);
  core::Log log;
  log.setStdout(false);
  ImageCache cache(log, dir / "resources");
  auto entry = cache.adopt(file.string(), std::move(*img), o);
  EXPECT_EQ(entry->pixelWidth(), 100);
  EXPECT_DOUBLE_EQ(entry->pointWidth(), 400);
  EXPECT_EQ(cache.get(file.string()), entry) << "found again while the file is unchanged";
  ASSERT_TRUE(entry->raster()) << "a CPU copy is decoded again through the same door";
  EXPECT_EQ(entry->raster()->width(), 100);
}

}  // namespace
}  // namespace engine::render
