// SPDX-License-Identifier: MIT
// A container node: owns its children; the group's origin is its position (no anchor).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/node.h"

namespace engine::display {

class Group : public Node {
 public:
  Group() = default;
  ~Group() override;
  [[nodiscard]] const char* typeName() const override { return "group"; }
  [[nodiscard]] const Group* asGroup() const override { return this; }

  /// Takes ownership and puts the node on top of the other children; returns it.
  template <class T>
  T& insert(std::unique_ptr<T> child) {
    T& ref = *child;
    insertAt(m_children.size(), std::move(child));
    return ref;
  }
  /// Inserts at `index` (0 = bottom; clamped to the child count).
  Node& insertAt(size_t index, std::unique_ptr<Node> child);
  /// Creates a T in place on top of the children.
  template <class T, class... A>
  T& add(A&&... args) {
    return insert(std::make_unique<T>(std::forward<A>(args)...));
  }
  /// Moves an attached node (with its subtree and handles) from wherever it is to the top
  /// of this group. Does nothing if `node` is this group or one of its ancestors.
  void adopt(Node& node);
  /// Detaches a direct child and hands back ownership (handles stay valid).
  std::unique_ptr<Node> release(Node& child);

  [[nodiscard]] size_t numChildren() const { return m_children.size(); }
  [[nodiscard]] Node* child(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
  [[nodiscard]] int indexOf(const Node& child) const;
  /// First direct child with this name.
  [[nodiscard]] Node* find(std::string_view name) const;
  /// First node with this name in the subtree (depth first, children in order).
  [[nodiscard]] Node* findDeep(std::string_view name) const;
  /// Removes every child.
  void clear();

  void moveToFront(Node& child);
  void moveToBack(Node& child);

  /// Hit tests reach the children only where this is true (local point); a clipping group
  /// admits hits inside its rectangle alone.
  [[nodiscard]] virtual bool admitsHit(core::Vec2 local) const {
    (void)local;
    return true;
  }

  /// Local rectangle the children are cut to when drawn, or null (no clipping).
  [[nodiscard]] virtual const core::Bounds* localClip() const { return nullptr; }

  /// Union of the children's bounds in this group's coordinates; cached until anything in
  /// the subtree changes.
  [[nodiscard]] core::Bounds localContentBounds() const override;

 protected:
  void drawContent(render::Canvas& canvas, const DrawState& state) override;
  [[nodiscard]] bool contentCoversCull(const DrawState& state) const override;
  [[nodiscard]] bool containsLocal(core::Vec2) const override { return false; }

 private:
  std::vector<std::unique_ptr<Node>> m_children;
  mutable core::Bounds m_boundsCache;
  mutable std::uint64_t m_boundsRev = 0;
};

}  // namespace engine::display
