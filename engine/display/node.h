// SPDX-License-Identifier: MIT
// Base of the display tree: transform, appearance, mask, listeners, bounds and hit test.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/display/events.h"
#include "engine/display/handle.h"
#include "engine/render/types.h"

namespace engine::render {
class Canvas;
class ImageEntry;
}

namespace engine::display {

class Group;
class Stage;
class DamageTracker;

/// An image used as a luminance mask (white shows, black hides), centred on the node's
/// local origin and moved by maskX/maskY/maskRotation/maskScaleX/maskScaleY.
struct Mask {
  std::shared_ptr<render::ImageEntry> image;
  double width = 0, height = 0;  // size of the mask in local points
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Identity -------------------------------------------------------------------------
  [[nodiscard]] const std::string& name() const { return m_name; }
  void setName(std::string n) { m_name = std::move(n); }
  template <class T = Node>
  [[nodiscard]] Handle<T> handle() const { return Handle<Node>(m_anchor).template as<T>(); }
  [[nodiscard]] Group* parent() const { return m_parent; }
  /// The stage this node is attached to, or nullptr when detached.
  [[nodiscard]] Stage* stage() const;
  [[nodiscard]] virtual const char* typeName() const = 0;
  /// This node as a group, or null (cheaper than a dynamic_cast in hot loops).
  [[nodiscard]] virtual const Group* asGroup() const { return nullptr; }

  // Transform (canvas points, degrees clockwise, scale factors) ------------------------
  [[nodiscard]] double x() const { return m_x; }
  [[nodiscard]] double y() const { return m_y; }
  [[nodiscard]] double rotation() const { return m_rotation; }
  [[nodiscard]] double xScale() const { return m_xScale; }
  [[nodiscard]] double yScale() const { return m_yScale; }
  /// Point of the content that sits at (x, y): 0 left/top, 0.5 centre, 1 right/bottom.
  [[nodiscard]] double anchorX() const { return m_anchorX; }
  [[nodiscard]] double anchorY() const { return m_anchorY; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void translate(double dx, double dy) { setPosition(m_x + dx, m_y + dy); }
  void setRotation(double deg);
  void setXScale(double s);
  void setYScale(double s);
  void setScale(double s) { setScale(s, s); }
  void setScale(double sx, double sy);
  void setAnchor(double ax, double ay);

  // Appearance ---------------------------------------------------------------------------
  [[nodiscard]] double alpha() const { return m_alpha; }
  void setAlpha(double a);
  [[nodiscard]] bool isVisible() const { return m_visible; }
  void setVisible(bool v);
  /// Receive touches even while invisible or fully transparent.
  [[nodiscard]] bool isHitTestable() const { return m_hitTestable; }
  void setHitTestable(bool v) { m_hitTestable = v; }
  /// A sheet that sees presses first but hands them on to what lies under it (a scroll
  /// view's touch catcher): for reachability checks it is no obstacle.
  [[nodiscard]] bool passesPressesOn() const { return m_passesPressesOn; }
  void setPassesPressesOn(bool v) { m_passesPressesOn = v; }
  [[nodiscard]] render::BlendMode blendMode() const { return m_blend; }
  void setBlendMode(render::BlendMode b);
  /// Colour multiplied into the node's pixels (images: tint; shapes use their own fill).
  [[nodiscard]] core::Color tint() const { return m_tint; }
  void setTint(core::Color c);

  // Content size in local points, before scaling --------------------------------------
  [[nodiscard]] virtual double width() const { return 0; }
  [[nodiscard]] virtual double height() const { return 0; }

  // Mask -----------------------------------------------------------------------------
  void setMask(std::shared_ptr<render::ImageEntry> image, double w, double h);
  void clearMask();
  [[nodiscard]] bool hasMask() const { return m_mask != nullptr; }
  /// The mask, or null.
  [[nodiscard]] const Mask* mask() const { return m_mask ? &m_mask->mask : nullptr; }
  [[nodiscard]] double maskX() const { return m_mask ? m_mask->mask.x : 0; }
  [[nodiscard]] double maskY() const { return m_mask ? m_mask->mask.y : 0; }
  [[nodiscard]] double maskRotation() const { return m_mask ? m_mask->mask.rotation : 0; }
  [[nodiscard]] double maskScaleX() const { return m_mask ? m_mask->mask.scaleX : 1; }
  [[nodiscard]] double maskScaleY() const { return m_mask ? m_mask->mask.scaleY : 1; }
  void setMaskX(double v);
  void setMaskY(double v);
  void setMaskRotation(double v);
  void setMaskScaleX(double v);
  void setMaskScaleY(double v);

  // Tree -----------------------------------------------------------------------------
  /// Detaches the node and its subtree; handles go empty now, memory is freed at the end
  /// of the frame (so a listener may remove its own node safely).
  void removeSelf();
  /// Top of the parent's children (drawn last, hit first) / bottom.
  void toFront();
  void toBack();

  // Geometry -------------------------------------------------------------------------
  /// Local transform: parent coordinates from this node's local coordinates.
  [[nodiscard]] core::Affine localTransform() const;
  /// Canvas coordinates from local coordinates.
  [[nodiscard]] core::Affine worldTransform() const;
  /// Axis-aligned bounds of what the node (and its subtree) covers, in canvas points.
  [[nodiscard]] core::Bounds contentBounds() const;
  [[nodiscard]] core::Vec2 localToContent(core::Vec2 p) const { return worldTransform().apply(p); }
  [[nodiscard]] core::Vec2 contentToLocal(core::Vec2 p) const { return worldTransform().inverse().apply(p); }
  /// Rectangle of the node's own content in local coordinates (anchor applied).
  [[nodiscard]] core::Bounds localRect() const;
  /// Bounds of the content in local coordinates (groups: their children).
  [[nodiscard]] virtual core::Bounds localContentBounds() const { return localRect(); }
  /// Does the canvas point hit this node's own content (not children)? Masks count.
  [[nodiscard]] bool hitsContent(core::Vec2 canvasPoint, const core::Affine& world) const;

  // Listeners ------------------------------------------------------------------------
  ListenerId addTouchListener(TouchListener fn);
  ListenerId addTapListener(TapListener fn);
  void removeListener(ListenerId id);
  void removeAllListeners();
  [[nodiscard]] bool hasTouchListeners() const { return !m_touch.empty(); }
  [[nodiscard]] bool hasTapListeners() const { return !m_tap.empty(); }
  /// Calls the touch listeners in the order they were added; true when one consumed it.
  bool dispatchTouch(const TouchEvent& e);
  bool dispatchTap(const TapEvent& e);

  // Rendering (called by the stage) ----------------------------------------------------
  struct DrawState {
    core::Affine world;  // canvas from local
    double alpha = 1;    // product of ancestors' alphas
    /// Screen frames: only nodes whose drawn box meets this canvas-point rectangle draw.
    const core::Bounds* cull = nullptr;
    /// The same rectangle in output pixels (what `world` maps to), whole pixels.
    core::Bounds cullPixels{};
  };
  virtual void draw(render::Canvas& canvas, const DrawState& state);
  /// Drawn under `parent`, would this node paint every pixel of the parent's cull
  /// rectangle opaquely? Then nothing drawn before it there can show.
  [[nodiscard]] bool coversCull(const DrawState& parent) const;
  /// Increases whenever this node's content or anything below it changes (not when the
  /// node itself only moves, turns, scales or fades). The root's revision is the stage's.
  [[nodiscard]] std::uint64_t subtreeRevision() const { return m_subtreeRev; }
  /// Increases when this node's own content (size, colour, text, image) changes.
  [[nodiscard]] std::uint64_t contentRevision() const { return m_contentRev; }
  /// Canvas-point box the node and its subtree covered on screen at the last screen frame
  /// (empty when it drew nothing).
  [[nodiscard]] const core::Bounds& drawnBox() const { return m_drawnBox; }
  /// Local box the node's own drawing may touch: its content bounds plus what strokes,
  /// antialiasing or glyph overhang add. Any node (particles included) reports it here.
  [[nodiscard]] virtual core::Bounds localDrawBounds() const { return localContentBounds(); }
  /// Local region a masked node draws (content cut to the mask); empty without a mask.
  [[nodiscard]] core::Bounds maskedRegion() const;

 protected:
  /// Something visible changed (transform, alpha...): the stage must redraw what the node
  /// covered before and covers now.
  void markDirty();
  /// The children changed (order, membership) but this node itself did not.
  void markChildrenChanged();
  /// The node's own pixels changed: cached rasters must be remade.
  void markContentDirty();
  /// Draws the node's own content (leaves) or its children (groups), mask excluded.
  virtual void drawContent(render::Canvas& canvas, const DrawState& state) = 0;
  /// coversCull for the node's own content, `state` being its own (opaque, upright
  /// checks included); false unless a kind of node knows better.
  [[nodiscard]] virtual bool contentCoversCull(const DrawState& state) const {
    (void)state;
    return false;
  }
  /// Point (local) inside the node's own content shape?
  [[nodiscard]] virtual bool containsLocal(core::Vec2 p) const;

 private:
  friend class Group;
  friend class DamageTracker;
  void detachAnchor();
  void flagAncestors();  // recursively clears the anchors of this subtree
  void drawMasked(render::Canvas& canvas, const DrawState& state);

  std::shared_ptr<NodeAnchor> m_anchor;
  Group* m_parent = nullptr;  // non-owning; valid while attached
  std::string m_name;
  double m_x = 0, m_y = 0, m_rotation = 0, m_xScale = 1, m_yScale = 1;
  double m_anchorX = 0.5, m_anchorY = 0.5;
  double m_alpha = 1;
  bool m_visible = true;
  bool m_hitTestable = false;
  bool m_passesPressesOn = false;
  render::BlendMode m_blend = render::BlendMode::Normal;
  core::Color m_tint{1, 1, 1, 1};
  // Rare (skins, editors): kept out of line so that the common node stays small for the
  // tree walks of drawing and hit testing.
  struct MaskState {
    Mask mask;
    render::RasterSlot raster;
  };
  std::unique_ptr<MaskState> m_mask;
  std::uint64_t m_subtreeRev = 1;
  std::uint64_t m_contentRev = 1;
  core::Bounds m_drawnBox;        // canvas points, see drawnBox()
  bool m_damaged = true;          // own transform, look or content changed since the last screen frame
  bool m_childDamaged = false;    // something below changed since the last screen frame
  ListenerId m_nextListener = 1;
  std::vector<std::pair<ListenerId, TouchListener>> m_touch;
  std::vector<std::pair<ListenerId, TapListener>> m_tap;
};

}  // namespace engine::display
