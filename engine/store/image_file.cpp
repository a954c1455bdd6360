// SPDX-License-Identifier: MIT
// PNG/JPEG encoding into memory (SDL2_image, or libpng with fast settings), then one
// atomic write.
#include "engine/store/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/store/atomic_file.h"

namespace engine::store {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

/// Growable in-memory target for the encoders (SDL2 only has fixed-size memory streams).
struct MemoryStream {
  std::string bytes;
  std::size_t pos = 0;
};

MemoryStream* streamOf(SDL_RWops* rw) { return static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

Sint64 streamSize(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw)->bytes.size()); }

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryStream* s = streamOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s->pos);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(s->bytes.size());
  const Sint64 target = base + offset;
  if (target < 0) return SDL_SetError("seek before start");
  s->pos = static_cast<std::size_t>(target);
  return target;
}

size_t streamRead(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
  MemoryStream* s = streamOf(rw);
  if (size == 0 || s->pos >= s->bytes.size()) return 0;
  const size_t items = std::min(count, (s->bytes.size() - s->pos) / size);
  std::memcpy(ptr, s->bytes.data() + s->pos, items * size);
  s->pos += items * size;
  return items;
}

size_t streamWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
  MemoryStream* s = streamOf(rw);
  const size_t n = size * count;
  if (s->pos + n > s->bytes.size()) s->bytes.resize(s->pos + n);
  std::memcpy(s->bytes.data() + s->pos, ptr, n);
  s->pos += n;
  return count;
}

int streamClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

std::unique_ptr<SDL_RWops, RwCloser> openMemoryStream(MemoryStream& target) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = streamSize;
  rw->seek = streamSeek;
  rw->read = streamRead;
  rw->write = streamWrite;
  rw->close = streamClose;
  rw->hidden.unknown.data1 = &target;
  return std::unique_ptr<SDL_RWops, RwCloser>(rw);
}

bool validSize(const core::ImageData& image) {
  const auto w = static_cast<std::size_t>(std::max(image.width, 0));
  const auto h = static_cast<std::size_t>(std::max(image.height, 0));
  return !image.empty() && w <= static_cast<std::size_t>(std::numeric_limits<int>::max() / 4) &&
         image.rgba.size() / 4 / w == h && image.rgba.size() == w * h * 4;
}

void appendPng(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void flushPng(png_structp) {}

void pngError(png_structp png, png_const_charp message) {
  auto* text = static_cast<char*>(png_get_error_ptr(png));
  std::snprintf(text, 160, "%s", message);
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

/// libpng reports errors by longjmp: nothing with a destructor lives in this frame.
bool writePng(png_structp png, png_infop info, const core::ImageData& image, png_bytep* rows, std::string* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, appendPng, flushPng);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 1 with the "up" filter: a seventh to a tenth of the default's time on photos and
  // paintings. Photos come out about as small; sparse paintings and smooth gradients up to
  // two and four times as large, still tens of kilobytes.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool encodePngFast(const core::ImageData& image, std::string& out, std::string* error) {
  if (!validSize(image)) {
    setError(error, "bad image size");
    return false;
  }
  char message[160] = "";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    setError(error, "cannot encode image: out of memory");
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4);
  out.clear();
  const bool ok = writePng(png, info, image, rows.data(), &out);
  png_destroy_write_struct(&png, &info);
  if (!ok) setError(error, std::string("cannot encode image: ") + message);
  return ok;
}

ImageFormat imageFormatFor(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".jpg" || ext == ".jpeg" ? ImageFormat::Jpeg : ImageFormat::Png;
}

bool saveImage(const std::filesystem::path& path, const core::ImageData& image, ImageFormat format, int quality,
               std::string* error) {
  if (!validSize(image)) {
    setError(error, "bad image size");
    return false;
  }
  // The encoders only read the pixels; SDL's API just lacks a const variant.
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    setError(error, std::string("cannot encode image: ") + SDL_GetError());
    return false;
  }
  MemoryStream encoded;
  auto rw = openMemoryStream(encoded);
  if (!rw) {
    setError(error, std::string("cannot encode image: ") + SDL_GetError());
    return false;
  }
  const int rc = format == ImageFormat::Png ? IMG_SavePNG_RW(surface.get(), rw.get(), 0)
                                            : IMG_SaveJPG_RW(surface.get(), rw.get(), 0, std::clamp(quality, 1, 100));
  if (rc != 0 || encoded.bytes.empty()) {
    setError(error, std::string("cannot encode image: ") + IMG_GetError());
    return false;
  }
  return writeFileAtomic(path, encoded.bytes, error);
}

}  // namespace engine::store
