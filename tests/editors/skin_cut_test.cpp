// SPDX-License-Identifier: MIT
// The seven skins cut from a painting put back together give the painting again.
#include "editors/skin_cut.h"

#include <gtest/gtest.h>

#include <cmath>

#include "play/model/geometry.h"
#include "play/model/tangram_square.h"

namespace {

using engine::core::ImageData;
using engine::core::Vec2;

ImageData pattern(int n) {
  ImageData img{n, n, std::vector<std::uint8_t>(static_cast<size_t>(n) * n * 4)};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / n);
      p[1] = static_cast<std::uint8_t>(y * 255 / n);
      p[2] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.03));
      p[3] = 255;
    }
  return img;
}

/// Premultiplied bilinear sample of skin pixels at (u, v); zero outside.
void sampleInto(const ImageData& img, double u, double v, double acc[4]) {
  const double fx = u - 0.5, fy = v - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      const double w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      const std::uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
      const double a = p[3] / 255.0 * w;
      for (int k = 0; k < 3; ++k) acc[k] += p[k] * a;
      acc[3] += a;
    }
}

double distanceToCuts(Vec2 q) {
  double d = 1e9;
  for (int i = 0; i < 7; ++i) {
    const auto poly = play::model::squarePiecePolygon(i);
    for (size_t k = 0; k < poly.size(); ++k)
      d = std::min(d, play::model::pointSegmentDistance({q.x, q.y}, poly[k], poly[(k + 1) % poly.size()]));
  }
  return d;
}

TEST(SkinCut, SkinsPutBackCoverThePaintingOnceWithoutGaps) {
  const int n = 362;  // one pixel per point keeps the test quick; the rule holds at any size
  const ImageData painting = pattern(n);
  const auto skins = editors::cutSkins(painting);
  std::array<engine::core::Affine, 7> back;
  for (int i = 0; i < 7; ++i) {
    ASSERT_FALSE(skins[static_cast<size_t>(i)].empty());
    back[static_cast<size_t>(i)] = editors::skinToPainting(i, n).inverse();
  }
  const double unit = play::model::kSquareSide / n, h = play::model::kSquareSide / 2;
  int far = 0, farBad = 0, nearBad = 0;
  double worstNear = 1;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      double acc[4] = {0, 0, 0, 0};
      for (int i = 0; i < 7; ++i) {
        const Vec2 s = back[static_cast<size_t>(i)].apply(Vec2{x + 0.5, y + 0.5});
        sampleInto(skins[static_cast<size_t>(i)], s.x, s.y, acc);
      }
      const Vec2 q{(x + 0.5) * unit - h, (y + 0.5) * unit - h};
      const bool border = std::abs(q.x) > h - 2 * unit || std::abs(q.y) > h - 2 * unit;
      if (border) continue;  // the painting's own edge is resampled too
      const double d = distanceToCuts(q) / unit;
      const std::uint8_t* p = &painting.rgba[(static_cast<size_t>(y) * n + x) * 4];
      if (d > 2.5) {
        ++far;
        bool ok = std::abs(acc[3] - 1) < 0.01;
        for (int k = 0; k < 3 && ok; ++k) ok = std::abs(acc[k] / acc[3] - p[k]) < 4;
        if (!ok) ++farBad;
      } else {
        worstNear = std::min(worstNear, 1 - std::abs(acc[3] - 1));
        if (acc[3] < 0.75 || acc[3] > 1.25) ++nearBad;  // a gap or a doubled pixel
      }
    }
  }
  EXPECT_GT(far, n * n / 2);
  EXPECT_EQ(farBad, 0);
  EXPECT_EQ(nearBad, 0) << "worst coverage along a cut " << worstNear;
}

TEST(SkinCut, EachSkinHasItsPieceSizeAndTransparentCorners) {
  const auto skins = editors::cutSkins(pattern(724));
  const double s = editors::skinDensity(724);
  for (int i = 0; i < 7; ++i) {
    const auto& img = skins[static_cast<size_t>(i)];
    const Vec2 size = editors::kSkinSizes[static_cast<size_t>(i)];
    EXPECT_NEAR(img.width, size.x * s, 1) << "skin " << i + 1;
    EXPECT_NEAR(img.height, size.y * s, 1) << "skin " << i + 1;
    // The piece's centre is painted; the top-left corner lies outside every shape but the
    // square's.
    const auto at = [&](int x, int y) { return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3]; };
    EXPECT_EQ(at(img.width / 2, img.height * 2 / 3), 255) << "skin " << i + 1;
    if (i != 2) {
      EXPECT_EQ(at(2, 2), 0) << "skin " << i + 1;
    }
  }
}

TEST(SkinCut, EmptyPaintingGivesEmptySkins) {
  for (const auto& s : editors::cutSkins(ImageData{})) EXPECT_TRUE(s.empty());
}

}  // namespace
