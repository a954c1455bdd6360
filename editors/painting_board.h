// SPDX-License-Identifier: MIT
// The painting board of the creation editors: a brush size panel, a colour panel, strokes
// of straight segments joined by round dots, and undo. Each editor gives it a place for
// the painting and a place for its tools, and keeps its own OK and cancel.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/paint_surface.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/ui/image_button.h"

namespace app {
class App;
}

namespace editors {

/// Where the board's parts go (canvas points).
struct BoardLayout {
  engine::core::Vec2 paintCentre{512, 324};
  double paintSize = 362;       // the painting is a square this many points wide
  double density = 2;           // pixels per point of the painting
  double toolsY = 655;          // centre line of the three tool buttons
  double toolsX = 290;          // centre of the first (colour) button; 113 apart
  double colourPanelX = 512;
};

/// One stroke: its brush and the points it passed through (painting-local points).
struct Stroke {
  double size = 5;
  engine::core::Color colour{0, 0, 0, 1};
  std::vector<engine::core::Vec2> points;
};

class PaintingBoard {
 public:
  enum class Panel { None, Size, Colour };  // "bsz", "bcl"
  static constexpr double kPanelOpenY = 580, kPanelClosedY = 750;
  static constexpr int kUndoWindow = 5;
  static constexpr std::array<double, 3> kSizes = {25, 15, 5};
  static constexpr std::array<std::array<int, 3>, 8> kPalette = {{
      {255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 0}, {144, 99, 64}, {126, 36, 135}, {255, 255, 255}, {0, 0, 0}}};

  /// Builds the painting into `paintParent` and the tool buttons and panels into
  /// `toolsParent` (which the editor keeps above whatever it draws over the painting).
  PaintingBoard(app::App& app, engine::display::Group& paintParent, engine::display::Group& toolsParent,
                BoardLayout layout = {});
  ~PaintingBoard();
  PaintingBoard(const PaintingBoard&) = delete;
  PaintingBoard& operator=(const PaintingBoard&) = delete;

  /// Handlers on (shown) and off (hiding). Off also ends a stroke in progress.
  void attach();
  void detach();

  [[nodiscard]] PaintSurface* surface() const { return m_surface.get(); }
  [[nodiscard]] engine::display::Handle<PaintSurface> surfaceHandle() const { return m_surface; }
  [[nodiscard]] bool empty() const { return m_strokes.empty(); }

  // Actions, as the controls call them ---------------------------------------------------
  void toolButton(Panel p);
  void chooseSize(int id);    // 1..3
  void chooseColour(int id);  // 1..8
  void undo();

  // State, for the editors and the tests --------------------------------------------------
  [[nodiscard]] double brushSize() const { return m_size; }
  [[nodiscard]] engine::core::Color brushColour() const { return m_colour; }
  [[nodiscard]] bool drawingEnabled() const { return m_enabled; }
  [[nodiscard]] int strokeCount() const { return static_cast<int>(m_strokes.size()); }
  [[nodiscard]] int undoMark() const { return m_undoMark; }
  [[nodiscard]] Panel openPanel() const { return m_open; }
  [[nodiscard]] const std::vector<Stroke>& strokes() const { return m_strokes; }
  [[nodiscard]] engine::display::Handle<engine::display::Group> panelGroup(Panel p) const;

 private:
  struct Ring {
    engine::display::Handle<engine::display::Image> ring, sel;
  };
  void build(engine::display::Group& paintParent, engine::display::Group& toolsParent);
  engine::display::Group& buildPanel(engine::display::Group& parent, const std::string& art, double x, double w,
                                     Panel which);
  void toggle(Panel p);
  void closeOpen();
  bool paintTouch(const engine::display::TouchEvent& e);
  void replay();
  void note(int n);

  app::App& m_app;
  BoardLayout m_layout;
  engine::display::Handle<PaintSurface> m_surface;
  engine::display::Handle<engine::display::Group> m_sizePanel, m_colourPanel;
  std::array<engine::display::Handle<engine::ui::ImageButton>, 3> m_tools;  // colour, size, undo
  std::array<Ring, 3> m_sizeRings;
  std::array<Ring, 8> m_colourRings;
  std::vector<std::pair<engine::display::NodeHandle, engine::display::ListenerId>> m_listeners;

  double m_size = 5;
  engine::core::Color m_colour{0, 0, 0, 1};
  bool m_enabled = false;
  std::vector<Stroke> m_strokes;
  int m_undoMark = 0;
  bool m_active = false;
  int m_finger = -1;
  std::optional<int> m_selSize, m_selColour;
  Panel m_open = Panel::None;
};

}  // namespace editors
