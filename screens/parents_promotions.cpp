// SPDX-License-Identifier: MIT
// Downloads of the parents page's promotions and the swap of a placeholder for its picture.
#include "screens/parents_promotions.h"

#include "app/app.h"
#include "engine/display/factory.h"
#include "screens/parents_layout.h"

namespace screens {

ParentsPromotions::ParentsPromotions(app::App& app, engine::display::Group& view, std::array<PromotionPlace, 2> places,
                                     engine::net::RequestOptions options)
    : m_app(app),
      m_view(view.handle<engine::display::Group>()),
      m_options(options),
      m_loader(std::make_unique<engine::render::OutsideImageLoader>(
          app.engine().posts(), app.engine().config().headless ? engine::render::OutsideImageLoader::Mode::Inline
                                                               : engine::render::OutsideImageLoader::Mode::Worker)) {
  for (size_t i = 0; i < m_places.size(); ++i) m_places[i].spec = std::move(places[i]);
}

ParentsPromotions::~ParentsPromotions() { cancel(); }

void ParentsPromotions::start() {
  for (size_t i = 0; i < m_places.size(); ++i) {
    Place& p = m_places[i];
    if (p.request != 0) continue;
    const auto dest = m_app.temp(p.spec.fileName);
    if (dest.empty()) continue;  // the names are ours, so this never happens
    p.request = m_app.http().download(
        p.spec.imageUrl, dest, [this, i, guard = m_lifetime.guard()](const engine::net::HttpResult& r) {
          if (guard.expired()) return;
          arrived(i, r);
        },
        m_options);
  }
}

void ParentsPromotions::cancel() {
  for (Place& p : m_places) {
    if (p.request != 0) m_app.http().cancel(p.request);
    if (p.decoding != 0) m_loader->cancel(p.decoding);
    p.request = 0;
    p.decoding = 0;
  }
  m_lifetime.reset();
}

void ParentsPromotions::removeHandlers() {
  for (Place& p : m_places)
    if (auto* img = p.shown.get()) img->removeAllListeners();
}

void ParentsPromotions::arrived(size_t i, const engine::net::HttpResult& result) {
  Place& p = m_places[i];
  p.request = 0;
  auto& log = m_app.log();
  if (!result.ok) {
    log.line("Network error - download failed");
    log.line("Promotion " + p.spec.fileName + ": " + result.error + "; the placeholder stays");
    return;
  }
  // Whatever the server sends is decoded off the event thread, within the loader's limits
  // and no larger than twice the place it fills.
  engine::render::OutsideImageOptions o;
  o.width = static_cast<int>(kPromoWidth * m_app._gbl.scaleX * 2);
  o.height = static_cast<int>(kPromoHeight * 2);
  const std::string path = result.file.string();
  p.decoding = m_loader->load(result.file, o, [this, i, path, guard = m_lifetime.guard()](auto decodedResult) {
    if (!guard.expired()) decoded(i, path, std::move(decodedResult));
  });
}

void ParentsPromotions::decoded(size_t i, const std::string& path, engine::render::OutsideImageLoader::Result result) {
  Place& p = m_places[i];
  p.decoding = 0;
  auto& log = m_app.log();
  if (!result.image) {
    log.line("Promotion " + p.spec.fileName + " is not a picture (" + result.why + "); the placeholder stays");
    return;
  }
  engine::display::Group* view = m_view.get();
  engine::ui::ImageButton* placeholder = p.spec.placeholder.get();
  if (!view || !placeholder) return;
  auto& f = m_app.engine().display();
  // The file is fetched afresh on every visit: these pixels replace any older picture.
  auto picture = f.images().adopt(path, std::move(*result.image));
  // The picture takes the placeholder's place and size: whatever the server sends, it can
  // never spread over the page's other buttons.
  auto img = std::make_unique<engine::display::Image>(picture, kPromoWidth * m_app._gbl.scaleX, kPromoHeight);
  img->setFit(engine::render::Fit::Contain);
  img->setPosition(placeholder->x(), placeholder->y());
  img->setName(p.spec.name);
  const std::string url = p.spec.redirectUrl;
  img->addTapListener([&app = m_app, url](const engine::display::TapEvent&) {
    app.grownUpGate().ask([&app, url] { app.openUrl(url); });
    return true;
  });
  const int at = view->indexOf(*placeholder);
  auto& shown = view->insertAt(at < 0 ? view->numChildren() : static_cast<size_t>(at) + 1, std::move(img));
  p.shown = shown.handle<engine::display::Image>();
  placeholder->setVisible(false);  // and so no longer takes touches
}

}  // namespace screens
