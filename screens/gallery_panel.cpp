// SPDX-License-Identifier: MIT
// The gallery panel: layout, paging, page opacities, frames and the pointing hand.
#include "screens/gallery_panel.h"

#include <cmath>

#include "app/app.h"
#include "engine/input/touch_dispatcher.h"
#include "screens/selection_geometry.h"

namespace screens {

using engine::anim::Prop;
using engine::display::Group;
using engine::ui::ScrollPhase;
namespace geo = screens::geometry;

namespace {
constexpr double kDimmed = 0.5;
constexpr double kHandY = -155;  // where the hand points (panel coordinates)
// The finger's tip sits 23 points left of and 30 above the hand picture's centre.
constexpr double kTipDX = 23;
}  // namespace

GalleryPanel::GalleryPanel(ScreenKit& kit, Group& panel, Events events)
    : m_kit(kit), m_events(std::move(events)), m_loader(kit.ui, [this](engine::core::Millis) {
        if (auto* sv = m_scroll.get()) m_wall->step(sv->contentPosition().y);
        checkRest();
      }) {
  build(panel);
  m_loader.start();
}

GalleryPanel::~GalleryPanel() {
  m_loader.stop();
  if (auto* sv = m_scroll.get()) sv->setListener({});
}

void GalleryPanel::build(Group& panel) {
  auto& kit = m_kit;
  fullScreenImage(kit, panel, kit.app._gbl.imgDir + "background/gallery.png", 0, 0).setName("gallerybg");
  auto o = pageScrollOptions(kit);
  o.listener = [this](const engine::ui::ScrollEvent& e) { onScroll(e); };
  auto& sv = engine::ui::newScrollView(panel, kit.ui, std::move(o));
  sv.setName("galleryScroll");
  m_scroll = sv.handle<engine::ui::ScrollView>();
  m_wall = std::make_unique<PhotoWall>(
      kit, sv.content(), [this](const engine::display::TouchEvent& e, std::uint64_t key) { return onTileTouch(e, key); });
  // Every entry gets its tile, so tile ids are the record's positions and a photo whose
  // file went missing can still be deleted.
  for (const auto& entry : kit.app.db().gallery) {
    const bool readable = isReadablePicture(kit.app.document(entry.file));
    if (!readable) kit.app.log().line("Gallery photo missing or not a picture: " + entry.file);
    m_wall->add(entry.file, entry.frame, !readable);
  }
  m_totGrp = geo::pageCount(m_wall->tiles().size());
  const auto first = geo::photoTilePosition(1, kit.scaleX);
  if (m_wall->tiles().empty()) {
    auto& ph = kit.f.newImage(sv.content(), kit.app._gbl.imgDir + "gallery/defaultss.png", first.x, first.y, 227, 182);
    ph.setName("defaultss");
    ph.addTapListener([this](const engine::display::TapEvent&) {
      if (m_input && m_events.placeholderTap) m_events.placeholderTap();
      return true;
    });
    m_placeholder = ph.handle();
    sv.setLocked(true);
  } else {
    sv.setScrollHeight(geo::galleryScrollHeight(m_totGrp));
    alphaTransparency(1);
  }
  // The hand, hidden, waits above the first photo.
  m_handRest = {o.left + first.x + kTipDX, kHandY - 150};
  auto& hand = kit.f.newImage(panel, kit.app._gbl.imgDir + "other/pointer_hand.png", m_handRest.x, m_handRest.y, 90, 96);
  hand.setName("pointer_hand");
  hand.setAlpha(0);
  m_hand = hand.handle();

  auto& bar = kit.f.newGroup(panel);
  bar.setName("galleryTitleBar");
  bar.setY(-344);
  kit.f.newRect(bar, 0, 0, 1024 * kit.scaleX, 80, {0, 0, 0, 1}).setAlpha(0.8);
  titleText(kit, bar, kit.app.orvel().galleryTitle, 0, 0, 77, 1024 * kit.scaleX).setName("galleryTitle");
  m_titleBar = bar.handle<Group>();
}

void GalleryPanel::alphaTransparency(int page) {
  for (auto& t : m_wall->tiles())
    if (auto* g = t.group.get()) g->setAlpha(geo::pageOfPhoto(t.id) == page ? 1 : kDimmed);
}

void GalleryPanel::updateFrame() {
  const auto& gallery = m_kit.app.db().gallery;
  for (auto& t : m_wall->tiles()) {
    for (const auto& entry : gallery) {
      if (entry.file != t.src) continue;
      if (entry.frame != t.frameIndex) m_wall->setFrame(t, entry.frame);
      break;
    }
  }
}

void GalleryPanel::removePhoto(std::uint64_t key) {
  auto& tiles = m_wall->tiles();
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].key != key) continue;
    m_wall->remove(i);
    break;
  }
  m_wall->layout();
  alphaTransparency(m_gslide);
  m_totGrp = geo::pageCount(tiles.size());
  if (auto* sv = m_scroll.get()) sv->setScrollHeight(geo::galleryScrollHeight(m_totGrp));
}

bool GalleryPanel::onTileTouch(const engine::display::TouchEvent& e, std::uint64_t key) {
  using engine::display::TouchPhase;
  switch (e.phase) {
    case TouchPhase::Began: return true;
    case TouchPhase::Moved:
      // Past a tap's jitter the finger means to scroll: the photos hand it to the view.
      if (std::hypot(e.x - e.xStart, e.y - e.yStart) > engine::input::TouchDispatcher::kTapSlop)
        if (auto* sv = m_scroll.get()) sv->takeFocus(e);
      return true;
    case TouchPhase::Ended: {
      PhotoTile* t = m_wall->byKey(key);
      auto* g = t ? t->group.get() : nullptr;
      if (m_input && g && g->alpha() >= 1 && m_events.photoTouchEnded) m_events.photoTouchEnded(*t);
      return true;
    }
    case TouchPhase::Cancelled: return true;
  }
  return true;
}

void GalleryPanel::onScroll(const engine::ui::ScrollEvent& e) {
  if (e.limitReached) return;
  const double now = m_kit.ui.clock.now();
  const auto page = geo::pageAt(e.position.y, m_totGrp);
  switch (e.phase) {
    case ScrollPhase::Began:
      m_velocity.reset();
      m_velocity.add(now, e.position.y);
      m_dragStartPage = page.value_or(m_gslide);
      break;
    case ScrollPhase::Moved:
      m_velocity.add(now, e.position.y);
      if (m_events.dragMoved) m_events.dragMoved();
      if (page) alphaTransparency(*page);
      break;
    case ScrollPhase::Ended:
      m_velocity.add(now, e.position.y);
      if (page) settleOn(geo::settlePage(*page, m_dragStartPage, m_velocity.velocity(now), std::max(1, m_totGrp)), 500);
      if (m_events.dragEnded) m_events.dragEnded();
      break;
  }
}

void GalleryPanel::settleOn(int page, double ms) {
  m_gslide = page;
  alphaTransparency(page);
  if (auto* sv = m_scroll.get()) sv->scrollToPosition(0, geo::pageRestY(page), ms);
}

void GalleryPanel::checkRest() {
  auto* sv = m_scroll.get();
  if (!sv || m_totGrp == 0 || sv->isLocked() || sv->isMoving() || m_kit.ui.input.activeTouches() > 0) return;
  const double y = sv->contentPosition().y;
  // A few points off the rest (the first page before any drag) are not worth a move.
  if (std::abs(y - geo::pageRestY(m_gslide)) < 8) return;
  if (const auto page = geo::pageAt(y, m_totGrp)) settleOn(*page, 300);
}

void GalleryPanel::showHand() {
  auto& db = m_kit.app.db();
  if (db.galleryhint || m_wall->tiles().empty()) return;
  db.galleryhint = true;
  auto& tasks = m_kit.tasks;
  tasks.timer(
      2000,
      [this] {
        auto down = tween(500);
        down.onComplete = [this] {
          auto wave = tween(1000, engine::anim::Easing::Linear, 200);
          wave.iterations = 6;  // there and back three times
          wave.reflect = true;
          wave.onComplete = [this] { m_kit.tasks.timer(500, [this] { parkHand(); }, "handTimer"); };
          m_kit.tasks.to(m_hand, {{Prop::X, m_handRest.x - 50}, {Prop::Y, kHandY - 20}}, std::move(wave),
                         StashKind::Tween, "handTween");
        };
        m_kit.tasks.to(m_hand, {{Prop::Y, kHandY}, {Prop::Alpha, 1}}, std::move(down), StashKind::Transition,
                       "handTransition");
      },
      "handTimer");
}

void GalleryPanel::cancelHand() {
  m_kit.tasks.cancelStashed(StashKind::Timer, "handTimer");
  m_kit.tasks.cancelStashed(StashKind::Transition, "handTransition");
  m_kit.tasks.cancelStashed(StashKind::Tween, "handTween");
  parkHand();
}

void GalleryPanel::parkHand() {
  if (auto* h = m_hand.get()) {
    h->setAlpha(0);
    h->setPosition(m_handRest.x, m_handRest.y);
  }
}

}  // namespace screens
