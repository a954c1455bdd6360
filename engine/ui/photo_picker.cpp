// SPDX-License-Identifier: MIT
#include "engine/ui/photo_picker.h"

#include <algorithm>
#include <cmath>

#include "engine/display/shapes.h"
#include "engine/ui/image_button.h"

namespace engine::ui {

using namespace display;

namespace {
constexpr double kGapX = 310, kRowY0 = 255, kGapY = 245, kDotsY = 690;
constexpr double kSwipe = 60;  // points a finger must travel to turn the page
constexpr double kTapSlop = 18;
}  // namespace

PhotoPicker::PhotoPicker(UiContext ctx, platform::PhotoLoader& loader, std::vector<platform::LibraryPhoto> photos,
                         PhotoPickerOptions options, Done done)
    : m_ctx(ctx), m_loader(loader), m_photos(std::move(photos)), m_opt(std::move(options)), m_done(std::move(done)) {
  m_requested.assign(m_photos.size(), false);
  build();
  showPage(0, false);
}

PhotoPicker::~PhotoPicker() {
  if (Node* l = m_layer.get()) l->removeSelf();
}

int PhotoPicker::pageCount() const {
  return std::max(1, static_cast<int>((m_photos.size() + kPerPage - 1) / kPerPage));
}

core::Vec2 PhotoPicker::tileCentre(int i) const {
  const auto& vis = m_ctx.stage.visible();
  const int p = i / kPerPage, k = i % kPerPage;
  const double x = vis.center().x + (k % kColumns - 1) * kGapX + (p - m_page) * m_pageW;
  return {x, kRowY0 + (k / kColumns) * kGapY};
}

bool PhotoPicker::thumbnailShown(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= m_tiles.size()) return false;
  const Group* t = m_tiles[static_cast<size_t>(i)].get();
  return t && t->find("thumb") != nullptr;
}

void PhotoPicker::build() {
  auto& f = m_ctx.factory;
  const auto& vis = m_ctx.stage.visible();
  m_pageW = vis.width();
  auto& layer = f.newGroup(m_ctx.stage.root());
  layer.setName("photoPicker");
  m_layer = layer.handle<Group>();
  auto& back = f.newRect(layer, vis.center().x, 384, vis.width() + 4, 772, m_opt.backdrop);
  back.setName("pickerBackdrop");
  back.addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
  back.addTapListener([](const TapEvent&) { return true; });
  auto& content = f.newGroup(layer);
  m_content = content.handle<Group>();
  m_tiles.resize(m_photos.size());  // made a page at a time, as the child comes near it
  auto& dots = f.newGroup(layer);
  m_dots = dots.handle<Group>();
  const int n = pageCount();
  for (int p = 0; p < n && n > 1; ++p)
    f.newCircle(dots, vis.center().x + (p - (n - 1) / 2.0) * 34, kDotsY, 10, {1, 1, 1, 0.4f}).setName("dot");
  newCornerCancelButton(layer, m_ctx, "pickerCancel", m_opt.cancelImage, m_opt.cancelWidth, m_opt.cancelHeight,
                        [this](const ButtonEvent&) { cancel(); });
  m_busy = std::make_unique<ActivityIndicator>(m_ctx);
}

void PhotoPicker::makeTile(size_t i) {
  Group* content = m_content.get();
  if (!content || m_tiles[i].alive()) return;
  auto& f = m_ctx.factory;
  const auto& vis = m_ctx.stage.visible();
  const int p = static_cast<int>(i) / kPerPage, k = static_cast<int>(i) % kPerPage;
  auto& tile = f.newGroup(*content);
  tile.setName("photo" + std::to_string(i + 1));
  tile.setPosition(vis.center().x + (k % kColumns - 1) * kGapX + p * m_pageW, kRowY0 + (k / kColumns) * kGapY);
  f.newRoundedRect(tile, 0, 4, kTileW + 8, kTileH + 8, 18, {0, 0, 0, 0.25f});
  f.newRoundedRect(tile, 0, 0, kTileW + 8, kTileH + 8, 18, {1, 1, 1, 1});
  f.newRoundedRect(tile, 0, 0, kTileW - 8, kTileH - 8, 12, {0.86f, 0.84f, 0.92f, 1}).setName("placeholder");
  m_tiles[i] = tile.handle<Group>();
}

void PhotoPicker::requestPage(int p) {
  // Last tile first: the worker serves the newest request first, so the page fills in
  // reading order.
  for (int k = kPerPage - 1; k >= 0; --k) {
    const size_t i = static_cast<size_t>(p * kPerPage + k);
    if (i >= m_photos.size()) continue;
    makeTile(i);
    if (m_requested[i]) continue;
    m_requested[i] = true;
    m_loader.thumbnail(m_photos[i], m_opt.thumbPixels, [this, i](const std::filesystem::path& file) {
      Group* tile = m_tiles[i].get();
      if (!tile) return;
      if (file.empty()) {  // not a picture after all: the tile stays an empty frame
        if (Node* ph = tile->find("placeholder")) ph->setAlpha(0.35);
        return;
      }
      auto& img = m_ctx.factory.newImage(*tile, file.string(), 0, 0, kTileW - 8, kTileH - 8);
      img.setFit(render::Fit::Cover);
      img.setName("thumb");
    }, m_life.guard());
  }
}

void PhotoPicker::showPage(int p, bool animate) {
  p = std::clamp(p, 0, pageCount() - 1);
  m_page = p;
  // The page on screen is asked for last, so the worker serves it first.
  if (p + 1 < pageCount()) requestPage(p + 1);
  if (p > 0) requestPage(p - 1);
  requestPage(p);
  if (Group* c = m_content.get()) {
    m_ctx.transitions.cancelTarget(*c);
    if (animate) {
      anim::TransitionSpec s;
      s.time = 250;
      s.easing = anim::Easing::OutQuad;
      m_ctx.transitions.to(c->handle(), {{anim::Prop::X, -p * m_pageW}}, s);
    } else {
      c->setX(-p * m_pageW);
    }
  }
  if (Group* d = m_dots.get())
    for (size_t i = 0; i < d->numChildren(); ++i) d->child(i)->setAlpha(static_cast<int>(i) == p ? 1 : 0.4);
}

bool PhotoPicker::onTouch(const TouchEvent& e) {
  if (m_picking) return true;
  Group* c = m_content.get();
  if (!c) return true;
  switch (e.phase) {
    case TouchPhase::Began:
      if (m_touch >= 0) return true;
      m_touch = e.id;
      m_downX = e.x;
      m_downY = e.y;
      m_ctx.transitions.cancelTarget(*c);
      m_contentX0 = c->x();
      m_ctx.input.setFocus(e.target, e.id);
      return true;
    case TouchPhase::Moved:
      if (e.id == m_touch) c->setX(m_contentX0 + (e.x - m_downX));
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (e.id != m_touch) return true;
      m_touch = -1;
      m_ctx.input.clearFocus(e.id);
      const double dx = e.x - m_downX, dy = e.y - m_downY;
      if (std::abs(dx) > kSwipe) {
        showPage(m_page + (dx < 0 ? 1 : -1));
        return true;
      }
      showPage(m_page);
      if (e.phase == TouchPhase::Ended && std::abs(dx) < kTapSlop && std::abs(dy) < kTapSlop) {
        for (int k = 0; k < kPerPage; ++k) {
          const int i = m_page * kPerPage + k;
          if (static_cast<size_t>(i) >= m_photos.size()) break;
          const core::Vec2 t = tileCentre(i);
          if (std::abs(e.x - t.x) <= kTileW / 2 && std::abs(e.y - t.y) <= kTileH / 2) {
            pick(i);
            break;
          }
        }
      }
      return true;
    }
  }
  return true;
}

void PhotoPicker::pick(int i) {
  if (m_picking || i < 0 || static_cast<size_t>(i) >= m_photos.size()) return;
  m_picking = true;
  m_busy->show(true);
  m_loader.full(m_photos[static_cast<size_t>(i)], m_opt.photoPixels, [this](const std::filesystem::path& file) {
    m_busy->hide();
    if (file.empty()) {  // refused or unreadable: the child picks another
      m_picking = false;
      return;
    }
    finish(m_ctx.factory.makeImage(file.string()));
  }, m_life.guard());
}

void PhotoPicker::cancel() {
  if (m_picking) return;
  finish(nullptr);
}

void PhotoPicker::dismiss() {
  m_done = nullptr;
  finish(nullptr);
}

void PhotoPicker::finish(std::unique_ptr<Image> photo) {
  m_loader.cancelPending();
  if (Node* l = m_layer.get()) l->removeSelf();
  m_busy->hide();
  if (Done done = std::move(m_done)) done(std::move(photo));  // may destroy this picker
}

}  // namespace engine::ui
