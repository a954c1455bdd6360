// SPDX-License-Identifier: MIT
#include "engine/render/pixel_image.h"

#include <SDL.h>

#include <algorithm>

namespace engine::render {

ImageRef imageFromPixels(const core::ImageData& pixels, double density, std::string name) {
  SDL_Surface* s = nullptr;
  if (!pixels.empty()) {
    s = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (s) {
      for (int y = 0; y < pixels.height; ++y)
        std::copy_n(pixels.rgba.begin() + static_cast<ptrdiff_t>(y) * pixels.width * 4, pixels.width * 4,
                    static_cast<std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    }
  }
  auto entry = std::make_shared<ImageEntry>(std::move(name), s, density);
  // Made now, while the pixels are here: the GPU upload frees them, and a file to decode
  // them again from does not exist.
  if (s) (void)entry->raster();
  return entry;
}

}  // namespace engine::render
