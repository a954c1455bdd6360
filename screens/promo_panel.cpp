// SPDX-License-Identifier: MIT
// The promo panel's banners and their links.
#include "screens/promo_panel.h"

#include "app/app.h"

namespace screens {

using engine::display::Group;

namespace {
// The backdrop paints two "all apps" panels (446 x 208) under the lower areas, 233 points
// either side of the centre at y 612 (panel coordinates: +228) whatever the screen width;
// the banners stand above them and the areas cover exactly the painted panels.
constexpr double kColumn = 233;
constexpr double kBannerY = -88, kAreaY = 228;
}  // namespace

PromoPanel::PromoPanel(ScreenKit& kit, Group& panel) : m_kit(kit) {
  const std::string& img = kit.app._gbl.imgDir;
  fullScreenImage(kit, panel, img + "crosspromo/crosspromobg.png", 0, 0).setName("crosspromobg");
  auto& bar = kit.f.newGroup(panel);
  bar.setName("promoTitleBar");
  bar.setY(-344);
  kit.f.newRect(bar, 0, 0, 1024 * kit.scaleX, 80, {0, 0, 0, 1}).setAlpha(0.8);
  titleText(kit, bar, kit.app.orvel().crosspromoTitle, 0, 0, 77, 1000 * kit.scaleX).setName("promoTitle");
  for (int id = 1; id <= 4; ++id) {
    const double x = id % 2 == 1 ? -kColumn : kColumn;
    engine::display::Node* n = nullptr;
    if (id <= 2) {
      n = &wideImage(kit, panel, img + "crosspromo/promobanner" + std::to_string(id) + ".png", x, kBannerY, 446, 379);
    } else {
      auto& area = kit.f.newRect(panel, x, kAreaY, 446, 208, {0, 0, 0, 1});
      area.setAlpha(0);
      area.setHitTestable(true);  // invisible, yet it takes taps
      n = &area;
    }
    n->setName("banner" + std::to_string(id));
    n->addTapListener([this, id](const engine::display::TapEvent&) {
      tapped(id);
      return true;
    });
    m_banners[static_cast<size_t>(id - 1)] = n->handle();
  }
}

engine::display::NodeHandle PromoPanel::banner(int id) const {
  return id >= 1 && id <= 4 ? m_banners[static_cast<size_t>(id - 1)] : engine::display::NodeHandle{};
}

void PromoPanel::tapped(int id) {
  if (!m_input) return;
  app::App& a = m_kit.app;
  a.grownUpGate().ask([&a, id] {
    a.analytics().postEvent("Slide 4", "Banner " + std::to_string(id), "click");
    const auto& s = a.orvel().settings;
    const std::array<const std::string*, 4> links = {&s.banner1Url, &s.banner2Url, &s.banner3Url, &s.banner4Url};
    a.openUrl(*links[static_cast<size_t>(id - 1)]);
  });
}

}  // namespace screens
