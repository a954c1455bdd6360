// SPDX-License-Identifier: MIT
// Header checks and decoding of downloaded promotion pictures (through the guarded loader).
#include "promo/promo_image.h"

#include <system_error>

#include "engine/display/factory.h"
#include "engine/render/outside_image.h"

namespace promo {

namespace {

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

bool readImageSize(const std::filesystem::path& file, int& width, int& height, std::string* why) {
  // The one header reader of the guarded loader: the same checks for every outside picture.
  const auto header = engine::render::readPictureHeader(file, why);
  if (!header) return false;
  width = header->width;
  height = header->height;
  return true;
}

engine::render::ImageRef loadPromoImage(engine::display::Factory& factory, const std::filesystem::path& file,
                                        std::string* why) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  if (ec) {
    fail(why, "cannot be read");
    return nullptr;
  }
  if (bytes > kMaxPromoImageBytes) {
    fail(why, "larger than 10 MB");
    return nullptr;
  }
  int w = 0, h = 0;
  if (!readImageSize(file, w, h, why)) return nullptr;
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxPromoImagePixels) {
    fail(why, "the picture is too large to show");
    return nullptr;
  }
  factory.images().invalidate(file.string());
  auto image = factory.image(file.string());
  if (!image || !image->ok()) {
    fail(why, "the picture does not decode");
    return nullptr;
  }
  return image;
}

}  // namespace promo
