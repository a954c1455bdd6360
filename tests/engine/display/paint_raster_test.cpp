// SPDX-License-Identifier: MIT
// The free-hand painting surface: tight first allocation, growth, clamping to the output,
// the changed-pixel rectangle, merging, and the straight-alpha picture.
#include <gtest/gtest.h>

#include "engine/render/paint_raster.h"

using engine::render::PaintRaster;
using engine::render::PixelRect;

namespace {

const std::uint8_t* pixel(const engine::core::ImageData& img, int x, int y) {
  return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

}  // namespace

TEST(PaintRaster, ADotTakesOnlyItsOwnPixelsAndAStrokeGrowsWithinTheOutput) {
  PaintRaster p(2, 10, 0, 400, 200);  // canvas point x lands on pixel 10 + 2x
  p.dot({50, 50}, 10, {1, 0, 0, 1});
  bool realloc = false;
  const PixelRect first = p.placement();
  EXPECT_LE(first.w, 30);
  EXPECT_LE(first.h, 30);
  EXPECT_FALSE(p.takeDirty(&realloc).empty());
  EXPECT_TRUE(realloc);
  p.segment({50, 50}, {300, 50}, 10, {1, 0, 0, 1});  // runs past the right edge
  const PixelRect grown = p.placement();
  EXPECT_EQ(grown.x + grown.w, 400) << "clamped to the output";
  EXPECT_GE(grown.y, 0);
  p.takeDirty(&realloc);
  p.segment({60, 52}, {70, 52}, 4, {1, 0, 0, 1});
  const PixelRect d = p.takeDirty(&realloc);
  EXPECT_FALSE(realloc) << "inside the raster: no reallocation";
  EXPECT_LT(d.w, 40) << "only the new segment's pixels are dirty";
  const auto img = p.toImage();
  ASSERT_EQ(img.width, 400);
  const auto* mid = pixel(img, 10 + 2 * 120, 100);
  EXPECT_EQ(mid[0], 255);
  EXPECT_EQ(mid[1], 0);
  EXPECT_EQ(mid[3], 255);
  EXPECT_EQ(pixel(img, 5, 5)[3], 0) << "transparent where nothing was painted";
}

TEST(PaintRaster, MergingGivesTheSamePictureAsPaintingInOrder) {
  PaintRaster a(1, 0, 0, 300, 200), b(1, 0, 0, 300, 200), both(1, 0, 0, 300, 200), merged(1, 0, 0, 300, 200);
  a.segment({20, 20}, {200, 120}, 12, {0, 0, 1, 1});
  b.segment({200, 20}, {20, 150}, 8, {1, 1, 0, 1});
  both.segment({20, 20}, {200, 120}, 12, {0, 0, 1, 1});
  both.segment({200, 20}, {20, 150}, 8, {1, 1, 0, 1});
  merged.paintOver(a);
  merged.paintOver(b);
  const auto x = both.toImage(), y = merged.toImage();
  int worst = 0;
  for (size_t i = 0; i < x.rgba.size(); ++i) worst = std::max(worst, std::abs(x.rgba[i] - y.rgba[i]));
  EXPECT_LE(worst, 2) << "antialiased edges round alike within a step";
}
