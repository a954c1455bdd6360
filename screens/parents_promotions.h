// SPDX-License-Identifier: MIT
// The parents page's two promotions: fetched on every visit, each replacing its placeholder
// banner when a usable picture arrives.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/net/http.h"
#include "engine/render/outside_image_loader.h"
#include "engine/ui/image_button.h"

namespace app {
class App;
}

namespace screens {

struct PromotionPlace {
  std::string imageUrl;     // the picture on the maker's server
  std::string fileName;     // where it lands in the temporary folder
  std::string redirectUrl;  // opened by a tap on the downloaded picture
  std::string name;         // display name of the downloaded picture
  engine::display::Handle<engine::ui::ImageButton> placeholder;
};

class ParentsPromotions {
 public:
  /// `options` bound each download (the client's defaults: 30 s, 20 MB).
  ParentsPromotions(app::App& app, engine::display::Group& view, std::array<PromotionPlace, 2> places,
                    engine::net::RequestOptions options = {});
  /// Cancels what is still downloading.
  ~ParentsPromotions();
  ParentsPromotions(const ParentsPromotions&) = delete;
  ParentsPromotions& operator=(const ParentsPromotions&) = delete;

  /// Starts both downloads (GET into the temporary folder).
  void start();
  /// Cancels both downloads: a result that comes later changes nothing.
  void cancel();
  /// Takes the tap handlers off the downloaded pictures (the page is leaving).
  void removeHandlers();

  /// The picture that replaced place `i` (0 or 1), or null while the placeholder shows.
  [[nodiscard]] engine::display::Image* shown(size_t i) const { return m_places[i].shown.get(); }
  [[nodiscard]] bool pending(size_t i) const { return m_places[i].request != 0 || m_places[i].decoding != 0; }

 private:
  struct Place {
    PromotionPlace spec;
    engine::net::RequestId request = 0;
    engine::render::OutsideImageLoader::Ticket decoding = 0;
    engine::display::Handle<engine::display::Image> shown;
  };
  void arrived(size_t i, const engine::net::HttpResult& result);
  void decoded(size_t i, const std::string& path, engine::render::OutsideImageLoader::Result result);

  app::App& m_app;
  engine::display::Handle<engine::display::Group> m_view;
  std::array<Place, 2> m_places;
  engine::net::RequestOptions m_options;
  std::unique_ptr<engine::render::OutsideImageLoader> m_loader;  // the pictures come from a server
  engine::core::Lifetime m_lifetime;
};

}  // namespace screens
