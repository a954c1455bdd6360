// SPDX-License-Identifier: MIT
#include "play/turn_buttons.h"

#include <algorithm>

#include "app/app.h"

namespace play {

using engine::display::Handle;
using engine::display::Image;

namespace {
// The ring picture's transparent margin: the buttons tuck in that far, touching its rim.
constexpr double kRingInset = 14;
// Room the buttons leave at the canvas edges, and beside the thumbnail column (its widest
// thumbnail is 106 points wide, centred 52 points from the right edge).
constexpr double kEdgeRoom = 8;
constexpr double kColumnRoom = 112;
constexpr double kCanvasHeight = 768;
}  // namespace

TurnPlaces turnPlaces(double x, double y, double ringHalf, double left, double right, double top, double bottom) {
  const double reach = ringHalf + TurnButtons::kSize / 2 - kRingInset;
  const auto inX = [&](double v) { return v >= left && v <= right; };
  const auto inY = [&](double v) { return v >= top && v <= bottom; };
  // Beside the ring, -15 on the left and +15 on the right, like the turn they make.
  if (inX(x - reach) && inX(x + reach) && inY(y)) return {{x - reach, y}, {x + reach, y}};
  // Else side by side under the ring, or over it, kept on screen.
  const double half = TurnButtons::kSize * 0.6;
  const double cx = std::clamp(x, left + half, std::max(left + half, right - half));
  for (const double row : {y + reach, y - reach})
    if (inY(row)) return {{cx - half, row}, {cx + half, row}};
  const double cy = std::clamp(y, top, bottom);
  return {{std::clamp(x - reach, left, right), cy}, {std::clamp(x + reach, left, right), cy}};
}

TurnButtons::TurnButtons(app::App& app) : m_app(app) {
  auto& f = app.engine().display();
  m_owned = std::make_unique<engine::display::Group>();
  m_owned->setName("turnbuttons");
  m_layer = m_owned->handle<engine::display::Group>();
  const std::string dir = app._gbl.imgDir + "other/";
  auto make = [&](const char* file, const char* name) {
    auto& b = f.newImage(*m_owned, dir + file, 0, 0, kSize, kSize);
    b.setName(name);
    b.setVisible(false);
    return b.handle<Image>();
  };
  m_minus = make("turn_minus.png", "kwkturnminus");
  m_plus = make("turn_plus.png", "kwkturnplus");
}

TurnButtons::~TurnButtons() {
  for (auto id : m_tweens) m_app.engine().transitions().cancel(id);
}

std::unique_ptr<engine::display::Group> TurnButtons::takeLayer() { return std::move(m_owned); }

void TurnButtons::showBeside(const engine::display::Node& ring, double left, double right) {
  const double half = kSize / 2;
  const TurnPlaces at = turnPlaces(ring.x(), ring.y(), ring.width() / 2, left + half + kEdgeRoom,
                                   right - kColumnRoom - half, half + kEdgeRoom, kCanvasHeight - half - kEdgeRoom);
  for (const auto& [b, p] : {std::pair{m_minus, at.minus}, std::pair{m_plus, at.plus}}) {
    Image* img = b.get();
    if (!img) continue;
    if (img->x() != p.x || img->y() != p.y) img->setPosition(p.x, p.y);
    if (!img->isVisible()) img->setVisible(true);
  }
}

void TurnButtons::hide() {
  for (const auto& b : {m_minus, m_plus})
    if (Image* img = b.get(); img && img->isVisible()) img->setVisible(false);
}

bool TurnButtons::showing() const {
  const Image* img = m_plus.get();
  return img && img->isVisible();
}

void TurnButtons::squeeze(const Handle<Image>& b, double scale, engine::core::Millis ms) {
  Image* img = b.get();
  if (!img) return;
  auto& transitions = m_app.engine().transitions();
  transitions.cancelTarget(*img);
  img->setScale(1, 1);
  engine::anim::TransitionSpec spec;
  spec.time = ms;
  spec.iterations = 2;  // there and back
  spec.reflect = true;
  spec.easing = engine::anim::Easing::OutQuad;
  spec.guard = m_lifetime.guard();
  std::erase_if(m_tweens, [&](engine::anim::TransitionId id) { return !transitions.isActive(id); });
  m_tweens.push_back(
      transitions.to(b, {{engine::anim::Prop::XScale, scale}, {engine::anim::Prop::YScale, scale}}, std::move(spec)));
}

void TurnButtons::press(int step) { squeeze(button(step), 0.86, 70); }

void TurnButtons::nudge(bool calm) {
  if (calm) return;
  squeeze(m_minus, 1.18, 160);
  squeeze(m_plus, 1.18, 160);
}

}  // namespace play
