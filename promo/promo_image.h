// SPDX-License-Identifier: MIT
// Downloaded promotion pictures come from outside: they are checked before they are shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/post_queue.h"
#include "engine/render/image_cache.h"
#include "engine/render/outside_image_loader.h"

namespace engine::display {
class Factory;
}

namespace promo {

/// Largest picture file accepted (the house pictures are well under 1 MB).
inline constexpr std::uintmax_t kMaxPromoImageBytes = 10 * 1024 * 1024;
/// Largest decoded size accepted: a small file can still claim a huge picture, and decoding
/// it would take gigabytes. 4096 x 4096 covers every screen the app runs on.
inline constexpr std::uint64_t kMaxPromoImagePixels = 4096ull * 4096ull;

/// Width and height from a PNG or JPEG header, without decoding. False (with the reason)
/// for any other content or a damaged header.
bool readImageSize(const std::filesystem::path& file, int& width, int& height, std::string* why);

/// The picture in `file`, decoded, when it is a PNG or JPEG of at most kMaxPromoImageBytes
/// and kMaxPromoImagePixels that decodes; null (with the reason) otherwise. The file is
/// re-read even if an older picture of the same name was shown before.
engine::render::ImageRef loadPromoImage(engine::display::Factory& factory, const std::filesystem::path& file,
                                        std::string* why);

/// loadPromoImage with the decoding off the event thread. One picture at a time.
class PromoImageLoader {
 public:
  using Done = std::function<void(engine::render::ImageRef picture, const std::string& why)>;
  /// `inline` decodes at once (headless runs on a virtual clock; see OutsideImageLoader).
  PromoImageLoader(engine::core::PostQueue& posts, engine::display::Factory& factory, bool inlineDecoding);
  /// Checks `file` as loadPromoImage does (a refusal calls `done` at once), then decodes it;
  /// `done` runs on the event thread, never after this object is gone. Replaces any load
  /// under way.
  void load(const std::filesystem::path& file, Done done);
  void cancel();
  [[nodiscard]] bool busy() const { return m_ticket != 0; }

 private:
  engine::display::Factory& m_factory;
  std::unique_ptr<engine::render::OutsideImageLoader> m_loader;
  engine::render::OutsideImageLoader::Ticket m_ticket = 0;
};

}  // namespace promo
