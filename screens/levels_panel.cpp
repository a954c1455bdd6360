// SPDX-License-Identifier: MIT
// The levels panel: pack slides, level tiles and badges, scrolling between packs.
#include "screens/levels_panel.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/utils.h"
#include "screens/selection_geometry.h"

namespace geo = screens::geometry;

namespace screens {

using engine::display::Group;
using engine::ui::ScrollPhase;

namespace {
constexpr double kDimmed = 0.5;          // slides of the other packs
constexpr double kUnavailableAlpha = 0.4;  // a level whose layout is broken
constexpr engine::core::Color kUnavailableTint{0.55f, 0.55f, 0.55f, 1};

std::string packBackground(int pack) {
  return "assets/packs/pack" + std::to_string(pack) + "/images/background/bg" + std::to_string(pack) + ".png";
}
}  // namespace

LevelsPanel::LevelsPanel(ScreenKit& kit, Group& panel, const std::function<bool(int)>& available, Events events)
    : m_kit(kit), m_events(std::move(events)), m_bgTicker(kit.ui, [this](engine::core::Millis) {
        updateBackground();
        checkRest();
      }) {
  buildBackground(panel);
  auto o = pageScrollOptions(kit);
  o.scrollHeight = kContentHeight;
  o.listener = [this](const engine::ui::ScrollEvent& e) { onScroll(e); };
  auto& sv = engine::ui::newScrollView(panel, kit.ui, std::move(o));
  sv.setName("levelScroll");
  m_scroll = sv.handle<engine::ui::ScrollView>();
  for (int p = 1; p <= kPackCount; ++p) buildSlide(sv.content(), p, available);

  auto& bar = kit.f.newGroup(panel);
  bar.setName("levelTitleBar");
  bar.setY(-344);
  kit.f.newRect(bar, 0, 0, 1024 * kit.scaleX, 80, {0, 0, 0, 1}).setAlpha(0.8);
  for (int p = 1; p <= kPackCount; ++p) {
    auto& t = titleText(kit, bar, kit.app.orvel().levelTitle(p), 0, 0, 77, 1024 * kit.scaleX);
    t.setName("levelTitle" + std::to_string(p));
    t.setVisible(false);
    m_titles[static_cast<size_t>(p - 1)] = t.handle<engine::display::Text>();
  }
  bar.setAlpha(0);  // shown when the levels panel comes on screen
  m_titleBar = bar.handle<Group>();
  updateBackground();
  m_bgTicker.start();
}

void LevelsPanel::buildBackground(Group& panel) {
  // The slides cover the window whenever the content rests within its limits, so a whole
  // background picture under them would be a full screen of fill every frame for nothing.
  auto& bg = m_kit.f.newGroup(panel);
  bg.setName("levelbg");
  const double half = 512 * m_kit.scaleX, inner = 510 * m_kit.scaleX;
  const std::array<engine::core::Bounds, 3> rects = {engine::core::Bounds{-half - 1, -384, -inner + 1, 384},
                                                     engine::core::Bounds{inner - 1, -384, half + 1, 384},
                                                     engine::core::Bounds{}};
  for (size_t i = 0; i < rects.size(); ++i) {
    auto& clip = bg.add<engine::display::ClipGroup>(0, 0);
    clip.setClipRect(rects[i]);
    fullScreenImage(m_kit, clip, m_kit.app._gbl.imgDir + "background/levelbg.png", 0, 0);
    m_bgWindows[i] = clip.handle<engine::display::ClipGroup>();
  }
  // The scroll view is a little narrower than the screen and clips the slides' pictures, so
  // the two side strips carry the same pictures at the slides' places: the scenery runs on
  // to the screen's edge instead of showing a line of the page's sky.
  for (size_t side = 0; side < 2; ++side) {
    auto* clip = m_bgWindows[side].get();
    for (int p = 1; p <= kPackCount; ++p) {
      auto& edge = fullScreenImage(m_kit, *clip, packBackground(p), 0, geometry::kSlideStep * (p - 1));
      m_edges[side][static_cast<size_t>(p - 1)] = edge.handle<engine::display::Image>();
    }
  }
}

void LevelsPanel::updateEdges(double contentY) {
  for (auto& side : m_edges)
    for (int p = 1; p <= kPackCount; ++p) {
      auto* edge = side[static_cast<size_t>(p - 1)].get();
      const auto* s = slide(p).get();
      if (!edge || !s) continue;
      edge->setY(contentY + geometry::kSlideStep * (p - 1));
      edge->setAlpha(s->alpha());
      if (p == m_lit) edge->toFront();
    }
}

void LevelsPanel::updateBackground() {
  auto* sv = m_scroll.get();
  auto* gap = m_bgWindows[2].get();
  if (!sv || !gap) return;
  const double y = sv->contentPosition().y;
  if (y == m_bgForY && m_lit == m_bgForLit) return;
  m_bgForY = y;
  m_bgForLit = m_lit;
  updateEdges(y);
  // The window shows content -y .. -y + 768; the lit slide, drawn over the others, covers
  // its own 768 points. Where it does not (a dimmed neighbour during a drag, or nothing in
  // a bounce past either end) the background shows through.
  const double w0 = -y, w1 = -y + 768;
  const double a = geo::kSlideStep * (std::max(1, m_lit) - 1), b = a + 768;
  engine::core::Bounds band;
  const double inner = 510 * m_kit.scaleX;
  auto toPanel = [&](double contentY) { return contentY + y - 384; };
  if (w0 < a) band.merge({-inner, toPanel(w0), inner, toPanel(std::min(w1, a)) + 1});
  if (w1 > b) band.merge({-inner, toPanel(std::max(w0, b)) - 1, inner, toPanel(w1)});
  gap->setClipRect(band);
}

LevelsPanel::~LevelsPanel() {
  m_bgTicker.stop();
  if (auto* sv = m_scroll.get()) sv->setListener({});
}

void LevelsPanel::buildSlide(Group& content, int pack, const std::function<bool(int)>& available) {
  auto& slide = m_kit.f.newGroup(content);
  slide.setName("slide" + std::to_string(pack));
  slide.setY(geometry::kSlideStep * (pack - 1));
  const engine::core::Vec2 centre{510 * m_kit.scaleX, 384};
  fullScreenImage(m_kit, slide, packBackground(pack), centre.x, centre.y);
  for (int n = 1; n <= kLevelsPerPack; ++n) {
    const LevelInfo info = levelInfo((pack - 1) * kLevelsPerPack + n);
    buildTile(slide, info, available(info.id), centre + geometry::levelTileOffset(n, m_kit.scaleX));
  }
  if (pack > 1) slide.setAlpha(kDimmed);
  m_slides[static_cast<size_t>(pack - 1)] = slide.handle<Group>();
}

void LevelsPanel::buildTile(Group& slide, const LevelInfo& info, bool available, engine::core::Vec2 c) {
  auto& kit = m_kit;
  const auto& db = kit.app.db();
  auto& tile = kit.f.newGroup(slide);
  tile.setName("tile" + std::to_string(info.id));
  tile.setPosition(c.x, c.y);
  auto& card = wideImage(kit, tile, kit.app._gbl.imgDir + "other/thumb.png", 0, 0, 204, 176);
  // The level's own picture sits in the card's window, never stretched.
  auto& pic = kit.f.newImage(tile, levelPicturePath(info.partId, info.local), 0, 0, 170, 140);
  pic.setFit(engine::render::Fit::Contain);
  if (!available) {
    card.setTint(kUnavailableTint);
    pic.setTint(kUnavailableTint);
    tile.setAlpha(kUnavailableAlpha);
  }
  auto& badge = kit.f.newGroup(tile);
  badge.setName("badge" + std::to_string(info.id));
  badge.setY(80);  // on the card's lower edge
  wideImage(kit, badge, kit.app._gbl.imgDir + "other/timer_displaybg.png", 0, 0, 201, 53);
  const size_t i = static_cast<size_t>(info.id - 1);
  const bool solved = i < db.GameCompleted.size() && db.GameCompleted[i] == 1;
  if (solved) {
    // Texts are laid out when made: only solved levels, the ones whose badge shows, get one.
    engine::display::TextOptions o;
    o.text = app::timeconverter(i < db.GameCompletedTime.size() ? db.GameCompletedTime[i] : 0);
    o.font = kit.app.orvel().font;
    o.size = 40;
    o.color = {0, 0, 0, 1};
    o.y = 2;
    auto& t = kit.f.newText(badge, o);
    t.setRotation(-5);
  }
  badge.setAlpha(solved ? 1 : 0);
  LevelTile entry{info, available, tile.handle(), badge.handle()};
  m_tiles.push_back(entry);
  tile.addTapListener([this, id = info.id](const engine::display::TapEvent&) {
    const LevelTile& t = m_tiles[static_cast<size_t>(id - 1)];
    if (t.available && isLit(t.info.partId) && m_events.tileTapped) m_events.tileTapped(t);
    return true;
  });
}

engine::display::Handle<Group> LevelsPanel::slide(int pack) const {
  return pack >= 1 && pack <= kPackCount ? m_slides[static_cast<size_t>(pack - 1)] : engine::display::Handle<Group>{};
}

void LevelsPanel::highlight(int pack) {
  for (int p = 1; p <= kPackCount; ++p)
    if (auto* s = slide(p).get()) s->setAlpha(p == pack ? 1 : kDimmed);
  // Neighbouring slides overlap a little: the lit one lies on top, so its tiles never sit
  // under a dimmed slide's picture.
  if (pack != m_lit)
    if (auto* s = slide(pack).get()) s->toFront();
  m_lit = pack;
}

bool LevelsPanel::isLit(int pack) const {
  const auto* s = slide(pack).get();
  return s && s->alpha() >= 1;
}

void LevelsPanel::setTitle(int pack) {
  for (int p = 1; p <= kPackCount; ++p)
    if (auto* t = m_titles[static_cast<size_t>(p - 1)].get()) t->setVisible(p == pack);
}

void LevelsPanel::scrollToPack(int pack, double ms) {
  m_restPack = pack;
  if (auto* sv = m_scroll.get()) sv->scrollToPosition(0, geometry::packRestY(pack), ms);
}

void LevelsPanel::checkRest() {
  auto* sv = m_scroll.get();
  if (!sv || sv->isMoving() || m_kit.ui.input.activeTouches() > 0) return;
  const double y = sv->contentPosition().y;
  if (std::abs(y - geometry::packRestY(m_restPack)) < 1) return;
  if (m_events.dragEnded) m_events.dragEnded(geometry::packAt(y));
}

void LevelsPanel::removeScroll() {
  if (auto* sv = m_scroll.get()) {
    sv->setListener({});
    sv->removeSelf();
  }
  m_scroll = {};
}

void LevelsPanel::onScroll(const engine::ui::ScrollEvent& e) {
  if (e.limitReached) return;
  const double now = m_kit.ui.clock.now();
  const int under = geometry::packAt(e.position.y);
  switch (e.phase) {
    case ScrollPhase::Began:
      m_velocity.reset();
      m_velocity.add(now, e.position.y);
      m_dragStartPack = under;
      break;
    case ScrollPhase::Moved:
      m_velocity.add(now, e.position.y);
      if (m_events.dragMoved) m_events.dragMoved();
      highlight(under);
      break;
    case ScrollPhase::Ended: {
      m_velocity.add(now, e.position.y);
      const int pack = geometry::settlePage(under, m_dragStartPack, m_velocity.velocity(now), kPackCount);
      if (m_events.dragEnded) m_events.dragEnded(pack);
      break;
    }
  }
}

}  // namespace screens
