// SPDX-License-Identifier: MIT
#include "engine/display/node.h"

#include <algorithm>
#include <cmath>

#include "engine/display/group.h"
#include "engine/display/stage.h"
#include "engine/render/canvas.h"
#include "engine/render/image_cache.h"

namespace engine::display {

using core::Affine;
using core::Bounds;
using core::Vec2;

// Keeps the state shared by display tree nodes and turns it into transforms, bounds, hit tests and
// draw calls. Setters record a change in two ways: revision counters tell whether a cached raster
// is stale, and damage flags run up the parent chain to show where something changed. Drawing goes
// down instead, each node combining its parent's DrawState with its own transform and alpha before
// it calls drawContent, or drawMasked when a mask image is set. Handles are made from a shared
// anchor whose node pointer is cleared on removal or destruction.
const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

Node::Node() : m_anchor(std::make_shared<NodeAnchor>()) { m_anchor->node = this; }

Node::~Node() { m_anchor->node = nullptr; }

// The root of the parent chain must be a Group for a stage to be found; a detached leaf is its own
// root and gives null.
Stage* Node::stage() const {
  const Node* n = this;
  while (n->m_parent) n = n->m_parent;
  auto* g = dynamic_cast<const Group*>(n);
  return g ? Stage::ofRoot(*g) : nullptr;
}

void Node::markDirty() {
  // Our own transform or alpha changed: what the ancestors contain changed, our own
  // subtree (in local coordinates) did not, so a masked raster of ours stays valid.
  for (Node* n = m_parent; n; n = n->m_parent) ++n->m_subtreeRev;
  m_damaged = true;
  flagAncestors();
}

// Unlike markDirty, this raises the node's own subtree revision, so its masked raster is remade,
// but leaves m_damaged alone.
void Node::markChildrenChanged() {
  ++m_subtreeRev;
  for (Node* n = m_parent; n; n = n->m_parent) ++n->m_subtreeRev;
  m_childDamaged = true;
  flagAncestors();
}

void Node::flagAncestors() {
  // Stops at the first ancestor already flagged: the path above it is flagged too.
  for (Node* n = m_parent; n && !n->m_childDamaged; n = n->m_parent) n->m_childDamaged = true;
}

// Raises only this node's counters; markDirty then raises those of the ancestors, so each subtree
// revision goes up once per change.
void Node::markContentDirty() {
  ++m_contentRev;
  ++m_subtreeRev;
  markDirty();
}

// Setting an equal value leaves revisions and flags untouched, so caches survive. The macro holds
// a bare return: code placed after it in a setter would be skipped when the value is unchanged.
#define SETTER(field, v)          \
  if (field == (v)) return;       \
  field = (v);                    \
  markDirty()

void Node::setX(double v) { SETTER(m_x, v); }
void Node::setY(double v) { SETTER(m_y, v); }
void Node::setPosition(double x, double y) {
  if (m_x == x && m_y == y) return;
  m_x = x;
  m_y = y;
  markDirty();
}
void Node::setRotation(double deg) { SETTER(m_rotation, deg); }
void Node::setXScale(double s) { SETTER(m_xScale, s); }
void Node::setYScale(double s) { SETTER(m_yScale, s); }
void Node::setScale(double sx, double sy) {
  if (m_xScale == sx && m_yScale == sy) return;
  m_xScale = sx;
  m_yScale = sy;
  markDirty();
}
// The anchor shifts localRect, and with it the content in local coordinates, so a masked raster
// goes stale and markDirty alone would not be enough.
void Node::setAnchor(double ax, double ay) {
  if (m_anchorX == ax && m_anchorY == ay) return;
  m_anchorX = ax;
  m_anchorY = ay;
  markContentDirty();
}
void Node::setAlpha(double a) {
  // Clamped before the comparison, so asking for 1.5 on an opaque node changes nothing.
  a = std::clamp(a, 0.0, 1.0);
  SETTER(m_alpha, a);
}
void Node::setVisible(bool v) { SETTER(m_visible, v); }
void Node::setBlendMode(render::BlendMode b) { SETTER(m_blend, b); }
void Node::setTint(core::Color c) {
  if (m_tint == c) return;
  m_tint = c;
  markDirty();
}

// Clearing the raster slot forces drawMasked to build a new one. With a null image the node still
// has a mask, but draw takes the unmasked path.
void Node::setMask(std::shared_ptr<render::ImageEntry> image, double w, double h) {
  if (!m_mask) m_mask = std::make_unique<MaskState>();  // a new image keeps the placement
  m_mask->mask.image = std::move(image);
  m_mask->mask.width = w;
  m_mask->mask.height = h;
  m_mask->raster = {};
  markContentDirty();
}

void Node::clearMask() {
  if (!m_mask) return;
  m_mask.reset();
  markContentDirty();
}

// Without a mask the value is dropped, not kept for later, so setMask must come before any
// placement.
#define MASK_SETTER(field, v)                       \
  if (!m_mask || m_mask->mask.field == (v)) return; \
  m_mask->mask.field = (v);                         \
  markContentDirty()

void Node::setMaskX(double v) { MASK_SETTER(x, v); }
void Node::setMaskY(double v) { MASK_SETTER(y, v); }
void Node::setMaskRotation(double v) { MASK_SETTER(rotation, v); }
void Node::setMaskScaleX(double v) { MASK_SETTER(scaleX, v); }
void Node::setMaskScaleY(double v) { MASK_SETTER(scaleY, v); }

#undef SETTER
#undef MASK_SETTER

void Node::detachAnchor() {
  m_anchor->node = nullptr;
  // Handles created later must not see the node either: a fresh anchor is never handed
  // out because the node is about to be destroyed.
  if (auto* g = dynamic_cast<Group*>(this)) {
    for (size_t i = 0; i < g->numChildren(); ++i) g->child(i)->detachAnchor();
  }
}

void Node::removeSelf() {
  if (!m_parent) return;
  // Looked up while the node is still attached, because the search follows m_parent up to the
  // root.
  Stage* st = stage();
  std::unique_ptr<Node> self = m_parent->release(*this);
  detachAnchor();
  // A listener that is running now survives this, since dispatchTouch and dispatchTap call it from
  // a copy of the list.
  m_touch.clear();
  m_tap.clear();
  if (st) {
    st->bury(std::move(self));  // freed at the end of the frame
  }
  // Detached subtree outside a stage: `self` is destroyed here.
}

void Node::toFront() {
  if (m_parent) m_parent->moveToFront(*this);
}
void Node::toBack() {
  if (m_parent) m_parent->moveToBack(*this);
}

// The rightmost factor acts first: a point is scaled, then rotated, then moved. The anchor is not
// part of this; localRect applies it.
Affine Node::localTransform() const {
  Affine t = Affine::translate(m_x, m_y);
  if (m_rotation != 0) t = t * Affine::rotate(m_rotation);
  if (m_xScale != 1 || m_yScale != 1) t = t * Affine::scale(m_xScale, m_yScale);
  return t;
}

Affine Node::worldTransform() const {
  Affine t = localTransform();
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->localTransform() * t;
  return t;
}

// With a width of 100, anchor 0.5 spans -50 to 50 and anchor 0 spans 0 to 100.
Bounds Node::localRect() const {
  Bounds b;
  const double w = width(), h = height();
  b.add(core::Vec2{-m_anchorX * w, -m_anchorY * h});
  b.add(core::Vec2{(1 - m_anchorX) * w, (1 - m_anchorY) * h});
  return b;
}

Bounds Node::contentBounds() const {
  const Bounds local = localContentBounds();
  // A node without content reports just the canvas position of its origin.
  if (local.empty()) {
    const Vec2 p = worldTransform().apply({0, 0});
    Bounds b;
    b.add(p);
    return b;
  }
  return worldTransform().mapRect(local.xMin, local.yMin, local.width(), local.height());
}

bool Node::containsLocal(Vec2 p) const { return localRect().contains(p); }

bool Node::hitsContent(Vec2 canvasPoint, const Affine& world) const {
  // A node scaled to 0 on an axis has no inverse to map the point back with, so it cannot be hit.
  if (!world.invertible()) return false;
  const Vec2 local = world.inverse().apply(canvasPoint);
  if (!containsLocal(local)) return false;
  if (m_mask && m_mask->mask.image) {
    // Transparent parts of the mask do not take touches.
    const Mask& m = m_mask->mask;
    const Affine maskT = Affine::translate(m.x, m.y) * Affine::rotate(m.rotation) * Affine::scale(m.scaleX, m.scaleY);
    const Vec2 mp = maskT.inverse().apply(local);
    // The mask is centred on its origin: with a width of 200, x = -100 gives u = 0, x = 0 gives
    // 0.5 and x = 100 gives 1.
    const double u = (mp.x + m.width / 2) / m.width;
    const double v = (mp.y + m.height / 2) / m.height;
    return m.image->maskValueAt(u, v) > 0.05;
  }
  return true;
}

ListenerId Node::addTouchListener(TouchListener fn) {
  const ListenerId id = m_nextListener++;
  m_touch.emplace_back(id, std::move(fn));
  return id;
}

ListenerId Node::addTapListener(TapListener fn) {
  const ListenerId id = m_nextListener++;
  m_tap.emplace_back(id, std::move(fn));
  return id;
}

// Touch and tap ids come from one counter, so an id matches in at most one list and an unknown id
// does nothing.
void Node::removeListener(ListenerId id) {
  std::erase_if(m_touch, [id](const auto& p) { return p.first == id; });
  std::erase_if(m_tap, [id](const auto& p) { return p.first == id; });
}

void Node::removeAllListeners() {
  m_touch.clear();
  m_tap.clear();
}

bool Node::dispatchTouch(const TouchEvent& e) {
  // Copy: a listener may add or remove listeners (or remove the node) while we iterate.
  auto listeners = m_touch;
  // A listener added during this pass first hears the next event; one removed during it can still
  // be called.
  for (auto& [id, fn] : listeners) {
    if (fn(e)) return true;
  }
  return false;
}

bool Node::dispatchTap(const TapEvent& e) {
  auto listeners = m_tap;
  for (auto& [id, fn] : listeners) {
    if (fn(e)) return true;
  }
  return false;
}

// The comparisons are strict, so boxes that share only an edge, such as 0 to 10 and 10 to 20, do
// not meet.
static bool meets(const Bounds& a, const Bounds& b) {
  return !a.empty() && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

void Node::draw(render::Canvas& canvas, const DrawState& parent) {
  if (!m_visible || m_alpha <= 0) return;
  // Culling relies on m_drawnBox, so the box must be up to date before a frame is drawn with a
  // cull rectangle.
  if (parent.cull && !meets(m_drawnBox, *parent.cull)) return;
  DrawState st{parent.world * localTransform(), parent.alpha * m_alpha, parent.cull, parent.cullPixels};
  if (m_mask && m_mask->mask.image) {
    drawMasked(canvas, st);
  } else {
    drawContent(canvas, st);
  }
}

// A false result means only that cover is not proven. The flags and the drawn box are checked
// first, which spares most nodes the exact pixel test in contentCoversCull.
bool Node::coversCull(const DrawState& parent) const {
  const Bounds* c = parent.cull;
  if (!c || parent.cullPixels.empty() || !m_visible || m_alpha < 1 || parent.alpha < 1 || m_mask || m_blend != render::BlendMode::Normal ||
      m_tint.a < 1)
    return false;
  if (m_drawnBox.xMin > c->xMin || m_drawnBox.yMin > c->yMin || m_drawnBox.xMax < c->xMax || m_drawnBox.yMax < c->yMax)
    return false;
  return contentCoversCull(DrawState{parent.world * localTransform(), 1.0, c, parent.cullPixels});
}

// Intersects two local boxes: content from -50 to 50 and a mask 40 wide centred at x = 40 (20 to
// 60) leave 20 to 50. Boxes that do not overlap give a default Bounds.
Bounds Node::maskedRegion() const {
  if (!m_mask || !m_mask->mask.image) return {};
  Bounds region = localContentBounds();
  const Mask& m = m_mask->mask;
  const Affine maskT = Affine::translate(m.x, m.y) * Affine::rotate(m.rotation) * Affine::scale(m.scaleX, m.scaleY);
  const Bounds maskBox = maskT.mapRect(-m.width / 2, -m.height / 2, m.width, m.height);
  region.xMin = std::max(region.xMin, maskBox.xMin);
  region.yMin = std::max(region.yMin, maskBox.yMin);
  region.xMax = std::min(region.xMax, maskBox.xMax);
  region.yMax = std::min(region.yMax, maskBox.yMax);
  return region.empty() ? Bounds{} : region;
}

void Node::drawMasked(render::Canvas& canvas, const DrawState& st) {
  // The masked subtree is rasterised on the CPU in local coordinates, then drawn as one
  // textured quad. It is remade only when the subtree, the mask or the scale changed.
  const Bounds region = maskedRegion();
  const Mask& m = m_mask->mask;
  render::RasterSlot& slot = m_mask->raster;
  const Affine maskT = Affine::translate(m.x, m.y) * Affine::rotate(m.rotation) * Affine::scale(m.scaleX, m.scaleY);
  if (region.empty()) return;
  const double scale = render::Canvas::scaleBucket(st.world.maxScale());
  // Moving or fading the node does not raise its own m_subtreeRev, so the raster is reused and
  // only the quad is drawn differently.
  if ((!slot.texture && !slot.cpu) || slot.revision != m_subtreeRev || slot.scale != scale) {
    render::RasterRef content = canvas.rasterizeSubtree(region, scale, [this](render::Canvas& cpu, const Affine& base) {
      // No cull rectangle is passed, because the raster is kept for later frames and must hold the
      // whole region. Alpha is 1 here as the node's alpha is applied to the quad below.
      drawContent(cpu, DrawState{base, 1.0});
    });
    slot = canvas.applyMask(content, region, scale, *m.image, maskT, m.width, m.height);
    // Stamped after the assignment above, which replaces the whole slot.
    slot.revision = m_subtreeRev;
  }
  render::DrawParams p{st.world, core::Color{m_tint.r, m_tint.g, m_tint.b, m_tint.a * static_cast<float>(st.alpha)},
                       m_blend};
  canvas.drawSlot(slot, p);
}

}  // namespace engine::display
