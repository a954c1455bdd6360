// SPDX-License-Identifier: MIT
// Header checks and decoding of downloaded promotion pictures (through the guarded loader).
#include "promo/promo_image.h"

#include <system_error>

#include "engine/display/factory.h"
#include "engine/render/outside_image.h"

namespace promo {

namespace {

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

bool readImageSize(const std::filesystem::path& file, int& width, int& height, std::string* why) {
  // The one header reader of the guarded loader: the same checks for every outside picture.
  const auto header = engine::render::readPictureHeader(file, why);
  if (!header) return false;
  width = header->width;
  height = header->height;
  return true;
}

namespace {

/// The checks that need no decoding: file size, header, decoded size.
bool acceptable(const std::filesystem::path& file, std::string* why) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  if (ec) return fail(why, "cannot be read");
  if (bytes > kMaxPromoImageBytes) return fail(why, "larger than 10 MB");
  int w = 0, h = 0;
  if (!readImageSize(file, w, h, why)) return false;
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxPromoImagePixels)
    return fail(why, "the picture is too large to show");
  return true;
}

}  // namespace

engine::render::ImageRef loadPromoImage(engine::display::Factory& factory, const std::filesystem::path& file,
                                        std::string* why) {
  if (!acceptable(file, why)) return nullptr;
  factory.images().invalidate(file.string());
  auto image = factory.image(file.string());
  if (!image || !image->ok()) {
    fail(why, "the picture does not decode");
    return nullptr;
  }
  return image;
}

PromoImageLoader::PromoImageLoader(engine::core::PostQueue& posts, engine::display::Factory& factory,
                                   bool inlineDecoding)
    : m_factory(factory),
      m_loader(std::make_unique<engine::render::OutsideImageLoader>(
          posts, inlineDecoding ? engine::render::OutsideImageLoader::Mode::Inline
                                : engine::render::OutsideImageLoader::Mode::Worker)) {}

void PromoImageLoader::cancel() {
  if (m_ticket != 0) m_loader->cancel(m_ticket);
  m_ticket = 0;
}

void PromoImageLoader::load(const std::filesystem::path& file, Done done) {
  cancel();
  std::string why;
  if (!acceptable(file, &why)) {
    done(nullptr, why);
    return;
  }
  m_ticket = m_loader->load(file, {}, [this, path = file.string(), done = std::move(done)](auto result) {
    m_ticket = 0;
    if (!result.image) {
      done(nullptr, "the picture does not decode");
      return;
    }
    // Fetched afresh each time: these pixels replace any older picture of the same name.
    done(m_factory.images().adopt(path, std::move(*result.image)), {});
  });
}

}  // namespace promo
