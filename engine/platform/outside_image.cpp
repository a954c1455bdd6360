// SPDX-License-Identifier: MIT
#include "engine/platform/outside_image.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/outside_image.h"

namespace engine::platform {

std::optional<core::ImageData> loadOutsideImage(const std::filesystem::path& file, int fitSide, core::Log& log) {
  render::OutsideImageOptions options;
  options.width = fitSide;
  options.height = fitSide;
  std::string why;
  auto image = render::loadOutsideImage(file, options, &why);
  if (!image) {
    log.line("platform: picture refused (" + why + "): " + file.filename().string());
    return std::nullopt;
  }
  return std::move(image->pixels);
}

}  // namespace engine::platform
