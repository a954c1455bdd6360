// SPDX-License-Identifier: MIT
#include "play/orb_fn.h"

#include <cmath>
#include <numbers>

#include "app/app.h"
#include "app/audio_list.h"

namespace play {

namespace {
constexpr const char* kFadeName = "newalpha";
constexpr int kTickEntry = 10;
}  // namespace

std::optional<OrbDecider::Decision> OrbDecider::move(int angle) {
  ++m_moves;
  if (m_moves == kReferenceAt) m_reference = angle;
  if (m_moves < kDecideAt) return std::nullopt;
  m_moves = 0;
  const int ref = m_reference.value_or(angle);
  const int delta = ref - angle;
  // The two samples lie on either side of the +-180 line: the finger kept its direction.
  if (delta < -100 || delta > 100) return Decision{m_lastStep};
  if (angle > ref) {
    m_lastStep = kStep;
    return Decision{m_lastStep};
  }
  if (angle < ref) {
    m_lastStep = -kStep;
    return Decision{m_lastStep};
  }
  return std::nullopt;
}

int fingerAngle(double cx, double cy, double x, double y) {
  return static_cast<int>(std::ceil(std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi));
}

double turnedAngle(double rotation, int step) {
  const double r = rotation + step;
  return (r == 360 || r == -360) ? 0 : r;
}

void OrbFn::cancelFade(app::App& app) {
  if (auto id = app._gbl.transitionStash.get(kFadeName)) {
    app.engine().transitions().cancel(*id);
    app._gbl.transitionStash.erase(kFadeName);
  }
}

void OrbFn::fadeLater(app::App& app) {
  cancelFade(app);
  engine::anim::TransitionSpec spec;
  spec.time = 0;
  spec.delay = 2000;
  app._gbl.transitionStash.set(kFadeName,
                               app.engine().transitions().to(app._gbl.orb, {{engine::anim::Prop::Alpha, 0}}, spec));
}

void OrbFn::turnActive(app::App& app, int step) {
  auto& g = app._gbl;
  engine::display::Node* obj = g.ActiveImage.object.get();
  if (!obj) return;
  if (step != 0) {
    if (g.isTexture) {
      obj->setMaskRotation(turnedAngle(obj->maskRotation(), step));
    } else {
      obj->setRotation(turnedAngle(obj->rotation(), step));
      if (auto* img = g.ActiveImage.img.get()) img->setRotation(obj->rotation());
    }
  }
  const bool ownTick = step != 0 && !g.isTexture && m_stepSound && m_stepSound();
  if (!ownTick && g.audiolist) g.audiolist->play(kTickEntry);
}

bool OrbFn::onOrbTouch(app::App& app, const engine::display::TouchEvent& e) {
  using engine::display::TouchPhase;
  auto& g = app._gbl;
  switch (e.phase) {
    case TouchPhase::Began: cancelFade(app); break;
    case TouchPhase::Moved: {
      engine::display::Node* obj = g.ActiveImage.object.get();
      if (g.isDrag || !obj) break;
      engine::core::Vec2 c{obj->x(), obj->y()};
      if (auto* parent = obj->parent()) c = parent->localToContent(c);
      if (g.isTexture) {
        c.x += obj->maskX();
        c.y += obj->maskY();
      }
      const auto decision = m_decider.move(fingerAngle(c.x, c.y, e.x, e.y));
      if (decision) turnActive(app, decision->step);
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (g.audiolist) g.audiolist->stop(kTickEntry);
      fadeLater(app);
      break;
  }
  return false;
}

}  // namespace play
