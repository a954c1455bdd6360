// SPDX-License-Identifier: MIT
#include "engine/render/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::render {

namespace fs = std::filesystem;

namespace {

/// An ABGR8888 surface (RGBA bytes in memory) holding a copy of `image`.
SDL_Surface* surfaceOf(const core::ImageData& image) {
  // The caller owns the result and gets null when SDL cannot create the surface. An ImageEntry
  // that receives it frees it later.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  // Rows are copied one at a time because the surface's pitch may be wider than width * 4, while
  // image.rgba is packed without gaps.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                image.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4,
                static_cast<size_t>(image.width) * 4);
  SDL_UnlockSurface(s);
  return s;
}

// Null when the loader refuses the file, with the reason left in `why`, or when no surface can be
// made for the decoded pixels.
SDL_Surface* decodeGuarded(const fs::path& file, const OutsideImageOptions& options, std::string& why) {
  auto image = loadOutsideImage(file, options, &why);
  return image ? surfaceOf(image->pixels) : nullptr;
}

}  // namespace

// Takes ownership of `decoded`. With null the size stays 0 x 0, which is what ok() tests. The size
// is kept in its own fields because texture() later frees the surface.
ImageEntry::ImageEntry(std::string path, SDL_Surface* decoded, double density)
    : m_path(std::move(path)), m_surface(decoded), m_density(density) {
  if (m_surface) {
    m_w = m_surface->w;
    m_h = m_surface->h;
  }
}

// Only the surface is freed by hand; the texture and rasters are shared references and may outlive
// the entry.
ImageEntry::~ImageEntry() {
  if (m_surface) SDL_FreeSurface(m_surface);
}

// Asks the texture first, since the surface is usually gone once it is uploaded. A result of 0 or
// 1 is kept in m_opaque, so the pixels are scanned at most once.
bool ImageEntry::opaque() {
  if (m_opaque < 0 && m_texture) m_opaque = m_texture->opaque() ? 1 : 0;
  if (m_opaque < 0 && m_surface) {  // never decodes: unknown counts as not opaque
    bool opaque = true;  // full-screen backgrounds are; they then draw without blending
    SDL_LockSurface(m_surface);
    for (int y = 0; y < m_h && opaque; ++y) {
      const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
      // Byte 3 of each pixel is alpha. The first value below 255 ends this row, and the outer loop
      // condition then ends the scan.
      for (int x = 0; x < m_w; ++x)
        if (row[4 * x + 3] != 255) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(m_surface);
    m_opaque = opaque ? 1 : 0;
  }
  return m_opaque == 1;
}

// Null without a renderer or decoded pixels. If the upload fails the surface is kept, so the next
// call tries again.
TextureRef ImageEntry::texture(SDL_Renderer* renderer) {
  if (!m_texture && m_surface && renderer) {
    // In the frame's own byte order: SDL's software renderer would otherwise reorder the
    // bytes of every pixel at every copy.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // If the conversion failed, the RGBA surface is uploaded instead: slower to draw, but the same
    // picture.
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb ? argb : m_surface);
    if (argb) SDL_FreeSurface(argb);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      // opaque() has to run before the surface is freed below: m_texture is still null at this
      // point, so the answer can only come from the pixels.
      m_texture = std::make_shared<Texture>(t, m_w, m_h, opaque());
      // The GPU has the pixels now; a CPU copy is decoded again only if a mask needs it.
      SDL_FreeSurface(m_surface);
      m_surface = nullptr;
    }
  }
  return m_texture;
}

// Brings the pixels back for raster() and maskAlpha() after texture() has freed them.
bool ImageEntry::ensureSurface() {
  if (m_surface) return true;
  // A zero width means the first decode failed, so the file is not tried again.
  if (m_w <= 0) return false;
  // The kept options make the loader choose the same scaled size as the first time, as long as the
  // file is unchanged.
  if (m_guarded) {
    std::string why;
    m_surface = decodeGuarded(m_path, *m_guarded, why);
    return m_surface && m_surface->w == m_w && m_surface->h == m_h;
  }
  SDL_Surface* d = IMG_Load(m_path.c_str());
  if (!d) return false;
  m_surface = SDL_ConvertSurfaceFormat(d, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(d);
  return m_surface && m_surface->w == m_w && m_surface->h == m_h;
}

RasterRef ImageEntry::raster() {
  if (!m_raster && ensureSurface()) {
    auto r = std::make_shared<Raster>(m_w, m_h);
    cairo_surface_t* s = r->surface();
    // Cairo needs a flush before its memory is written directly and a mark_dirty afterwards, or it
    // may go on using stale contents.
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    SDL_LockSurface(m_surface);
    for (int y = 0; y < m_h; ++y) {
      const auto* src = static_cast<const uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
      auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < m_w; ++x) {
        const uint32_t r8 = src[4 * x], g8 = src[4 * x + 1], b8 = src[4 * x + 2], a8 = src[4 * x + 3];
        // Colours are multiplied by alpha and rounded down: red 200 at alpha 128 becomes 200 * 128
        // / 255 = 100. No channel can exceed its alpha, as premultiplied data requires.
        out[x] = (a8 << 24) | ((r8 * a8 / 255) << 16) | ((g8 * a8 / 255) << 8) | (b8 * a8 / 255);
      }
    }
    SDL_UnlockSurface(m_surface);
    cairo_surface_mark_dirty(s);
    m_raster = r;
    // Settles the opacity while the pixels are in memory, so later calls need no surface.
    opaque();
  }
  return m_raster;
}

// Built once from the straight RGBA pixels, not from raster(), whose colours already carry alpha
// and would count it twice.
RasterRef ImageEntry::maskAlpha() {
  if (!m_mask && ensureSurface()) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, m_w, m_h);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    SDL_LockSurface(m_surface);
    for (int y = 0; y < m_h; ++y) {
      const auto* src = static_cast<const uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
      for (int x = 0; x < m_w; ++x) {
        // The weights add up to 1, so white keeps its full alpha. Opaque pure red gives 0.299 *
        // 255 = 76.2, stored as 76; the 0.5 below rounds to nearest.
        const double lum = 0.299 * src[4 * x] + 0.587 * src[4 * x + 1] + 0.114 * src[4 * x + 2];
        dst[static_cast<ptrdiff_t>(y) * stride + x] = static_cast<unsigned char>(lum * src[4 * x + 3] / 255.0 + 0.5);
      }
    }
    SDL_UnlockSurface(m_surface);
    cairo_surface_mark_dirty(s);
    m_mask = std::make_shared<Raster>(s);
  }
  return m_mask;
}

double ImageEntry::maskValueAt(double u, double v) {
  // 1 itself is excluded, so the position passed to alphaAt stays inside the picture.
  if (u < 0 || v < 0 || u >= 1 || v >= 1) return 0;
  RasterRef m = maskAlpha();
  if (!m) return 0;
  return m->alphaAt(u * m_w, v * m_h);
}

ImageCache::ImageCache(core::Log& log, fs::path resourceRoot) : m_log(log), m_root(std::move(resourceRoot)) {}
ImageCache::~ImageCache() = default;

static fs::path withSuffix2x(const fs::path& p) {
  fs::path q = p;
  q.replace_filename(p.stem().string() + "@2x" + p.extension().string());
  return q;
}

ImageRef ImageCache::get(const std::string& path) {
  fs::path file = fs::path(path).is_absolute() ? fs::path(path) : m_root / path;
  // The density preference is part of the key, so switching it does not return a picture chosen
  // under the other setting.
  const std::string key = file.string() + (m_prefer2x ? "#2" : "#1");
  auto it = m_entries.find(key);
  std::error_code ec;
  if (it != m_entries.end()) {
    // Files the app itself rewrites (documents, temp) may change under the same name.
    const auto mt = fs::last_write_time(file, ec);
    const auto sz = ec ? 0 : fs::file_size(file, ec);
    // Time and size must both match. A corrupt but unchanged file also ends here, and its empty
    // image is returned without another decode or log line.
    if (!ec && mt == it->second.mtime && sz == it->second.size) {
      it->second.lastUse = ++m_tick;
      return it->second.image;
    }
    if (ec && !it->second.image->ok()) {
      it->second.lastUse = ++m_tick;
      return it->second.image;  // still missing: do not log again
    }
  }
  // A changed file gets a new ImageEntry in the same slot. Nodes that still hold the old ImageRef
  // keep the old picture until they call get() again.
  Slot& slot = m_entries[key];
  return load(file, key, slot);
}

ImageRef ImageCache::load(const fs::path& file, const std::string& key, Slot& slot) {
  std::error_code ec;
  SDL_Surface* decoded = nullptr;
  double density = 1;
  fs::path source = file;
  // The "@2x" variant is looked for only beside files under the resource root; outside files are
  // loaded under exactly the name given.
  if (m_prefer2x && !isOutside(file)) {
    const fs::path hi = withSuffix2x(file);
    if (fs::exists(hi, ec)) {
      decoded = IMG_Load(hi.c_str());
      density = 2;
      source = hi;
    }
  }
  if (isOutside(file)) {
    // Same size in points however far the loader scaled the picture down.
    std::optional<OutsideImage> outside;
    std::string why;
    outside = loadOutsideImage(file, {}, &why);
    ++m_decodes;
    SDL_Surface* pixels = outside ? surfaceOf(outside->pixels) : nullptr;
    if (!pixels) m_log.line("Image could not be loaded: " + file.string() + " (" + why + ")");
    // The density is decoded width over source width. A picture 4000 pixels wide decoded at 2000
    // gets 0.5, and pointWidth() gives 2000 / 0.5 = 4000 again.
    slot.image = std::make_shared<ImageEntry>(file.string(), pixels,
                                              outside ? static_cast<double>(outside->pixels.width) / outside->sourceWidth : 1);
    // These are the same default options as in the load above, so a later decode for a mask
    // arrives at the same size.
    slot.image->setGuarded({});
    slot.mtime = fs::last_write_time(file, ec);
    slot.size = ec ? 0 : fs::file_size(file, ec);
    slot.lastUse = ++m_tick;
    return slot.image;
  }
  // Reached without an "@2x" file and also when that file did not decode, so density and source go
  // back to the plain file.
  if (!decoded) {
    density = 1;
    source = file;
    decoded = IMG_Load(file.c_str());
  }
  ++m_decodes;
  if (decoded) {
    // The pixel loops in ImageEntry read bytes 0 to 3 as red, green, blue and alpha, so every
    // decoded format is brought to that layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    decoded = rgba;
  }
  if (!decoded) {
    m_log.line("Image could not be loaded: " + file.string() + " (" + IMG_GetError() + ")");
  }
  // The entry remembers `source`, the file really decoded, for ensureSurface(). The time and size
  // below come from `file`, because get() compares against that name.
  slot.image = std::make_shared<ImageEntry>(source.string(), decoded, density);
  slot.mtime = fs::last_write_time(file, ec);
  slot.size = ec ? 0 : fs::file_size(file, ec);
  slot.lastUse = ++m_tick;
  (void)key;
  return slot.image;
}

// Works on normalised path text. With root /app/res, the file /app/doc/a.png becomes
// "../doc/a.png" and is outside. An empty result means there is no relative path at all, such as
// another drive.
bool ImageCache::isOutside(const fs::path& file) const {
  std::error_code ec;
  const fs::path root = fs::absolute(m_root, ec).lexically_normal();
  const fs::path rel = fs::absolute(file, ec).lexically_normal().lexically_relative(root);
  return rel.empty() || *rel.begin() == "..";
}

ImageRef ImageCache::adopt(const std::string& path, OutsideImage image, const OutsideImageOptions& options) {
  const fs::path file = fs::path(path).is_absolute() ? fs::path(path) : m_root / path;
  // The key must be built exactly as in get(), or the adopted picture would not be found.
  Slot& slot = m_entries[file.string() + (m_prefer2x ? "#2" : "#1")];
  slot.image = std::make_shared<ImageEntry>(file.string(), surfaceOf(image.pixels),
                                            static_cast<double>(image.pixels.width) / std::max(1, image.sourceWidth));
  OutsideImageOptions kept = options;
  // The entry may outlive the flag that `cancel` points to, and a flag already set would make
  // later decodes fail.
  kept.cancel = nullptr;
  slot.image->setGuarded(kept);
  std::error_code ec;
  slot.mtime = fs::last_write_time(file, ec);
  slot.size = ec ? 0 : fs::file_size(file, ec);
  slot.lastUse = ++m_tick;
  return slot.image;
}

void ImageCache::invalidate(const std::string& path) {
  fs::path file = fs::path(path).is_absolute() ? fs::path(path) : m_root / path;
  // Both density variants go, whichever one is preferred now.
  m_entries.erase(file.string() + "#1");
  m_entries.erase(file.string() + "#2");
}

size_t ImageCache::bytes() const {
  size_t n = 0;
  for (const auto& [k, s] : m_entries) n += s.image->bytes();
  return n;
}

void ImageCache::trim(size_t budgetBytes) {
  size_t unused = 0;
  std::vector<std::pair<std::uint64_t, std::string>> order;
  for (auto& [k, s] : m_entries) {
    // A count of 1 means that only the cache holds the image. Images in use are neither dropped
    // nor counted against the budget.
    if (s.image.use_count() == 1) {
      unused += s.image->bytes();
      order.emplace_back(s.lastUse, k);
    }
  }
  // Ticks only grow, so sorting puts the longest unused first. With unused sizes 10, 20 and 5 in
  // that order and a budget of 25, only the first goes: 35 - 10 = 25.
  std::sort(order.begin(), order.end());
  for (auto& [use, k] : order) {
    if (unused <= budgetBytes) break;
    unused -= m_entries[k].image->bytes();
    m_entries.erase(k);
  }
}

size_t ImageCache::textureCount() const {
  size_t n = 0;
  for (const auto& [key, slot] : m_entries) n += slot.image && slot.image->hasTexture() ? 1 : 0;
  return n;
}

}  // namespace engine::render
