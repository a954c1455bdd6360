// SPDX-License-Identifier: MIT
// Decoded images shared by every node that shows them: each file is decoded once, uploaded
// to the GPU on first draw, and dropped when unused and the cache is over its budget.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/outside_image.h"
#include "engine/render/types.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render {

class ImageEntry {
 public:
  ImageEntry(std::string path, SDL_Surface* decoded, double density);
  ~ImageEntry();
  ImageEntry(const ImageEntry&) = delete;
  ImageEntry& operator=(const ImageEntry&) = delete;

  [[nodiscard]] const std::string& path() const { return m_path; }
  /// False for a missing or undecodable file: such an image draws nothing.
  [[nodiscard]] bool ok() const { return m_w > 0; }
  [[nodiscard]] int pixelWidth() const { return m_w; }
  [[nodiscard]] int pixelHeight() const { return m_h; }
  /// Pixels per point of the file (2 for an "@2x" file).
  [[nodiscard]] double density() const { return m_density; }
  [[nodiscard]] double pointWidth() const { return m_w / m_density; }
  [[nodiscard]] double pointHeight() const { return m_h / m_density; }

  /// GPU texture, uploaded on first use; null when not ok.
  TextureRef texture(SDL_Renderer* renderer);
  [[nodiscard]] bool hasTexture() const { return m_texture != nullptr; }
  /// CPU copy (premultiplied), made on first use; null when not ok.
  RasterRef raster();
  /// Every pixel fully opaque (false while unknown: it is learnt from the decoded pixels).
  bool opaque();
  /// The image as a mask: an A8 raster whose alpha is luminance x alpha.
  RasterRef maskAlpha();
  /// Mask value (luminance x alpha, 0..1) at normalised coordinates; 0 outside [0, 1].
  [[nodiscard]] double maskValueAt(double u, double v);
  [[nodiscard]] size_t bytes() const { return static_cast<size_t>(m_w) * m_h * 4; }
  /// The file comes from outside: any later decode (for a mask or a CPU copy) goes through
  /// the guarded loader with these options too.
  void setGuarded(const OutsideImageOptions& options) { m_guarded = options; }

 private:
  bool ensureSurface();

  std::string m_path;       // the file actually decoded (may be the @2x one)
  SDL_Surface* m_surface;  // RGBA8 decoded pixels, kept for CPU use and re-upload
  int m_w = 0, m_h = 0;
  double m_density = 1;
  TextureRef m_texture;
  RasterRef m_raster;
  RasterRef m_mask;
  std::optional<OutsideImageOptions> m_guarded;
  int m_opaque = -1;  // -1 unknown, else 0 or 1
};
using ImageRef = std::shared_ptr<ImageEntry>;

class ImageCache {
 public:
  ImageCache(core::Log& log, std::filesystem::path resourceRoot);
  ~ImageCache();

  /// Relative paths resolve against the resource root; absolute ones are used as they are.
  /// Never null: a missing or corrupt file logs one line and gives an empty image.
  ImageRef get(const std::string& path);
  /// Prefer "name@2x.png" files when the output has at least this many pixels per point.
  void setPreferredDensity(double pixelsPerPoint) { m_prefer2x = pixelsPerPoint > 1.2; }
  /// Files outside the resource root (documents, downloads, temporary files) are decoded by
  /// the guarded loader: limits first, big pictures scaled down (same size in points).
  [[nodiscard]] bool isOutside(const std::filesystem::path& file) const;
  /// Puts pixels decoded elsewhere (OutsideImageLoader) in the cache as the picture of `path`,
  /// which `get(path)` then returns while the file is unchanged. `options` are the ones it
  /// was decoded with.
  ImageRef adopt(const std::string& path, OutsideImage image, const OutsideImageOptions& options = {});
  /// Forget a file (it was rewritten on disk).
  void invalidate(const std::string& path);
  /// Drop unused entries until the unused total is within `budgetBytes`.
  void trim(size_t budgetBytes);
  void setRenderer(SDL_Renderer* r) { m_renderer = r; }
  [[nodiscard]] SDL_Renderer* renderer() const { return m_renderer; }
  [[nodiscard]] size_t size() const { return m_entries.size(); }
  /// Pixel bytes of every cached image (decoded, or held by its texture).
  [[nodiscard]] size_t bytes() const;
  [[nodiscard]] int decodeCount() const { return m_decodes; }
  /// Cached images whose GPU texture is uploaded (leak checks).
  [[nodiscard]] size_t textureCount() const;
  [[nodiscard]] const std::filesystem::path& resourceRoot() const { return m_root; }

 private:
  struct Slot {
    ImageRef image;
    std::filesystem::file_time_type mtime{};
    std::uintmax_t size = 0;
    std::uint64_t lastUse = 0;
  };
  ImageRef load(const std::filesystem::path& file, const std::string& key, Slot& slot);

  core::Log& m_log;
  std::filesystem::path m_root;
  SDL_Renderer* m_renderer = nullptr;
  bool m_prefer2x = false;
  std::uint64_t m_tick = 0;
  int m_decodes = 0;
  std::unordered_map<std::string, Slot> m_entries;
};

}  // namespace engine::render
