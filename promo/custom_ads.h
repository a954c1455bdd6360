// SPDX-License-Identifier: MIT
// The start page's house advertisement ("class.custom_ads"): a picture from the content
// server laid over the start page, with its own close button.
#pragma once

#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/net/http.h"
#include "promo/promo_image.h"

namespace app {
class App;
}

namespace promo {

class CustomAds {
 public:
  static constexpr const char* kImageFile = "adCopy.png";

  explicit CustomAds(app::App& app);
  ~CustomAds();
  CustomAds(const CustomAds&) = delete;
  CustomAds& operator=(const CustomAds&) = delete;

  /// Removes a previous advertisement, makes a new empty group in `parent` (the caller puts
  /// it over its layout) and starts the picture's download.
  engine::display::Group& download_ad(engine::display::Group& parent);
  /// Stops a running download and removes the advertisement.
  void cancelDownload();

  [[nodiscard]] engine::display::Handle<engine::display::Group> group() const { return m_group; }
  /// The picture is up (and the start page's own buttons are covered).
  [[nodiscard]] bool isShown() const;

 private:
  void arrived(const engine::net::HttpResult& r);
  void show(const engine::render::ImageRef& picture);
  void closeTapped();

  app::App& m_app;
  engine::display::Handle<engine::display::Group> m_group;
  engine::net::RequestId m_download = 0;
  PromoImageLoader m_picture;
  engine::core::Lifetime m_lifetime;
};

}  // namespace promo
