// SPDX-License-Identifier: MIT
#include "engine/store/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "tests/engine/store/scratch_dir.h"

namespace engine::store {
namespace {

using engine::testing::readText;
using engine::testing::ScratchDir;
using engine::testing::writeText;

core::ImageData gradient(int w, int h) {
  core::ImageData img{w, h, {}};
  img.rgba.resize(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = &img.rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
      p[2] = 128;
      p[3] = static_cast<std::uint8_t>(x < w / 2 ? 255 : 100);
    }
  return img;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

/// Decodes a file back to RGBA32 for comparison.
std::unique_ptr<SDL_Surface, SurfaceFree> decode(const std::filesystem::path& p) {
  std::unique_ptr<SDL_Surface, SurfaceFree> raw(IMG_Load(p.c_str()));
  if (!raw) return nullptr;
  return std::unique_ptr<SDL_Surface, SurfaceFree>(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

const std::uint8_t* pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

TEST(ImageFile, PngKeepsEveryPixelAndAlpha) {
  ScratchDir dir;
  const auto img = gradient(64, 48);
  std::string error;
  ASSERT_TRUE(saveImage(dir / "a.png", img, ImageFormat::Png, 90, &error)) << error;
  const auto back = decode(dir / "a.png");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->w, 64);
  ASSERT_EQ(back->h, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(std::memcmp(pixel(back.get(), x, y), &img.rgba[static_cast<std::size_t>((y * 64 + x) * 4)], 4), 0)
          << x << "," << y;
}

TEST(ImageFile, FastPngKeepsEveryPixelAndAlpha) {
  ScratchDir dir;
  // Odd sizes, two-pixel rows and columns, every alpha from clear to opaque.
  for (const auto& [w, h] : {std::pair{64, 48}, std::pair{2, 7}, std::pair{13, 2}, std::pair{257, 3}}) {
    auto img = gradient(w, h);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = static_cast<std::uint8_t>(i * 7 / 4);
    std::string bytes, error;
    ASSERT_TRUE(encodePngFast(img, bytes, &error)) << error;
    writeText(dir / "fast.png", bytes);
    const auto back = decode(dir / "fast.png");
    ASSERT_TRUE(back) << w << "x" << h;
    ASSERT_EQ(back->w, w);
    ASSERT_EQ(back->h, h);
    for (int y = 0; y < h; ++y)
      ASSERT_EQ(std::memcmp(pixel(back.get(), 0, y), &img.rgba[static_cast<std::size_t>(y * w * 4)],
                            static_cast<std::size_t>(w) * 4),
                0)
          << w << "x" << h << " row " << y;
  }
  std::string bytes, error;
  EXPECT_FALSE(encodePngFast(core::ImageData{10, 10, std::vector<std::uint8_t>(399)}, bytes, &error));
  EXPECT_EQ(error, "bad image size");
}

TEST(ImageFile, JpegIsCloseAndQualityChangesSize) {
  ScratchDir dir;
  const auto img = gradient(128, 96);
  ASSERT_TRUE(saveImage(dir / "hi.jpg", img, ImageFormat::Jpeg, 95));
  ASSERT_TRUE(saveImage(dir / "lo.jpg", img, ImageFormat::Jpeg, 10));
  EXPECT_GT(std::filesystem::file_size(dir / "hi.jpg"), std::filesystem::file_size(dir / "lo.jpg"));
  const auto back = decode(dir / "hi.jpg");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->w, 128);
  const std::uint8_t* p = pixel(back.get(), 100, 20);
  const std::uint8_t* q = &img.rgba[static_cast<std::size_t>((20 * 128 + 100) * 4)];
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], q[c], 12) << c;
  EXPECT_EQ(p[3], 255);  // JPEG has no alpha
}

TEST(ImageFile, BadBuffersAreRefusedAndOldFileStays) {
  ScratchDir dir;
  writeText(dir / "a.png", "old");
  core::ImageData wrongSize{10, 10, std::vector<std::uint8_t>(10 * 10 * 4 - 1)};
  core::ImageData empty{0, 10, {}};
  for (const auto& img : {wrongSize, empty}) {
    std::string error;
    EXPECT_FALSE(saveImage(dir / "a.png", img, ImageFormat::Png, 90, &error));
    EXPECT_EQ(error, "bad image size");
  }
  EXPECT_EQ(readText(dir / "a.png"), "old");
}

TEST(ImageFile, FormatFollowsExtension) {
  EXPECT_EQ(imageFormatFor("x/shot.jpg"), ImageFormat::Jpeg);
  EXPECT_EQ(imageFormatFor("a.JPEG"), ImageFormat::Jpeg);
  EXPECT_EQ(imageFormatFor("a.png"), ImageFormat::Png);
  EXPECT_EQ(imageFormatFor("noext"), ImageFormat::Png);
}

}  // namespace
}  // namespace engine::store
