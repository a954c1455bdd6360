// SPDX-License-Identifier: MIT
// Fuzz entries for level files, pictures and scripts.
#include <span>
#include <sstream>
#include <string>

#include "engine/render/outside_image.h"
#include "engine/runtime/script.h"
#include "play/model/level_layout.h"
#include "tests/fuzz/targets.h"

namespace fuzz {

int level(const std::uint8_t* data, std::size_t size) {
  std::string why;
  (void)play::model::parseLayout(std::string(reinterpret_cast<const char*>(data), size), &why);
  return 0;
}

int image(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto header = engine::render::readPictureHeader(bytes);
  // Decoded whole (when small: a big one only costs time, which the loader's limits bound),
  // and scaled down both ways (within and cover), as photos and thumbnails are.
  engine::render::OutsideImageOptions options;
  if (header && static_cast<std::uint64_t>(header->width) * static_cast<std::uint64_t>(header->height) <= 1u << 20)
    (void)engine::render::decodeOutsideImage(bytes, options);
  options.width = 7;
  options.height = 5;
  const auto small = engine::render::decodeOutsideImage(bytes, options);
  if (small && (small->pixels.rgba.size() != static_cast<std::size_t>(small->pixels.width) * small->pixels.height * 4 ||
                small->pixels.width > small->sourceWidth || small->pixels.height > small->sourceHeight))
    __builtin_trap();
  options.cover = true;
  (void)engine::render::decodeOutsideImage(bytes, options);
  return 0;
}

int script(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string why;
  (void)engine::runtime::parseScript(in, &why);
  return 0;
}

}  // namespace fuzz
