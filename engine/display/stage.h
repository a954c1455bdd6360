// SPDX-License-Identifier: MIT
// The root of the display tree: owns the top-level group, knows the canvas metrics,
// frees removed nodes at the end of the frame, draws and hit-tests.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/group.h"
#include "engine/render/renderer.h"

namespace engine::display {

class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  [[nodiscard]] Group& root();
  /// The stage a root group belongs to (nullptr for any other group).
  static Stage* ofRoot(const Group& g);

  void setMetrics(const render::CanvasMetrics& m);
  [[nodiscard]] const render::CanvasMetrics& metrics() const { return m_metrics; }
  /// Visible width / 1024: full-screen art is made 1024 * scaleX wide.
  [[nodiscard]] double scaleX() const { return m_metrics.scaleX; }
  [[nodiscard]] const core::Bounds& visible() const { return m_metrics.visible; }

  /// Any visible change since the last draw?
  [[nodiscard]] bool dirty() const;
  /// What the next screen frame must repaint (canvas points), gathered from the nodes that
  /// changed since the last call; brings every node's drawn box up to date.
  [[nodiscard]] render::FrameDamage takeDamage();
  /// A canvas rectangle to repaint at the next screen frame (a removed node's old place).
  void addDamage(const core::Bounds& box);
  /// The next screen frame repaints the whole output, the strips beyond the canvas too.
  void invalidateAll() { m_fullDamage = true; }
  /// Draws the tree onto `canvas` with `root` as the canvas-to-output transform; with
  /// `cull`, only nodes whose drawn box meets it. A draw that is not the screen's own frame
  /// (a screenshot) leaves the dirty state alone.
  void draw(render::Canvas& canvas, const core::Affine& root, bool isScreenFrame = true,
            const core::Bounds* cull = nullptr);
  /// With cull rectangles, drawing starts at the last node covering one opaquely (on by
  /// default; off only to compare against drawing everything).
  void setOcclusion(bool on) { m_occlusion = on; }
  /// Would drawing with `cull` paint all of it opaquely (so it needs no clearing first)?
  [[nodiscard]] bool covers(const core::Affine& root, const core::Bounds& cull) const;
  /// Draws only `node`'s subtree (capture of one object) as if it stood where it is.
  void drawNode(Node& node, render::Canvas& canvas, const core::Affine& root);

  /// Nodes under the canvas point in dispatch order: top-most first, children before the
  /// groups that contain them. Invisible (or transparent) nodes are skipped unless hit-testable.
  [[nodiscard]] std::vector<NodeHandle> hitTest(core::Vec2 p) const;

  /// Keeps a removed subtree alive until the end of the frame.
  void bury(std::unique_ptr<Node> node);
  void flushRemoved();

 private:
  class Root;
  std::unique_ptr<Root> m_root;
  render::CanvasMetrics m_metrics;
  std::uint64_t m_drawnRevision = 0;
  bool m_occlusion = true;
  [[nodiscard]] Node::DrawState rootState(const core::Affine& root, const core::Bounds* cull) const;
  std::vector<core::Bounds> m_pendingDamage;
  bool m_fullDamage = true;
  std::vector<std::unique_ptr<Node>> m_graveyard;
};

}  // namespace engine::display
