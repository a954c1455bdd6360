// SPDX-License-Identifier: MIT
// The sticker editor ("assets.shared.pages.accessedit") and the particle editor
// ("...particleedit"): one screen, told apart by their kind. The child paints free-hand on
// the square, or colours in an outline from the gallery: then the paint stays inside the
// outline's mask and its line art lies on top.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editors/painting_board.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace app {
class App;
class GlobalState;
}

namespace editors {

struct DrawingKind {
  const char* page;        // the name for overlayEnd and showOutline
  const char* slotTable;   // "acess" / "par"
  std::optional<int> app::GlobalState::*slot;
  const char* filePrefix;  // "accs" / "par"
  const char* savedTitle;
  const char* savedText;
};
const DrawingKind& stickerKind();
const DrawingKind& particleKind();

/// The screen builder "ui.accessedit" / "ui.particleedit".
struct DrawingUi {
  engine::display::Handle<engine::display::Group> canvas, paintgroup, tools;
  engine::display::Handle<engine::display::Image> tangram_piece;  // the outline's line art
  engine::display::Handle<engine::ui::ImageButton> cancel, ok_btn, outlinebtn;
  std::unique_ptr<PaintingBoard> painting;
  bool outlined = false;
};
DrawingUi createDrawingUi(app::App& app, engine::display::Group& view, const std::optional<std::string>& actual,
                          const std::optional<std::string>& mask);

class DrawingEditor final : public engine::scene::Scene {
 public:
  static constexpr double kCanvasX = 512, kCanvasY = 322, kCanvasSize = 531;
  DrawingEditor(app::App& app, const DrawingKind& kind) : m_app(app), m_kind(kind) {}
  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;

  [[nodiscard]] PaintingBoard* board() const { return m_ui ? m_ui->painting.get() : nullptr; }
  [[nodiscard]] bool outlined() const { return m_ui && m_ui->outlined; }
  [[nodiscard]] std::string fileName() const;

 private:
  void save();
  void close(engine::scene::Effect effect, double ms);

  app::App& m_app;
  const DrawingKind& m_kind;
  std::unique_ptr<DrawingUi> m_ui;
  bool m_outlineRequested = false, m_cancelled = false, m_closing = false;
};

}  // namespace editors
