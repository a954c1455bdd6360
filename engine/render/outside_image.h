// SPDX-License-Identifier: MIT
// The one way in for pictures that come from outside the app's own assets: files in the
// documents folder, downloads, the photo picker and the camera. A small file can claim a
// picture of gigabytes, and a damaged one can trip a decoder, so the header is read first,
// limits are enforced before any pixel is decoded, and big pictures are scaled down while
// they are decoded (a row at a time), never decoded whole first.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/core/image_data.h"

namespace engine::render {

/// Largest picture accepted, in pixels on either side.
inline constexpr int kMaxOutsideImageSide = 8192;
/// Largest file accepted, and largest decoded result (a bigger picture is scaled down to fit).
inline constexpr std::uint64_t kMaxOutsideImageBytes = 64ull * 1024 * 1024;

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

/// Format and size from the first bytes of a PNG or JPEG, without decoding. nullopt (with
/// the reason) for anything else or a damaged header. JPEG sizes sit after the metadata
/// segments, so give it the whole file or at least its first 256 KB.
std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
/// The same for a file (reads at most its first 256 KB; regular files only, never blocking).
std::optional<PictureHeader> readPictureHeader(const std::filesystem::path& file, std::string* why = nullptr);

struct OutsideImageOptions {
  /// With both > 0 the result is scaled down (never up) to fit inside width x height, or with
  /// `cover` to just cover it (for a thumbnail cropped to that box). 0: no size wish.
  int width = 0;
  int height = 0;
  bool cover = false;
  /// False: a symbolic link in the file's place is refused (folders the app writes itself).
  bool followLinks = true;
  /// Set from another thread to stop a decode early (it then fails with "cancelled").
  const std::atomic<bool>* cancel = nullptr;
};

struct OutsideImage {
  core::ImageData pixels;  // RGBA8, straight alpha, at most kMaxOutsideImageBytes
  int sourceWidth = 0;     // the picture's own size, before any scaling
  int sourceHeight = 0;
};

/// Decodes a PNG or JPEG held in memory within the limits above. Any thread.
std::optional<OutsideImage> decodeOutsideImage(std::span<const std::uint8_t> bytes, const OutsideImageOptions& options,
                                               std::string* why = nullptr);
/// Reads `file` (a regular file of at most kMaxOutsideImageBytes, opened without blocking)
/// and decodes it. Any thread; slow for big photos, so the event thread uses
/// OutsideImageLoader (outside_image_loader.h) instead.
std::optional<OutsideImage> loadOutsideImage(const std::filesystem::path& file, const OutsideImageOptions& options,
                                             std::string* why = nullptr);

}  // namespace engine::render
