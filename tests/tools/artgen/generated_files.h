// SPDX-License-Identifier: MIT
// Reading the generated images back in the artgen tests.
#pragma once

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace artgen_test {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// The folder the generated assets/ folder is in (APP_ASSETS names assets/ itself).
inline std::filesystem::path resourcesRoot() {
  const char* assets = std::getenv("APP_ASSETS");
  return assets ? std::filesystem::path(assets).parent_path() : std::filesystem::path("assets").parent_path();
}

/// A PNG file as a cairo image; its status says whether it decoded.
inline Surface load(const std::filesystem::path& file) {
  return Surface(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

}  // namespace artgen_test
