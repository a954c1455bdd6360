// SPDX-License-Identifier: MIT
// The drawing board of the Magic layer: the brush size and colour panels with their rings,
// the draw toggle, strokes painted over the picture, undo (at most ten in a row) and the
// flattening that merges every stroke into one picture after 1000 segments.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "magic/magic_layer.h"
#include "magic/paint_stroke.h"

namespace magic {

class DrawingBoard {
 public:
  static constexpr int kUndoInARow = 10;
  static constexpr int kFlattenAfter = 1000;  // segments since the last flattening

  explicit DrawingBoard(MagicLayer& layer) : m_layer(layer) {}

  /// Resets the brush and the strokes and builds the brush panels into `layer`, the
  /// board's `Bg` and `paintgroup` into `drawboard` and the toggle into `drawonoff`.
  engine::display::Handle<engine::display::Rect> build(engine::display::Group& layer, engine::display::Group& drawboard,
                                                       engine::display::Group& drawonoff);

  /// Drawing on: `Bg` takes the touches and the toggle shows its on face.
  void setDrawEnabled(bool on);
  [[nodiscard]] bool drawEnabled() const { return m_drawEnabled; }
  /// Removes the newest stroke unless ten were undone in a row or none is left.
  void undo();
  /// Ring i of the size panel (1..3) / the colour panel (1..8) chosen.
  void chooseSize(int i);
  void chooseColor(int i);

  [[nodiscard]] engine::display::Handle<engine::display::Group> sizePanel() const { return m_sizePanel; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> colorPanel() const { return m_colorPanel; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> paintgroup() const { return m_paint; }
  [[nodiscard]] engine::display::Handle<engine::display::Image> sizeRing(int i) const;
  [[nodiscard]] engine::display::Handle<engine::display::Image> colorRing(int i) const;
  [[nodiscard]] double brushSize() const { return m_brushSize; }
  [[nodiscard]] engine::core::Color brushColor() const { return m_brushColor; }
  [[nodiscard]] int strokeCount() const { return m_strokeCount; }
  [[nodiscard]] int segmentCount() const { return m_segments; }
  [[nodiscard]] size_t undoableStrokes() const { return m_strokes.size(); }
  [[nodiscard]] bool stroking() const { return m_touchId >= 0; }

 private:
  bool strokeTouch(const engine::display::TouchEvent& e);
  void endStroke();
  void flatten();
  void newPaintLayer();
  void rebuildCache();
  struct Ring {
    engine::display::Handle<engine::display::Image> ring, sel;
  };
  engine::display::Group& brushPanel(engine::display::Group& layer, PanelId id, const char* name, const char* art,
                                     double w);
  Ring ring(engine::display::Group& panel, const std::string& name, double x, double y, double scale, double selScale,
            std::function<void()> choose);
  void buildSizePanel(engine::display::Group& layer);
  void buildColorPanel(engine::display::Group& layer);

  MagicLayer& m_layer;
  engine::display::Handle<engine::display::Group> m_sizePanel, m_colorPanel, m_drawboard, m_paint, m_toggle;
  engine::display::Handle<engine::display::Rect> m_bg;
  engine::display::Handle<engine::display::Image> m_imgclr, m_imgoff;
  std::array<Ring, 3> m_sizeRings{};
  std::array<Ring, 8> m_colorRings{};
  int m_selSize = 0, m_selColor = 0;  // 0: none shown as chosen
  double m_brushSize = 5;
  engine::core::Color m_brushColor{0, 0, 0, 1};
  bool m_drawEnabled = false;
  // The strokes since the last flattening, each kept (hidden once finished) for undo, and
  // the picture the screen shows of them: the last flattening with every finished stroke
  // painted over it, so a frame costs the same with 40 strokes as with none.
  std::vector<engine::display::Handle<PaintStroke>> m_strokes;
  engine::display::Handle<PaintStroke> m_cache;
  std::unique_ptr<engine::render::PaintRaster> m_flattened;
  int m_strokeCount = 0;
  int m_undoMark = 0;
  int m_segments = 0;
  bool m_flattening = false;
  int m_touchId = -1;  // finger of the stroke in progress
  engine::core::Vec2 m_last;
};

}  // namespace magic
