// SPDX-License-Identifier: MIT
// The display node of a particle system: one node however many particles live, drawn as
// one batched quad list per image and blend mode. It reports the particles' bounds like
// any node, and never takes touches.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/node.h"
#include "engine/particles/particle_system.h"

namespace engine::particles {

class ParticleLayer final : public display::Node {
 public:
  explicit ParticleLayer(std::shared_ptr<ParticleSystem> system);
  [[nodiscard]] const char* typeName() const override { return "particles"; }

  /// Steps the system by `ms` and marks the node for redrawing when anything moved.
  void step(double ms);
  /// Call after changing the system directly (clear, bursts started outside a step).
  void refresh();
  [[nodiscard]] ParticleSystem& system() { return *m_system; }
  [[nodiscard]] core::Bounds localContentBounds() const override;
  /// Draw calls the last draw made (one per image and blend mode with live particles).
  [[nodiscard]] int lastBatchCount() const { return m_lastBatches; }

 protected:
  void drawContent(render::Canvas& canvas, const DrawState& state) override;
  [[nodiscard]] bool containsLocal(core::Vec2) const override { return false; }

 private:
  struct Batch {
    render::ImageEntry* image = nullptr;
    render::BlendMode blend = render::BlendMode::Normal;
    std::vector<render::Vertex> vertices;  // capacity kept between frames
  };
  void buildBatches();

  std::shared_ptr<ParticleSystem> m_system;
  std::vector<Batch> m_batches;
  std::vector<std::vector<std::uint16_t>> m_batchOf;  // [type][image] -> batch index
  std::uint64_t m_seenRevision = 0;
  mutable std::uint64_t m_boundsRevision = 0;
  mutable core::Bounds m_bounds;
  int m_lastBatches = 0;
};

}  // namespace engine::particles
