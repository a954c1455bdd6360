// SPDX-License-Identifier: MIT
#include "play/warm_ring.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/audio_list.h"
#include "play/puzzle_state.h"

namespace play {

namespace {
constexpr int kTickEntry = 10;  // the ring's plain tick in the audio list
// Gold at full warmth; the ring's white glass takes the colour, its sun arrows stay warm.
constexpr engine::core::Color kGold{1.0f, 0.78f, 0.22f, 1.0f};
}  // namespace

double angleGap(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

std::optional<double> nearestGap(int Type, const std::string& Shape, double x, double y, double rotation,
                                 std::span<const RingSpot> spots, SnapRule rule) {
  std::optional<double> best;
  for (size_t i = 0; i < spots.size(); ++i) {
    const RingSpot& s = spots[i];
    if (!s.free || s.Shape != Shape || s.box.empty()) continue;
    if (rule == SnapRule::Easy && static_cast<int>(i) != Type - 1) continue;
    const bool near = x > s.box.xMin - kNearSpot && x < s.box.xMax + kNearSpot && y > s.box.yMin - kNearSpot &&
                      y < s.box.yMax + kNearSpot;
    if (!near) continue;
    for (int a : s.rotate) {
      const double gap = angleGap(rotation, a);
      if (!best || gap < *best) best = gap;
    }
  }
  return best;
}

double ringWarmth(double gapDeg) { return std::clamp(1.0 - gapDeg / kColdAtDeg, 0.0, 1.0); }

engine::core::Color warmTint(double warmth) {
  const float w = static_cast<float>(std::clamp(warmth, 0.0, 1.0));
  return {1.0f + (kGold.r - 1.0f) * w, 1.0f + (kGold.g - 1.0f) * w, 1.0f + (kGold.b - 1.0f) * w, 1.0f};
}

WarmRing::WarmRing(app::App& app, PuzzleVisit& visit) : m_app(app), m_visit(visit) {
  m_tick = app.audio().loadSound(app.resource(app._gbl.audioDir + "tick_warm.mp3"));
}

WarmRing::~WarmRing() { m_app.audio().release(m_tick); }

std::optional<double> WarmRing::gapNow() {
  const auto& g = m_app._gbl;
  const engine::display::Node* ring = m_visit.ring.get();
  const engine::display::Node* obj = g.ActiveImage.object.get();
  if (!ring || !obj || ring->alpha() == 0 || g.isTexture) return std::nullopt;
  const PieceInfo* piece = nullptr;
  for (const PieceInfo& p : m_visit.piece)
    if (p.node.get() == obj) piece = &p;
  if (!piece || piece->isPlaced) return std::nullopt;  // stickers have no spot
  // The spots never move: they are read once, and only whether each is free is looked at again.
  const auto& targets = m_visit.levelModule->targets();
  if (m_spots.size() != targets.size()) {
    m_spots.clear();
    for (const TargetInfo& t : targets) {
      const auto* img = t.image.get();
      m_spots.push_back({t.Shape, true, img ? img->contentBounds() : engine::core::Bounds{}, t.rotate});
    }
  }
  for (size_t i = 0; i < m_spots.size(); ++i) m_spots[i].free = !m_visit.spotTaken(i);
  engine::core::Vec2 c{obj->x(), obj->y()};
  if (const auto* parent = obj->parent()) c = parent->localToContent(c);
  return nearestGap(piece->Type, piece->Shape, c.x, c.y, obj->rotation(), m_spots, m_visit.rule);
}

void WarmRing::update() {
  engine::display::Node* ring = m_visit.ring.get();
  if (!ring) return;
  const auto gap = gapNow();
  m_warmth = gap ? ringWarmth(*gap) : 0;
  const auto tint = warmTint(m_warmth);
  if (!(ring->tint() == tint)) ring->setTint(tint);
}

bool WarmRing::stepSound() {
  const auto gap = gapNow();
  if (!gap || *gap != 0 || !m_tick) return false;
  auto* list = m_app._gbl.audiolist;
  // The plain tick's own channel: the two never sound together, and lifting the finger
  // stops either.
  const int channel = list ? list->entry(kTickEntry).channel : 0;
  if (channel <= 0) return false;
  m_app.audio().stop(channel);
  m_app.audio().play(m_tick, engine::audio::PlayOptions(channel));
  return true;
}

}  // namespace play
