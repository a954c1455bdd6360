// SPDX-License-Identifier: MIT
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

using core::Vec2;

const char* scrollPhaseName(ScrollPhase p) {
  switch (p) {
    case ScrollPhase::Began: return "began";
    case ScrollPhase::Moved: return "moved";
    case ScrollPhase::Ended: return "ended";
  }
  return "?";
}

const char* scrollDirectionName(ScrollDirection d) {
  switch (d) {
    case ScrollDirection::None: return "none";
    case ScrollDirection::Up: return "up";
    case ScrollDirection::Down: return "down";
    case ScrollDirection::Left: return "left";
    case ScrollDirection::Right: return "right";
  }
  return "?";
}

ScrollView::ScrollView(UiContext ctx, ScrollViewOptions o)
    : m_ctx(std::move(ctx)),
      m_width(std::max(0.0, o.width)),
      m_height(std::max(0.0, o.height)),
      m_scrollX(o.horizontalScroll),
      m_scrollY(o.verticalScroll),
      m_locked(o.locked),
      m_scrollWidth(o.scrollWidth),
      m_scrollHeight(o.scrollHeight),
      m_listener(std::move(o.listener)),
      m_ticker(m_ctx, [this](core::Millis dt) { stepMotion(dt); }) {
  setPosition(o.left, o.top);
  auto& clip = add<display::ClipGroup>(m_width, m_height);
  m_clip = clip.handle<display::ClipGroup>();
  if (o.background) {
    auto& bg = clip.add<display::Rect>(m_width, m_height);
    bg.setPosition(m_width / 2, m_height / 2);
    bg.setFillColor(*o.background);
  }
  m_content = clip.add<display::Group>().handle<display::Group>();
  // An invisible sheet over the content sees every touch in the window first, so that it
  // can tell taps (passed on to the children) from drags (kept).
  auto& catcher = clip.add<display::Rect>(m_width, m_height);
  catcher.setPosition(m_width / 2, m_height / 2);
  catcher.setAlpha(0);
  catcher.setHitTestable(true);
  catcher.setPassesPressesOn(true);
  catcher.addTouchListener([this](const display::TouchEvent& e) { return onCatcherTouch(e); });
  catcher.addTapListener([this](const display::TapEvent&) {
    // The tap of a finger that only stopped a moving view is not meant for a child.
    const bool swallow = m_swallowTap;
    m_swallowTap = false;
    return swallow;
  });
  m_catcher = catcher.handle<display::Rect>();
}

Vec2 ScrollView::contentPosition() const {
  const display::Group* c = m_content.get();
  return c ? Vec2{c->x(), c->y()} : Vec2{};
}

Vec2 ScrollView::measuredExtent() const {
  const display::Group* c = m_content.get();
  if (!c) return {};
  const core::Bounds cb = c->contentBounds();
  if (cb.empty()) return {};
  const core::Bounds local = c->worldTransform().inverse().mapRect(cb.xMin, cb.yMin, cb.width(), cb.height());
  return {std::max(0.0, local.xMax), std::max(0.0, local.yMax)};
}

double ScrollView::scrollWidth() const {
  return m_scrollWidth > 0 ? m_scrollWidth : std::max(m_width, measuredExtent().x);
}

double ScrollView::scrollHeight() const {
  return m_scrollHeight > 0 ? m_scrollHeight : std::max(m_height, measuredExtent().y);
}

AxisLimits ScrollView::limitsX() const { return AxisLimits{std::min(0.0, m_width - scrollWidth()), 0}; }
AxisLimits ScrollView::limitsY() const { return AxisLimits{std::min(0.0, m_height - scrollHeight()), 0}; }

Vec2 ScrollView::rawOf(Vec2 shown) const {
  return {unbandOffset(shown.x, limitsX(), m_width), unbandOffset(shown.y, limitsY(), m_height)};
}

void ScrollView::setShown(Vec2 p) {
  display::Group* c = m_content.get();
  if (!c) return;
  c->setPosition(m_scrollX ? p.x : c->x(), m_scrollY ? p.y : c->y());
}

void ScrollView::setLocked(bool locked) {
  m_locked = locked;
  if (locked && m_g.mode == Mode::Dragging) m_g.mode = Mode::Held;  // the finger stays, the view stops
}

bool ScrollView::isMoving() const {
  return m_g.mode == Mode::Dragging || m_ticker.running() || (m_tween && m_ctx.transitions.isActive(m_tween));
}

bool ScrollView::stopMotion() {
  const bool wasMoving = m_ticker.running() || (m_tween && m_ctx.transitions.isActive(m_tween));
  m_ticker.stop();
  if (m_tween) m_ctx.transitions.cancel(m_tween);
  m_tween = {};
  m_mx.settled = m_my.settled = true;
  return wasMoving;
}

void ScrollView::scrollToPosition(double x, double y, core::Millis timeMs, std::function<void()> onComplete) {
  stopMotion();
  // A finger dragging now would fight the scroll: it is ignored until it lifts.
  if (m_g.mode == Mode::Dragging) m_g.mode = Mode::Held;
  if (timeMs <= 0 || !m_content) {
    if (display::Group* c = m_content.get()) c->setPosition(x, y);
    if (onComplete) onComplete();
    return;
  }
  anim::TransitionSpec spec;
  spec.time = timeMs;
  spec.easing = anim::Easing::OutQuad;
  spec.guard = m_life.guard();
  spec.onComplete = [this, done = std::move(onComplete)] {
    m_tween = {};
    if (done) done();
  };
  m_tween = m_ctx.transitions.to(m_content, {{anim::Prop::X, x}, {anim::Prop::Y, y}}, std::move(spec));
}

void ScrollView::release(Vec2 velocity) {
  const Vec2 p = contentPosition();
  m_mx.launch(p.x, velocity.x, limitsX());
  m_my.launch(p.y, velocity.y, limitsY());
  if (!m_scrollX) m_mx.settled = true;
  if (!m_scrollY) m_my.settled = true;
  if (!m_mx.settled || !m_my.settled) m_ticker.start();
}

void ScrollView::stepMotion(core::Millis dtMs) {
  if (!m_content) {
    m_ticker.stop();
    return;
  }
  const bool crossedX = m_mx.step(dtMs, limitsX());
  const bool crossedY = m_my.step(dtMs, limitsY());
  const double vx = m_mx.vel, vy = m_my.vel;
  setShown({m_mx.pos, m_my.pos});
  if (crossedY) emit(ScrollPhase::Ended, true, vy < 0 ? ScrollDirection::Up : ScrollDirection::Down);
  if (crossedX) emit(ScrollPhase::Ended, true, vx < 0 ? ScrollDirection::Left : ScrollDirection::Right);
  if (m_mx.settled && m_my.settled) m_ticker.stop();
}

void ScrollView::emit(ScrollPhase phase, bool limit, ScrollDirection dir) {
  if (!m_listener) return;
  // A copy: the listener may replace itself or remove the view.
  ScrollListener fn = m_listener;
  fn(ScrollEvent{phase, limit, dir, contentPosition()});
}

void ScrollView::checkLimits(ScrollPhase phase, ScrollDirection dir) {
  const Vec2 p = contentPosition();
  constexpr double kEps = 0.5;  // a rounding hair past the edge is not a report
  const AxisLimits lx = limitsX(), ly = limitsY();
  const bool pastX = m_scrollX && (p.x > lx.max + kEps || p.x < lx.min - kEps);
  const bool pastY = m_scrollY && (p.y > ly.max + kEps || p.y < ly.min - kEps);
  if (pastY && !m_g.limitShownY) emit(phase, true, dir);
  else if (pastX && !m_g.limitShownX) emit(phase, true, dir);
  m_g.limitShownX = pastX;
  m_g.limitShownY = pastY;
}

ScrollView& newScrollView(display::Group& parent, const UiContext& ctx, ScrollViewOptions options) {
  return parent.insert(std::make_unique<ScrollView>(ctx, std::move(options)));
}

}  // namespace engine::ui
