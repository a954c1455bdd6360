// SPDX-License-Identifier: MIT
#include "engine/platform/outside_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace engine::platform {

namespace fs = std::filesystem;

namespace {

std::optional<std::pair<int, int>> pngSize(std::ifstream& in) {
  std::array<unsigned char, 24> h{};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSig, kSig + 8, h.begin()) || std::string(h.begin() + 12, h.begin() + 16) != "IHDR")
    return std::nullopt;
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return std::make_pair(be(16), be(20));
}

std::optional<std::pair<int, int>> jpegSize(std::ifstream& in) {
  in.seekg(0);
  unsigned char b[2];
  if (!in.read(reinterpret_cast<char*>(b), 2) || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  // Walk the markers up to the first start-of-frame; at most a few hundred of them.
  for (int guard = 0; guard < 4096; ++guard) {
    int c = in.get();
    while (c == 0xFF) c = in.get();
    if (c == EOF) return std::nullopt;
    const int marker = c;
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
    const int n = (len[0] << 8) | len[1];
    if (n < 2) return std::nullopt;
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      unsigned char f[5];
      if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
      return std::make_pair((f[3] << 8) | f[4], (f[1] << 8) | f[2]);
    }
    in.seekg(n - 2, std::ios::cur);
    if (!in) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> imageHeaderSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  if (auto s = pngSize(in)) return s;
  in.clear();
  return jpegSize(in);
}

core::ImageData fitImage(const core::ImageData& image, int fitSide) {
  const int longer = std::max(image.width, image.height);
  if (image.empty() || fitSide <= 0 || longer <= fitSide) return image;
  const double k = static_cast<double>(fitSide) / longer;
  core::ImageData out;
  out.width = std::max(1, static_cast<int>(std::lround(image.width * k)));
  out.height = std::max(1, static_cast<int>(std::lround(image.height * k)));
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  // Box filter: each output pixel averages the source pixels it covers (premultiplied).
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * image.height / out.height, y1 = std::max(y0 + 1, (y + 1) * image.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * image.width / out.width, x1 = std::max(x0 + 1, (x + 1) * image.width / out.width);
      double acc[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
          const double a = p[3];
          acc[0] += p[0] * a;
          acc[1] += p[1] * a;
          acc[2] += p[2] * a;
          acc[3] += a;
        }
      std::uint8_t* o = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      const double n = static_cast<double>(x1 - x0) * (y1 - y0);
      for (int c = 0; c < 3; ++c) o[c] = acc[3] > 0 ? static_cast<std::uint8_t>(acc[c] / acc[3] + 0.5) : 0;
      o[3] = static_cast<std::uint8_t>(acc[3] / n + 0.5);
    }
  }
  return out;
}

std::optional<core::ImageData> loadOutsideImage(const fs::path& file, int fitSide, core::Log& log,
                                                const OutsideImageLimits& limits) {
  std::error_code ec;
  const auto bytes = fs::file_size(file, ec);
  if (ec) {
    log.line("platform: picture not readable: " + file.filename().string());
    return std::nullopt;
  }
  if (bytes > limits.maxBytes) {
    log.line("platform: picture refused, over " + std::to_string(limits.maxBytes / (1024 * 1024)) +
             " MB: " + file.filename().string());
    return std::nullopt;
  }
  const auto size = imageHeaderSize(file);
  if (!size || size->first <= 0 || size->second <= 0) {
    log.line("platform: not a picture: " + file.filename().string());
    return std::nullopt;
  }
  if (size->first > limits.maxSide || size->second > limits.maxSide) {
    log.line("platform: picture refused, " + std::to_string(size->first) + "x" + std::to_string(size->second) +
             " is over " + std::to_string(limits.maxSide) + " px: " + file.filename().string());
    return std::nullopt;
  }
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    log.line("platform: picture does not decode: " + file.filename().string());
    return std::nullopt;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return std::nullopt;
  core::ImageData img;
  img.width = s->w;
  img.height = s->h;
  img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, s->w * 4,
                img.rgba.begin() + static_cast<ptrdiff_t>(y) * s->w * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return fitImage(img, fitSide);
}

}  // namespace engine::platform
