// SPDX-License-Identifier: MIT
#include "play/focus_ring.h"

#include <algorithm>

namespace play {

using engine::core::Color;
using engine::display::Rect;

namespace {

struct Layer {
  double width;   // stroke width, points
  Color color;
};
// Outside in: a soft dark halo fading outwards (each stroke lies over the narrower ones,
// so the alphas add up towards the middle), a thick white band, a coloured line inside.
constexpr size_t kHalo = 5;
constexpr std::array<Layer, kHalo + 2> kLayers = {{
    {32, {0.04, 0.07, 0.20, 0.06}},
    {25, {0.04, 0.07, 0.20, 0.09}},
    {19, {0.04, 0.07, 0.20, 0.13}},
    {13, {0.04, 0.07, 0.20, 0.20}},
    {9, {0.04, 0.07, 0.20, 0.35}},
    {6, {1, 1, 1, 1}},
    {2.5, {0.16, 0.55, 1.0, 1}},
}};
constexpr Color kCarryLine{1.0, 0.70, 0.05, 1};

}  // namespace

FocusRing::FocusRing(engine::display::Group& layer, size_t index, const engine::core::Bounds& screen)
    : m_screen(screen) {
  auto& group = static_cast<engine::display::Group&>(layer.insertAt(index, std::make_unique<engine::display::Group>()));
  group.setName("focusring");
  group.setVisible(false);
  m_group = group.handle<engine::display::Group>();
  for (size_t i = 0; i < kLayers.size(); ++i) {
    auto& r = group.add<Rect>(100, 100, kCorner);
    r.setAnchor(0.5, 0.5);
    r.setNoFill();
    r.setStrokeColor(kLayers[i].color);
    r.setStrokeWidth(kLayers[i].width);
    m_rects[i] = r.handle<Rect>();
  }
}

FocusRing::~FocusRing() {
  if (auto* g = m_group.get()) g->removeSelf();
}

void FocusRing::showAround(const engine::core::Bounds& around, bool carrying) {
  auto* group = m_group.get();
  if (!group) return;
  // The white band and most of the halo stay on the screen.
  const double inset = kMargin + kLayers[kHalo].width / 2 + 3;
  engine::core::Bounds b = around;
  b.xMin = std::max(b.xMin, m_screen.xMin + inset);
  b.yMin = std::max(b.yMin, m_screen.yMin + inset);
  b.xMax = std::min(b.xMax, m_screen.xMax - inset);
  b.yMax = std::min(b.yMax, m_screen.yMax - inset);
  const double w = b.xMax - b.xMin + 2 * kMargin, h = b.yMax - b.yMin + 2 * kMargin;
  if (!(w > 0 && h > 0)) return hide();
  if (auto* parent = group->parent()) {
    const auto c = parent->contentToLocal({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    group->setPosition(c.x, c.y);
  }
  for (size_t i = 0; i < m_rects.size(); ++i) {
    Rect* r = m_rects[i].get();
    if (!r) continue;
    // The halo lies outside the core, the line inside it: each its own distance out.
    const double grow = i < kHalo ? kLayers[i].width / 2 - 2 : i == kHalo ? 0 : -4;
    if (r->width() != w + 2 * grow || r->height() != h + 2 * grow) r->setSize(w + 2 * grow, h + 2 * grow);
  }
  if (carrying != m_carrying)
    if (Rect* line = m_rects.back().get()) line->setStrokeColor(carrying ? kCarryLine : kLayers.back().color);
  m_carrying = carrying;
  group->setVisible(true);
}

void FocusRing::hide() {
  if (auto* g = m_group.get()) g->setVisible(false);
}

bool FocusRing::showing() const {
  const auto* g = m_group.get();
  return g && g->isVisible();
}

}  // namespace play
