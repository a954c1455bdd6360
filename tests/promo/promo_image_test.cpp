// SPDX-License-Identifier: MIT
// Downloaded promotion pictures: what passes the checks before anything is decoded.
#include <gtest/gtest.h>

#include <fstream>

#include "promo/promo_image.h"
#include "tests/promo/promo_fixture.h"
#include "tests/support/headless.h"

using namespace promo_test;

namespace {

void write(const std::filesystem::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }

/// A PNG header (signature and IHDR) claiming w x h pixels, with nothing after it.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

/// The smallest JPEG start: SOI, an APP0 segment, then a baseline frame header of w x h.
std::string jpegHeader(unsigned w, unsigned h) {
  std::string s = "\xff\xd8";
  s += std::string("\xff\xe0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
  s += std::string("\xff\xc0\x00\x11\x08", 5);
  s += static_cast<char>(h >> 8);
  s += static_cast<char>(h & 0xff);
  s += static_cast<char>(w >> 8);
  s += static_cast<char>(w & 0xff);
  s += std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
  return s;
}

}  // namespace

TEST(PromoImage, ReadsTheSizeFromPngAndJpegHeaders) {
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int w, h;
  };
  const Case cases[] = {
      {"png", pngHeader(601, 442), true, 601, 442},
      {"jpeg", jpegHeader(1024, 768), true, 1024, 768},
      {"png without IHDR", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dJUNK\0\0\0\0\0\0\0\0", 24), false, 0, 0},
      {"png with zero width", pngHeader(0, 10), false, 0, 0},
      {"cut after the signature", "\x89PNG\r\n\x1a\n", false, 0, 0},
      {"jpeg without a frame", std::string("\xff\xd8\xff\xd9", 4), false, 0, 0},
      {"html", "<html><body>503</body></html>", false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = dir.path / "x";
    write(f, c.bytes);
    int w = 0, h = 0;
    std::string why;
    EXPECT_EQ(promo::readImageSize(f, w, h, &why), c.ok) << why;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST(PromoImage, RefusesFilesThatAreTooBigOrPicturesThatAreTooLarge) {
  PromoFixture p;
  auto& factory = p.f.engine().display();
  const auto dir = p.f.tempDir();
  std::string why;

  EXPECT_NE(promo::loadPromoImage(factory, writePng(dir / "ok.png", 64, 32), &why), nullptr) << why;

  // A tiny file that claims a picture of 30000 x 30000 pixels is never decoded.
  write(dir / "bomb.png", pngHeader(30000, 30000));
  EXPECT_EQ(promo::loadPromoImage(factory, dir / "bomb.png", &why), nullptr);
  EXPECT_EQ(why, "the picture is too large to show");

  std::string big = readBytes(writePng(dir / "small.png", 8, 8));
  big.resize(promo::kMaxPromoImageBytes + 1, '\0');
  write(dir / "big.png", big);
  EXPECT_EQ(promo::loadPromoImage(factory, dir / "big.png", &why), nullptr);
  EXPECT_EQ(why, "larger than 10 MB");

  EXPECT_EQ(promo::loadPromoImage(factory, dir / "missing.png", &why), nullptr);
  EXPECT_EQ(why, "cannot be read");
}

TEST(PromoImage, ANewDownloadUnderTheSameNameIsReadAgain) {
  PromoFixture p;
  auto& factory = p.f.engine().display();
  const auto file = p.f.tempDir() / "banner.png";
  auto first = promo::loadPromoImage(factory, writePng(file, 40, 20), nullptr);
  ASSERT_NE(first, nullptr);
  auto second = promo::loadPromoImage(factory, writePng(file, 80, 10), nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->pixelWidth(), 80);
  EXPECT_EQ(second->pixelHeight(), 10);
}

TEST(PromoImage, TheLoaderDecodesOffTheEventThreadAndRefusesAtOnce) {
  PromoFixture p;
  auto& factory = p.f.engine().display();
  const auto dir = p.f.tempDir();
  promo::PromoImageLoader loader(p.f.engine().posts(), factory, /*inlineDecoding=*/false);
  std::string refused;
  write(dir / "bomb.png", pngHeader(30000, 30000));
  loader.load(dir / "bomb.png", [&](engine::render::ImageRef picture, const std::string& why) {
    EXPECT_EQ(picture, nullptr);
    refused = why;
  });
  EXPECT_EQ(refused, "the picture is too large to show") << "no decoding is started for it";
  engine::render::ImageRef shown;
  loader.load(writePng(dir / "ok.png", 64, 32), [&](engine::render::ImageRef picture, const std::string&) {
    shown = std::move(picture);
  });
  EXPECT_TRUE(loader.busy());
  while (loader.busy()) p.f.engine().posts().drain();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pixelWidth(), 64);
  EXPECT_EQ(factory.image((dir / "ok.png").string()), shown) << "the cache holds the decoded picture";
}
