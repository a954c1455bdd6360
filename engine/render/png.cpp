// SPDX-License-Identifier: MIT
#include "engine/render/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace engine::render {

// Moves RGBA pixels between memory and image files through SDL surfaces. Saving wraps the caller's
// pixels without copying and renames a finished temporary file into place; loading converts
// whatever was decoded to RGBA and copies it out.
bool savePng(const core::ImageData& image, const std::string& path, std::string* error) {
  if (image.empty()) {
    if (error) *error = "empty image";
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Sits beside the target, so the rename stays within one directory and a failed write leaves an
  // existing picture untouched.
  const std::string tmp = path + ".tmp";
  const bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
  SDL_FreeSurface(s);
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool loadPng(const std::string& path, core::ImageData& out, std::string* error) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  // Covers a failed read and a failed conversion alike; `out` has not been changed yet.
  if (!s) {
    if (error) *error = IMG_GetError();
    return false;
  }
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  // Copied row by row because the surface's pitch may be wider than its pixels, while `out` is
  // tightly packed.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace engine::render
