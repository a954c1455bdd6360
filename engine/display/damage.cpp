// SPDX-License-Identifier: MIT
#include "engine/display/damage.h"

#include <algorithm>
#include <limits>

#include "engine/display/group.h"

namespace engine::display {

using core::Affine;
using core::Bounds;

namespace {

constexpr size_t kMaxRects = 8;  // past this, one bounding box is cheaper than many passes

double area(const Bounds& b) { return b.empty() ? 0 : b.width() * b.height(); }

Bounds unite(Bounds a, const Bounds& b) {
  a.merge(b);
  return a;
}

Bounds everything() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  return Bounds{-inf, -inf, inf, inf};
}

}  // namespace

Bounds intersect(const Bounds& a, const Bounds& b) {
  if (a.empty() || b.empty()) return {};
  const Bounds r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
                 std::min(a.yMax, b.yMax)};
  return r.empty() ? Bounds{} : r;
}

void addDamageRect(std::vector<Bounds>& rects, const Bounds& box) {
  if (box.empty() || box.width() <= 0 || box.height() <= 0) return;
  Bounds cur = box;
  // Join any rectangle that overlaps, or whose joint box adds little: a piece moved a few
  // points damages one box, not two overlapping ones drawn twice.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      const Bounds joint = unite(rects[i], cur);
      if (!intersect(rects[i], cur).empty() || area(joint) <= (area(rects[i]) + area(cur)) * 1.25) {
        cur = joint;
        rects.erase(rects.begin() + static_cast<ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
  }
  rects.push_back(cur);
  if (rects.size() > kMaxRects) {
    Bounds all;
    for (const Bounds& r : rects) all.merge(r);
    rects.assign(1, all);
  }
}

void DamageTracker::collect(Node& root, std::vector<Bounds>& out) { collect(root, Affine{}, everything(), out); }

void DamageTracker::collect(Node& n, const Affine& parentWorld, const Bounds& clip, std::vector<Bounds>& out) {
  // A masked node draws its subtree as one raster: any change below redraws all of it.
  if (n.m_damaged || (n.m_childDamaged && n.hasMask())) {
    addDamageRect(out, n.m_drawnBox);
    refresh(n, parentWorld, clip);
    addDamageRect(out, n.m_drawnBox);
    return;
  }
  if (!n.m_childDamaged) return;
  n.m_childDamaged = false;
  if (!n.m_visible || n.m_alpha <= 0) {
    // Hidden since before the last frame: changes below show nothing and boxes stay empty.
    clearFlags(n);
    return;
  }
  const Group* g = n.asGroup();
  if (!g) return;
  const Affine world = parentWorld * n.localTransform();
  const Bounds* local = g->localClip();
  const Bounds childClip = local ? intersect(clip, world.mapRect(local->xMin, local->yMin, local->width(),
                                                                 local->height()))
                                 : clip;
  Bounds box;
  for (size_t i = 0; i < g->numChildren(); ++i) {
    Node& c = *g->child(i);
    collect(c, world, childClip, out);
    box.merge(c.m_drawnBox);
  }
  n.m_drawnBox = intersect(box, clip);
}

void DamageTracker::refresh(Node& n, const Affine& parentWorld, const Bounds& clip) {
  n.m_damaged = false;
  n.m_childDamaged = false;
  if (!n.m_visible || n.m_alpha <= 0) {
    forget(n);
    return;
  }
  const Affine world = parentWorld * n.localTransform();
  Bounds box;
  if (const Group* g = n.asGroup()) {
    const Bounds* local = g->localClip();
    const Bounds childClip = local ? intersect(clip, world.mapRect(local->xMin, local->yMin, local->width(),
                                                                   local->height()))
                                   : clip;
    for (size_t i = 0; i < g->numChildren(); ++i) {
      Node& c = *g->child(i);
      refresh(c, world, childClip);
      box.merge(c.m_drawnBox);
    }
  } else {
    const Bounds local = n.localDrawBounds();
    if (!local.empty()) box = world.mapRect(local.xMin, local.yMin, local.width(), local.height());
  }
  if (n.hasMask()) {
    const Bounds r = n.maskedRegion();
    box = r.empty() ? Bounds{} : world.mapRect(r.xMin, r.yMin, r.width(), r.height());
  }
  n.m_drawnBox = intersect(box, clip);
}

void DamageTracker::forget(Node& n) {
  n.m_drawnBox = {};
  n.m_damaged = false;
  n.m_childDamaged = false;
  if (const Group* g = n.asGroup())
    for (size_t i = 0; i < g->numChildren(); ++i) forget(*g->child(i));
}

void DamageTracker::clearFlags(Node& n) {
  if (const Group* g = n.asGroup()) {
    for (size_t i = 0; i < g->numChildren(); ++i) {
      Node& c = *g->child(i);
      if (c.m_damaged) {
        forget(c);  // arrived or changed while hidden: it draws nothing yet
      } else if (c.m_childDamaged) {
        c.m_childDamaged = false;
        clearFlags(c);
      }
    }
  }
}

}  // namespace engine::display
