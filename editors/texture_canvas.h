// SPDX-License-Identifier: MIT
// The texture canvas ("assets.shared.pages.texturecanvas"): the child paints on the square
// of the tangram outline; saving cuts the painting into the seven piece skins of the user
// texture slot `TextureId`.
#pragma once

#include <memory>

#include "editors/painting_board.h"
#include "engine/anim/timers.h"
#include "engine/scene/scene.h"
#include "engine/ui/activity_indicator.h"

namespace app {
class App;
}

namespace editors {

/// The screen builder "ui.texturecanvas".
struct TextureCanvasUi {
  engine::display::Handle<engine::display::Rect> par;
  engine::display::Handle<engine::ui::ImageButton> par_cancel, ok_btn;
  engine::display::Handle<engine::display::Image> board, tangram_piece;
  engine::display::Handle<engine::display::Group> pieceGroup, paintgroup, tools;
  std::unique_ptr<PaintingBoard> painting;
};
TextureCanvasUi createTextureCanvasUi(app::App& app, engine::display::Group& view);

/// Files of a saved skin set of slot n, in the order they are written.
[[nodiscard]] std::string textureFile(int n);                 // "texture<n>.png"
[[nodiscard]] std::string skinFile(int n, int piece);         // "image<n>_<i>.png"
[[nodiscard]] std::string firstCutFile(int n, int piece);     // "image<n>_<i>_1.png"

class TextureCanvas final : public engine::scene::Scene {
 public:
  explicit TextureCanvas(app::App& app) : m_app(app) {}
  void create(const engine::scene::Params& params) override;
  void show(engine::scene::Phase phase, const engine::scene::Params& params) override;
  void hide(engine::scene::Phase phase) override;
  void destroy() override;

  [[nodiscard]] PaintingBoard* board() const { return m_ui ? m_ui->painting.get() : nullptr; }
  [[nodiscard]] bool saving() const { return m_saving; }

  /// Writes the painting and its seven skins for slot n; false when a file failed.
  /// (Also what the benchmark times.)
  static bool saveSkins(app::App& app, int n, const engine::core::ImageData& painting);

 private:
  void cancel();
  void save();
  void close();

  app::App& m_app;
  std::unique_ptr<TextureCanvasUi> m_ui;
  std::unique_ptr<engine::ui::ActivityIndicator> m_busy;
  engine::anim::TimerId m_step;
  bool m_saving = false;
  bool m_closing = false;
};

}  // namespace editors
