// SPDX-License-Identifier: MIT
#include "engine/ui/image_button.h"

namespace engine::ui {

using display::TouchEvent;
using display::TouchPhase;

namespace {
constexpr core::Color kPressedTint{0.8f, 0.8f, 0.8f, 1};  // a pressed look for single-picture buttons
}

ImageButton::ImageButton(UiContext ctx, ImageButtonOptions options) : m_ctx(std::move(ctx)), m_opt(std::move(options)) {
  setPosition(m_opt.x, m_opt.y);
  if (m_opt.scale != 1) setScale(m_opt.scale);
  auto& def = insert(m_ctx.factory.makeImage(m_opt.defaultFile, m_opt.width, m_opt.height));
  const bool sameFile = m_opt.overFile.empty();
  const double ow = m_opt.overWidth > 0 ? m_opt.overWidth : def.width();
  const double oh = m_opt.overHeight > 0 ? m_opt.overHeight : def.height();
  auto& over = insert(m_ctx.factory.makeImage(sameFile ? m_opt.defaultFile : m_opt.overFile, ow, oh));
  if (sameFile) over.setTint(kPressedTint);
  over.setVisible(false);
  m_default = def.handle<display::Image>();
  m_over = over.handle<display::Image>();
  addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

void ImageButton::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  if (!enabled && m_touchId >= 0) m_inert = true;  // the press ends quietly with its touch
  if (!enabled) showPressed(false);
}

bool ImageButton::isOver(double x, double y) const {
  const display::Image* img = m_default.get();
  if (!img) return false;
  return img->contentBounds().grown(kReleaseMargin).contains({x, y});
}

void ImageButton::showPressed(bool pressed) {
  if (auto* d = m_default.get()) d->setVisible(!pressed);
  if (auto* o = m_over.get()) o->setVisible(pressed);
}

bool ImageButton::onTouch(const TouchEvent& e) {
  if (e.phase == TouchPhase::Began) {
    if (m_touchId >= 0) return true;  // a second finger on a held button: ignored
    m_touchId = e.id;
    m_inert = !m_enabled;
    m_ctx.input.setFocus(handle(), e.id);
    if (m_inert) return true;  // a disabled button is still solid: it keeps the whole touch
    showPressed(true);
    if (m_opt.onPress) {
      ButtonFn fn = m_opt.onPress;  // a copy: the callback may replace it
      fn(ButtonEvent{m_opt.id, e.phase, e.x, e.y, *this});
    }
    return true;
  }
  if (e.id != m_touchId) return false;
  if (m_inert) {
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) finish(e, false);
    return true;
  }
  switch (e.phase) {
    case TouchPhase::Moved: showPressed(isOver(e.x, e.y)); break;
    case TouchPhase::Ended: finish(e, isOver(e.x, e.y) || m_opt.actOnReleaseOutside); break;
    case TouchPhase::Cancelled: {
      // Cancelled while we still hold the focus: the system ended the touch (the app's rule
      // makes that a press). Without the focus, another widget (a scroll view) took the
      // gesture over, and the child of a drag must not act.
      const bool takenOver = !(m_ctx.input.focus(e.id) == handle());
      finish(e, m_opt.actOnCancel && !takenOver);
      break;
    }
    case TouchPhase::Began: break;
  }
  return true;
}

void ImageButton::finish(const TouchEvent& e, bool act) {
  if (m_ctx.input.focus(e.id) == handle()) m_ctx.input.clearFocus(e.id);
  m_touchId = -1;
  m_inert = false;
  showPressed(false);
  if (act && m_opt.onRelease) {
    ButtonFn fn = m_opt.onRelease;
    fn(ButtonEvent{m_opt.id, e.phase, e.x, e.y, *this});
  }
}

ImageButton& newImageButton(display::Group& parent, const UiContext& ctx, ImageButtonOptions options) {
  return parent.insert(std::make_unique<ImageButton>(ctx, std::move(options)));
}

ImageButton& newCornerCancelButton(display::Group& parent, const UiContext& ctx, const std::string& id,
                                   const std::string& image, double w, double h, ButtonFn onRelease) {
  ImageButtonOptions c;
  c.id = id;
  c.defaultFile = image;
  c.width = w;
  c.height = h;
  c.x = ctx.stage.visible().xMax - 56;
  c.y = 50;
  c.onRelease = std::move(onRelease);
  auto& b = newImageButton(parent, ctx, std::move(c));
  b.setName(id);
  return b;
}

}  // namespace engine::ui
