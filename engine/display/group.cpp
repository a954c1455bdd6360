// SPDX-License-Identifier: MIT
#include "engine/display/group.h"

#include <algorithm>

#include "engine/display/stage.h"

namespace engine::display {

Group::~Group() {
  // Children first, while `this` is still a Group: their destructors may ask for parents.
  while (!m_children.empty()) {
    m_children.back()->m_parent = nullptr;
    m_children.pop_back();
  }
}

Node& Group::insertAt(size_t index, std::unique_ptr<Node> child) {
  Node& ref = *child;  // a unique_ptr'd node is never attached elsewhere
  index = std::min(index, m_children.size());
  child->m_parent = this;
  m_children.insert(m_children.begin() + static_cast<ptrdiff_t>(index), std::move(child));
  ref.markDirty();  // the newcomer's box is damage; the group's other children are not
  return ref;
}

void Group::adopt(Node& node) {
  for (const Node* p = this; p; p = p->m_parent)
    if (p == &node) return;  // a group cannot become its own descendant
  if (!node.m_parent) return;
  std::unique_ptr<Node> owned = node.m_parent->release(node);
  insertAt(m_children.size(), std::move(owned));
}

std::unique_ptr<Node> Group::release(Node& child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (it->get() == &child) {
      std::unique_ptr<Node> owned = std::move(*it);
      // Where the child was drawn must be repainted without it.
      if (Stage* st = stage()) st->addDamage(owned->m_drawnBox);
      m_children.erase(it);
      owned->m_parent = nullptr;
      markChildrenChanged();
      return owned;
    }
  }
  return nullptr;
}

int Group::indexOf(const Node& child) const {
  for (size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i].get() == &child) return static_cast<int>(i);
  return -1;
}

Node* Group::find(std::string_view name) const {
  for (const auto& c : m_children)
    if (c->name() == name) return c.get();
  return nullptr;
}

Node* Group::findDeep(std::string_view name) const {
  for (const auto& c : m_children) {
    if (c->name() == name) return c.get();
    if (auto* g = dynamic_cast<const Group*>(c.get()))
      if (Node* n = g->findDeep(name)) return n;
  }
  return nullptr;
}

void Group::clear() {
  while (!m_children.empty()) m_children.back()->removeSelf();
}

void Group::moveToFront(Node& child) {
  const int i = indexOf(child);
  if (i < 0 || i == static_cast<int>(m_children.size()) - 1) return;
  auto owned = std::move(m_children[static_cast<size_t>(i)]);
  m_children.erase(m_children.begin() + i);
  m_children.push_back(std::move(owned));
  child.markDirty();  // it now covers its siblings: its box is damage
}

void Group::moveToBack(Node& child) {
  const int i = indexOf(child);
  if (i <= 0) return;
  auto owned = std::move(m_children[static_cast<size_t>(i)]);
  m_children.erase(m_children.begin() + i);
  m_children.insert(m_children.begin(), std::move(owned));
  child.markDirty();
}

void Group::drawContent(render::Canvas& canvas, const DrawState& state) {
  // A damaged region drawn over by an opaque child (a full-screen background) starts at
  // that child: what lies below it could not show there.
  size_t first = 0;
  if (state.cull && !localClip())
    for (size_t i = m_children.size(); i-- > 1;)
      if (m_children[i]->coversCull(state)) {
        first = i;
        break;
      }
  // Index loop: drawing never changes the tree, but stay safe against re-entry.
  for (size_t i = first; i < m_children.size(); ++i) m_children[i]->draw(canvas, state);
}

bool Group::contentCoversCull(const DrawState& state) const {
  if (localClip()) return false;
  for (size_t i = m_children.size(); i-- > 0;)
    if (m_children[i]->coversCull(state)) return true;
  return false;
}

core::Bounds Group::localContentBounds() const {
  if (m_boundsRev == subtreeRevision()) return m_boundsCache;
  core::Bounds b;
  for (const auto& c : m_children) {
    const core::Bounds cb = c->localContentBounds();
    if (cb.empty()) continue;
    b.merge(c->localTransform().mapRect(cb.xMin, cb.yMin, cb.width(), cb.height()));
  }
  m_boundsCache = b;
  m_boundsRev = subtreeRevision();
  return b;
}

}  // namespace engine::display
