// SPDX-License-Identifier: MIT
#include "play/turn_buttons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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
// The left button panel (146 points wide) comes down over the left edge whenever its tab
// is pulled, and above the ring layer: the buttons keep to its right.
constexpr double kPanelRoom = 150;
constexpr double kCanvasHeight = 768;
// A button this close to a spot the piece may go to would take the tap meant for the spot.
constexpr double kClearRadius = TurnButtons::kSize / 2 + 24;
}  // namespace

TurnPlaces turnPlaces(double x, double y, double ringHalf, double left, double right, double top, double bottom,
                      std::span<const engine::core::Vec2> keepClear) {
  const double reach = ringHalf + TurnButtons::kSize / 2 - kRingInset;
  const auto inX = [&](double v) { return v >= left && v <= right; };
  const auto inY = [&](double v) { return v >= top && v <= bottom; };
  const auto covered = [&](const TurnPlaces& at) {
    return std::count_if(keepClear.begin(), keepClear.end(), [&](const engine::core::Vec2& q) {
      return std::hypot(at.minus.x - q.x, at.minus.y - q.y) < kClearRadius ||
             std::hypot(at.plus.x - q.x, at.plus.y - q.y) < kClearRadius;
    });
  };
  // Beside the ring, -15 on the left and +15 on the right, like the turn they make; else
  // lower or higher on the ring's two sides; else side by side under the ring or over it,
  // moved along or a row further out where a spot the piece may go to lies there.
  std::vector<TurnPlaces> fitting;
  const auto consider = [&](const TurnPlaces& at) {
    if (inX(at.minus.x) && inX(at.plus.x) && inY(at.minus.y) && inY(at.plus.y)) fitting.push_back(at);
  };
  const auto onRing = [&](double degMinus, double degPlus) {
    const double a = degMinus * std::numbers::pi / 180, b = degPlus * std::numbers::pi / 180;
    return TurnPlaces{{x + reach * std::cos(a), y + reach * std::sin(a)}, {x + reach * std::cos(b), y + reach * std::sin(b)}};
  };
  consider(onRing(180, 0));
  consider(onRing(135, 45));
  consider(onRing(225, -45));
  const double half = TurnButtons::kSize * 0.6;
  const double cx = std::clamp(x, left + half, std::max(left + half, right - half));
  const double further = reach + TurnButtons::kSize * 1.1;  // a row lower still, clear of a spot under the ring
  for (const double row : {y + reach, y - reach, y + further, y - further})
    for (const double shift : {0.0, -2 * half, 2 * half, -4 * half, 4 * half})
      consider({{cx + shift - half, row}, {cx + shift + half, row}});
  // The first place that covers no spot, else the first that covers the fewest.
  if (!fitting.empty()) {
    return *std::min_element(fitting.begin(), fitting.end(),
                             [&](const TurnPlaces& a, const TurnPlaces& b) { return covered(a) < covered(b); });
  }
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

void TurnButtons::showBeside(const engine::display::Node& ring, double left, double right,
                             std::span<const engine::core::Vec2> keepClear) {
  const double half = kSize / 2;
  const TurnPlaces at = turnPlaces(ring.x(), ring.y(), ring.width() / 2, left + kPanelRoom + half,
                                   right - kColumnRoom - half, half + kEdgeRoom, kCanvasHeight - half - kEdgeRoom,
                                   keepClear);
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
