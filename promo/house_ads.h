// SPDX-License-Identifier: MIT
// The maker's own advertisements (source "local"): a banner at the bottom of the puzzle
// scene and a full-screen picture with a close button, fetched from the content server into
// the temporary folder and shown in a layer above every scene.
#pragma once

#include <functional>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/net/http.h"
#include "promo/promo_image.h"

namespace app {
class App;
}

namespace promo {

class HouseAds {
 public:
  /// Fade-in of a house picture, ms.
  static constexpr double kFadeMs = 300;

  explicit HouseAds(app::App& app);
  ~HouseAds();
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  /// Builds the layer (with its hidden close button) on top of the display stack.
  void createLayer();
  /// Fetches the house banner ("banner.png") and shows it at the bottom centre when it arrives.
  void requestBanner();
  /// Fetches the full-screen picture ("inter.png"); it is shown only if the puzzle scene is
  /// still the current scene when it arrives.
  void requestFullScreen();
  /// Stops a banner download and removes the banner.
  void removeBanner();
  /// Removes the full-screen picture and hides the close button.
  void removeFullScreen();

  [[nodiscard]] engine::display::Handle<engine::display::Group> layer() const { return m_layer; }
  [[nodiscard]] bool bannerShown() const { return m_banner.alive(); }
  [[nodiscard]] bool fullScreenShown() const { return m_full.alive(); }

 private:
  /// Restarts the download in `slot`: `url` into the temporary `file`, then `arrived` (while
  /// this object lives). `what` names the picture in the log.
  void fetch(engine::net::RequestId& slot, const std::string& url, const char* file, const char* what,
             void (HouseAds::*arrived)(const engine::net::HttpResult&));
  void bannerArrived(const engine::net::HttpResult& r);
  void fullArrived(const engine::net::HttpResult& r);
  /// Decodes the downloaded picture (off the event thread) into the layer, then `place`s it.
  void makePicture(const engine::net::HttpResult& r, const char* what, PromoImageLoader& loader,
                   std::function<void(engine::display::Image&)> place);
  void closeTapped();
  void bringToFront();

  app::App& m_app;
  engine::display::Handle<engine::display::Group> m_layer;
  engine::display::Handle<engine::display::Image> m_banner, m_full, m_close;
  engine::net::RequestId m_bannerDownload = 0, m_fullDownload = 0;
  PromoImageLoader m_bannerPicture, m_fullPicture;
  engine::core::Lifetime m_lifetime;
};

}  // namespace promo
