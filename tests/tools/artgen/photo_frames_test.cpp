// SPDX-License-Identifier: MIT
// The large and medium frames fit the photo they go around, in both shapes: the photo's
// edge lies under the frame (no gap) and the photo itself shows through the window.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/tools/artgen/generated_files.h"

namespace {

namespace fs = std::filesystem;
using artgen_test::Surface;
using artgen_test::resourcesRoot;

std::uint8_t alphaAt(cairo_surface_t* s, double x, double y) {
  const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
  const unsigned char* row = cairo_image_surface_get_data(s) + py * cairo_image_surface_get_stride(s);
  return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[px] >> 24);
}

struct Size {
  const char* folder;
  double w, h;            // the frame's file, points
  double photoW, photoH;  // the photo it goes around, points (same widening as the frame)
};

}  // namespace

TEST(PhotoFrames, EveryFrameHoldsItsPhotoInBothShapes) {
  const double wide = 1366.0 / 1024;
  const Size sizes[] = {
      {"large", 907, 728, 630, 474},
      {"large/wide", std::round(907 * wide), 728, 630 * wide, 474},
      {"medium", 227, 182, 160, 120},
      {"medium/wide", std::round(227 * wide), 182, 160 * wide, 120},
  };
  for (const Size& z : sizes) {
    for (int n = 1; n <= 20; ++n) {
      const fs::path file = resourcesRoot() / "assets/shared/frame" / z.folder / (std::to_string(n) + ".png");
      Surface s(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
      ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << file;
      ASSERT_EQ(cairo_image_surface_get_width(s.get()), z.w) << file;
      const double left = (z.w - z.photoW) / 2, top = (z.h - z.photoH) / 2;
      const double edge = z.h / 150;  // a few points at the large size, one at the medium
      const double cx = z.w / 2, cy = z.h / 2;
      // The photo's rim lies under the frame on all four sides.
      for (const auto& [x, y] : {std::pair{left + edge, cy}, std::pair{z.w - left - edge, cy}, std::pair{cx, top + edge},
                                 std::pair{cx, z.h - top - edge}})
        EXPECT_EQ(alphaAt(s.get(), x, y), 255) << file << " at " << x << "," << y;
      // ...and the frame leaves most of the photo to be seen.
      const double in = z.h / 12;
      for (const auto& [x, y] : {std::pair{cx, cy}, std::pair{left + in, cy}, std::pair{z.w - left - in, cy},
                                 std::pair{cx, top + in}, std::pair{cx, z.h - top - in}})
        EXPECT_EQ(alphaAt(s.get(), x, y), 0) << file << " at " << x << "," << y;
    }
  }
}
