// SPDX-License-Identifier: MIT
#include "engine/particles/particle_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace engine::particles {

ParticleLayer::ParticleLayer(std::shared_ptr<ParticleSystem> system) : m_system(std::move(system)) {}

void ParticleLayer::step(double ms) {
  m_system->step(ms);
  refresh();
}

void ParticleLayer::refresh() {
  if (m_system->revision() == m_seenRevision) return;
  m_seenRevision = m_system->revision();
  markContentDirty();
}

core::Bounds ParticleLayer::localContentBounds() const {
  if (m_boundsRevision != m_system->revision()) {
    m_bounds = m_system->bounds();
    m_boundsRevision = m_system->revision();
  }
  return m_bounds;
}

void ParticleLayer::buildBatches() {
  // Types that share an image and a blend mode (big and small snow) share one batch; the
  // batches are drawn in the order their first type was made.
  for (auto& b : m_batches) b.vertices.clear();
  m_batchOf.resize(m_system->typeCount());
  size_t used = 0;
  for (size_t t = 0; t < m_system->typeCount(); ++t) {
    const auto& images = m_system->typeImages(t);
    const render::BlendMode blend = m_system->typeDef(t).blend;
    m_batchOf[t].resize(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
      size_t b = 0;
      while (b < used && !(m_batches[b].image == images[i].get() && m_batches[b].blend == blend)) ++b;
      if (b == used) {
        if (used == m_batches.size()) m_batches.emplace_back();
        m_batches[used].image = images[i].get();
        m_batches[used].blend = blend;
        ++used;
      }
      m_batchOf[t][i] = static_cast<std::uint16_t>(b);
    }
  }
  m_batches.resize(used);
}

void ParticleLayer::drawContent(render::Canvas& canvas, const DrawState& state) {
  m_lastBatches = 0;
  if (m_system->count() == 0) return;
  buildBatches();
  const core::Affine& w = state.world;
  const core::Color tint = this->tint();
  const double alpha = state.alpha * tint.a;
  auto c8 = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  for (const Particle& p : m_system->particles()) {
    const ParticleTypeDef& d = m_system->typeDef(p.type);
    const std::uint8_t a = c8(std::min(1.0, p.alpha) * alpha);
    const double s = p.drawnScale();
    if (a == 0 || s <= 0) continue;
    const double hw = d.imageWidth * s / 2, h = d.imageHeight * s;
    const double top = -d.anchorY * h, bottom = top + h;
    const double r = core::toRadians(p.rotation), cs = std::cos(r), sn = std::sin(r);
    // Image axes in output pixels: world's linear part applied to the turned unit axes.
    const double axX = w.a * cs + w.c * sn, axY = w.b * cs + w.d * sn;
    const double ayX = -w.a * sn + w.c * cs, ayY = -w.b * sn + w.d * cs;
    const double cx = w.a * p.x + w.c * p.y + w.tx, cy = w.b * p.x + w.d * p.y + w.ty;
    const std::uint8_t cr = c8(p.r * tint.r), cg = c8(p.g * tint.g), cb = c8(p.b * tint.b);
    auto corner = [&](double lx, double ly, float u, float v) {
      return render::Vertex{static_cast<float>(cx + axX * lx + ayX * ly), static_cast<float>(cy + axY * lx + ayY * ly),
                            cr, cg, cb, a, u, v};
    };
    auto& out = m_batches[m_batchOf[p.type][p.image]].vertices;
    out.push_back(corner(-hw, top, 0, 0));
    out.push_back(corner(hw, top, 1, 0));
    out.push_back(corner(hw, bottom, 1, 1));
    out.push_back(corner(-hw, bottom, 0, 1));
  }
  for (auto& b : m_batches) {
    if (b.vertices.empty()) continue;
    canvas.drawQuads(*b.image, b.vertices.data(), b.vertices.size(), b.blend);
    ++m_lastBatches;
  }
}

}  // namespace engine::particles
