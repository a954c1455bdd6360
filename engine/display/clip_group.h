// SPDX-License-Identifier: MIT
// A group that shows and hit-tests its children only inside one rectangle (scroll windows).
#pragma once

#include "engine/display/group.h"

namespace engine::display {

class ClipGroup : public Group {
 public:
  /// Clips to the local rectangle from (0, 0) to (width, height), points.
  ClipGroup(double width, double height);
  [[nodiscard]] const char* typeName() const override { return "clipGroup"; }

  [[nodiscard]] const core::Bounds& clipRect() const { return m_clip; }
  /// Any local rectangle; an empty one hides every child.
  void setClipRect(const core::Bounds& rect);
  [[nodiscard]] double width() const override { return m_clip.width(); }
  [[nodiscard]] double height() const override { return m_clip.height(); }

  [[nodiscard]] bool admitsHit(core::Vec2 local) const override { return m_clip.contains(local); }
  [[nodiscard]] const core::Bounds* localClip() const override { return &m_clip; }
  /// What the children cover, cut to the clip rectangle.
  [[nodiscard]] core::Bounds localContentBounds() const override;

 protected:
  void drawContent(render::Canvas& canvas, const DrawState& state) override;

 private:
  core::Bounds m_clip;
};

}  // namespace engine::display
