// SPDX-License-Identifier: MIT
// Patterned pieces: every level folder holds the patterned twin of each of the seven
// pieces, thumbnails and outlines, at the plain picture's size, and the seven differ.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/tools/artgen/generated_files.h"

namespace {

namespace fs = std::filesystem;
using artgen_test::Surface;
using artgen_test::resourcesRoot;
using artgen_test::load;

bool loaded(const Surface& s) { return cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS; }

bool samePixels(const Surface& a, const Surface& b) {
  cairo_surface_t* x = a.get();
  cairo_surface_t* y = b.get();
  const int h = cairo_image_surface_get_height(x);
  if (cairo_image_surface_get_width(x) != cairo_image_surface_get_width(y) || h != cairo_image_surface_get_height(y))
    return false;
  const int stride = cairo_image_surface_get_stride(x);
  return stride == cairo_image_surface_get_stride(y) &&
         std::memcmp(cairo_image_surface_get_data(x), cairo_image_surface_get_data(y),
                     static_cast<size_t>(stride) * static_cast<size_t>(h)) == 0;
}

fs::path levelDir(int pack, int level) {
  return resourcesRoot() / ("assets/packs/pack" + std::to_string(pack) + "/images/game/level" +
                            std::to_string(level));
}

// Plain picture of piece k, thumbnail k and target k, and the patterned twin of each.
struct Twin {
  std::string plain, patterned;
};
Twin pieceTwin(int k) { return {"image_1" + std::to_string(k) + ".png", "pattern_image_1" + std::to_string(k) + ".png"}; }
Twin thumbTwin(int k) { return {"image_" + std::to_string(k) + ".png", "pattern_image_" + std::to_string(k) + ".png"}; }
Twin targetTwin(int k) {
  static const char* kPlain[7] = {"shape1.png", "shape1.png", "shape3.png", "shape2.png",
                                  "shape2.png", "shape4.png", "shape5.png"};
  return {kPlain[k - 1], "pattern_target" + std::to_string(k) + ".png"};
}

class PatternedLevel : public ::testing::TestWithParam<int> {};

TEST_P(PatternedLevel, HoldsAPatternedTwinOfEveryPieceThumbnailAndOutline) {
  const int pack = (GetParam() - 1) / 12 + 1, level = (GetParam() - 1) % 12 + 1;
  const fs::path dir = levelDir(pack, level);
  for (auto twin : {&pieceTwin, &thumbTwin, &targetTwin}) {
    for (int k = 1; k <= 7; ++k) {
      const Twin t = twin(k);
      SCOPED_TRACE(dir.filename().string() + "/" + t.patterned);
      for (const char* suffix : {".png", "@2x.png"}) {
        const std::string stem = t.patterned.substr(0, t.patterned.size() - 4);
        const std::string plainStem = t.plain.substr(0, t.plain.size() - 4);
        Surface patterned = load(dir / (stem + suffix));
        Surface plain = load(dir / (plainStem + suffix));
        ASSERT_TRUE(loaded(patterned)) << suffix;
        ASSERT_TRUE(loaded(plain)) << suffix;
        EXPECT_EQ(cairo_image_surface_get_width(patterned.get()), cairo_image_surface_get_width(plain.get()));
        EXPECT_EQ(cairo_image_surface_get_height(patterned.get()), cairo_image_surface_get_height(plain.get()));
        EXPECT_FALSE(samePixels(patterned, plain)) << "the pattern shows";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, PatternedLevel, ::testing::Range(1, 37));

TEST(PatternedPieces, PiecesOfOneShapeTellThemselvesApartOnlyByTheirPattern) {
  const fs::path dir = levelDir(1, 1);
  // Both small and both big triangles look alike in plain colour ...
  EXPECT_TRUE(samePixels(load(dir / "image_11.png"), load(dir / "image_12.png")));
  EXPECT_TRUE(samePixels(load(dir / "image_14.png"), load(dir / "image_15.png")));
  // ... and differ by pattern, on the piece, its thumbnail and its outline.
  for (auto twin : {&pieceTwin, &thumbTwin, &targetTwin}) {
    EXPECT_FALSE(samePixels(load(dir / twin(1).patterned), load(dir / twin(2).patterned))) << twin(1).patterned;
    EXPECT_FALSE(samePixels(load(dir / twin(4).patterned), load(dir / twin(5).patterned))) << twin(4).patterned;
  }
}

}  // namespace
