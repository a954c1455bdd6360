// SPDX-License-Identifier: MIT
#include "play/focus_ring.h"

namespace play {

using engine::core::Color;
using engine::display::Rect;

namespace {

struct Layer {
  double width;   // stroke width, points
  Color color;
};
// Outside in: a soft dark halo fading outwards, a thick white band, a coloured line inside.
constexpr std::array<Layer, 5> kLayers = {{
    {24, {0.04, 0.07, 0.20, 0.16}},
    {16, {0.04, 0.07, 0.20, 0.30}},
    {10, {0.04, 0.07, 0.20, 0.55}},
    {6, {1, 1, 1, 1}},
    {2.5, {0.16, 0.55, 1.0, 1}},
}};
constexpr Color kCarryLine{1.0, 0.70, 0.05, 1};

}  // namespace

FocusRing::FocusRing(engine::display::Group& layer) {
  auto& group = layer.add<engine::display::Group>();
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

void FocusRing::showAround(const engine::core::Bounds& b, bool carrying) {
  auto* group = m_group.get();
  if (!group) return;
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
    const double grow = i < 3 ? kLayers[i].width / 2 : i == 3 ? 0 : -4;
    if (r->width() != w + 2 * grow || r->height() != h + 2 * grow) r->setSize(w + 2 * grow, h + 2 * grow);
  }
  if (carrying != m_carrying)
    if (Rect* line = m_rects.back().get()) line->setStrokeColor(carrying ? kCarryLine : kLayers.back().color);
  m_carrying = carrying;
  group->toFront();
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
