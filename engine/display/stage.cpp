// SPDX-License-Identifier: MIT
#include "engine/display/stage.h"

#include <cmath>

#include "engine/display/damage.h"

namespace engine::display {

class Stage::Root final : public Group {
 public:
  explicit Root(Stage& s) : m_stage(s) {}
  [[nodiscard]] const char* typeName() const override { return "stage"; }
  Stage& m_stage;  // the stage owns this root; it never outlives it
  void touch() { markContentDirty(); }
};

Stage::Stage() : m_root(std::make_unique<Root>(*this)) {}

Stage::~Stage() {
  m_graveyard.clear();
  m_root.reset();
}

Group& Stage::root() { return *m_root; }

Stage* Stage::ofRoot(const Group& g) {
  auto* r = dynamic_cast<const Root*>(&g);
  return r ? &r->m_stage : nullptr;
}

void Stage::setMetrics(const render::CanvasMetrics& m) {
  m_metrics = m;
  m_root->touch();
  m_fullDamage = true;
}

bool Stage::dirty() const {
  return m_fullDamage || !m_pendingDamage.empty() || m_root->subtreeRevision() != m_drawnRevision;
}

render::FrameDamage Stage::takeDamage() {
  render::FrameDamage d;
  d.rects = std::move(m_pendingDamage);
  m_pendingDamage.clear();
  DamageTracker::collect(*m_root, d.rects);
  d.full = m_fullDamage;
  m_fullDamage = false;
  return d;
}

void Stage::addDamage(const core::Bounds& box) { addDamageRect(m_pendingDamage, box); }

Node::DrawState Stage::rootState(const core::Affine& root, const core::Bounds* cull) const {
  core::Bounds pixels;
  if (cull && m_occlusion) {
    const core::Bounds b = root.mapRect(cull->xMin, cull->yMin, cull->width(), cull->height());
    pixels = core::Bounds{std::round(b.xMin), std::round(b.yMin), std::round(b.xMax), std::round(b.yMax)};
  }
  return Node::DrawState{root, 1.0, cull, pixels};
}

bool Stage::covers(const core::Affine& root, const core::Bounds& cull) const {
  return m_root->coversCull(rootState(root, &cull));
}

void Stage::draw(render::Canvas& canvas, const core::Affine& root, bool isScreenFrame, const core::Bounds* cull) {
  const std::uint64_t rev = m_root->subtreeRevision();
  m_root->draw(canvas, rootState(root, cull));
  if (isScreenFrame) m_drawnRevision = rev;
}

void Stage::drawNode(Node& node, render::Canvas& canvas, const core::Affine& root) {
  core::Affine parentWorld;
  if (node.parent()) parentWorld = node.parent()->worldTransform();
  double alpha = 1;
  for (const Node* p = node.parent(); p; p = p->parent()) alpha *= p->alpha();
  node.draw(canvas, Node::DrawState{root * parentWorld, alpha});
}

namespace {

bool considered(const Node& n) { return (n.isVisible() && n.alpha() > 0) || n.isHitTestable(); }

// The point in the node's local space, from the point in its parent's space. Most nodes are
// only translated, so the common case costs two subtractions.
bool toLocal(const Node& n, core::Vec2 p, core::Vec2& out) {
  double x = p.x - n.x(), y = p.y - n.y();
  if (n.rotation() != 0) {
    const double r = -core::toRadians(n.rotation()), c = std::cos(r), s = std::sin(r);
    const double rx = x * c - y * s, ry = x * s + y * c;
    x = rx;
    y = ry;
  }
  if (n.xScale() != 1 || n.yScale() != 1) {
    if (n.xScale() == 0 || n.yScale() == 0) return false;
    x /= n.xScale();
    y /= n.yScale();
  }
  out = {x, y};
  return true;
}

// Appends hits of `n`'s subtree in dispatch order; `p` is in the parent's coordinates.
bool collect(const Node& n, core::Vec2 p, const core::Affine& parentWorld, core::Vec2 canvas,
             std::vector<NodeHandle>& out) {
  if (!considered(n)) return false;
  core::Vec2 local;
  if (!toLocal(n, p, local)) return false;
  if (const Group* g = n.asGroup()) {
    if (!g->admitsHit(local)) return false;  // clipped away (a scroll window)
    if (!n.hasMask()) {
      // Skip a whole subtree the point cannot reach (bounds are cached per group).
      const core::Bounds b = g->localContentBounds();
      const double pad = 8;
      if (b.empty() || local.x < b.xMin - pad || local.x > b.xMax + pad || local.y < b.yMin - pad ||
          local.y > b.yMax + pad)
        return false;
    }
    const core::Affine world = parentWorld * n.localTransform();
    bool any = false;
    for (size_t i = g->numChildren(); i-- > 0;) any = collect(*g->child(i), local, world, canvas, out) || any;
    if (any) out.push_back(n.handle());
    return any;
  }
  {
    // Cheap reject on the box; the node's own test (circle, polygon, mask) follows.
    const core::Bounds b = n.localContentBounds();
    const double pad = 8;  // strokes and line reach may pass the box a little
    if (local.x < b.xMin - pad || local.x > b.xMax + pad || local.y < b.yMin - pad || local.y > b.yMax + pad)
      return false;
  }
  if (n.hitsContent(canvas, parentWorld * n.localTransform())) {
    out.push_back(n.handle());
    return true;
  }
  return false;
}

}  // namespace

std::vector<NodeHandle> Stage::hitTest(core::Vec2 p) const {
  std::vector<NodeHandle> out;
  collect(*m_root, p, core::Affine{}, p, out);
  return out;
}

void Stage::bury(std::unique_ptr<Node> node) { m_graveyard.push_back(std::move(node)); }

void Stage::flushRemoved() {
  // Destructors may remove more nodes (a group clearing itself): loop until calm.
  while (!m_graveyard.empty()) {
    auto batch = std::move(m_graveyard);
    m_graveyard.clear();
    batch.clear();
  }
}

}  // namespace engine::display
