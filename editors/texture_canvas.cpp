// SPDX-License-Identifier: MIT
#include "editors/texture_canvas.h"

#include "app/app.h"
#include "app/overlay_host.h"
#include "editors/editor_kit.h"
#include "editors/skin_cut.h"

namespace editors {

using namespace engine::display;
using engine::scene::Phase;

namespace {

constexpr double kPaintX = 512, kPaintY = 324, kPaintSize = 362;
constexpr const char* kEmptyTitle = "Ops!";
constexpr const char* kEmptyText =
    "You can't save an empty canvas. Tap on the cancel button (top right corner) to go back.";
constexpr const char* kSavedTitle = "Skins Saved";
constexpr const char* kSavedText = "If you want to make a new set of skins, double tap on the icon to delete.";

/// Skins 3 (square) and 6 (medium triangle) are written in a second step after their
/// first cuts; the others at once.
constexpr bool secondStep(int piece) { return piece == 3 || piece == 6; }

std::vector<std::pair<std::string, const engine::core::ImageData*>> skinFiles(
    int n, const std::array<engine::core::ImageData, 7>& skins, bool first, bool second) {
  std::vector<std::pair<std::string, const engine::core::ImageData*>> out;
  for (int i = 1; i <= 7; ++i) {
    const auto* img = &skins[static_cast<size_t>(i - 1)];
    if (first) out.emplace_back(secondStep(i) ? firstCutFile(n, i) : skinFile(n, i), img);
    if (second && secondStep(i)) out.emplace_back(skinFile(n, i), img);
  }
  return out;
}

}  // namespace

std::string textureFile(int n) { return "texture" + std::to_string(n) + ".png"; }
std::string skinFile(int n, int piece) { return "image" + std::to_string(n) + "_" + std::to_string(piece) + ".png"; }
std::string firstCutFile(int n, int piece) {
  return "image" + std::to_string(n) + "_" + std::to_string(piece) + "_1.png";
}

TextureCanvasUi createTextureCanvasUi(app::App& app, Group& view) {
  auto& f = app.engine().display();
  TextureCanvasUi ui;
  auto& par = blocker(app, view, {0, 0, 0, 0.8f});
  par.setName("par");
  ui.par = par.handle<Rect>();
  auto& board = f.newImage(view, kMagicArt + "other/main_board.png", 512, 384, 611, 713);
  board.setName("main_board");
  ui.board = board.handle<Image>();
  auto& pieces = namedGroup(app, view, "pieceGroup");
  ui.pieceGroup = pieces.handle<Group>();
  auto& paint = namedGroup(app, view, "paintgroup");
  ui.paintgroup = paint.handle<Group>();
  auto& outline = f.newImage(view, kMagicArt + "other/tangram_piece.png", kPaintX, kPaintY, kPaintSize, kPaintSize);
  outline.setName("tangram_piece");
  ui.tangram_piece = outline.handle<Image>();
  auto& ok = artButton(app, view, "other/okbtn.png", "ok_btn", 700, 655, 152, 100);
  ui.ok_btn = ok.handle<engine::ui::ImageButton>();
  auto& tools = namedGroup(app, view, "tools");
  ui.tools = tools.handle<Group>();
  BoardLayout layout;
  layout.paintCentre = {kPaintX, kPaintY};
  layout.paintSize = kPaintSize;
  ui.painting = std::make_unique<PaintingBoard>(app, paint, tools, layout);
  const auto c = cancelButtonAt(app);
  auto& cancel = artButton(app, view, "other/closebtn.png", "par_cancel", c.x, c.y, 81, 72);
  ui.par_cancel = cancel.handle<engine::ui::ImageButton>();
  return ui;
}

void TextureCanvas::create(const engine::scene::Params&) {
  m_saving = m_closing = false;
  m_ui = std::make_unique<TextureCanvasUi>(createTextureCanvasUi(m_app, view()));
  m_busy = std::make_unique<engine::ui::ActivityIndicator>(engine::ui::uiContextOf(m_app.engine()));
}

void TextureCanvas::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did || !m_ui) return;
  m_ui->painting->attach();
  if (auto* b = m_ui->par_cancel.get()) b->setOnRelease([this](const engine::ui::ButtonEvent&) { cancel(); });
  if (auto* b = m_ui->ok_btn.get()) b->setOnRelease([this](const engine::ui::ButtonEvent&) { save(); });
  m_app.analytics().postScene("Texture - Canvas");
}

void TextureCanvas::cancel() {
  // A running save has already removed the old skins: it finishes before the canvas may close.
  if (m_saving || m_closing) return;
  blink(m_app);
  close();
}

void TextureCanvas::close() {
  m_closing = true;
  m_app._gbl.isTexture = false;
  hideRing(m_app);
  manager().hideOverlay(engine::scene::Effect::SlideDown, 500);
}

bool TextureCanvas::saveSkins(app::App& app, int n, const engine::core::ImageData& painting) {
  const auto skins = cutSkins(painting);
  auto files = skinFiles(n, skins, true, true);
  files.emplace_back(textureFile(n), &painting);
  return writeDocuments(app, files);
}

void TextureCanvas::save() {
  if (m_saving || m_closing || !m_ui) return;
  PaintingBoard& board = *m_ui->painting;
  if (board.empty()) {
    m_app.alerts().show(kEmptyTitle, kEmptyText, {"OK"}, {});
    return;
  }
  const std::optional<int> slot = m_app._gbl.TextureId;
  if (!slot) {
    m_app.log().line("Texture canvas: no slot to save into");
    return;
  }
  const int n = *slot;
  m_saving = true;
  blink(m_app);
  auto painting = std::make_shared<engine::core::ImageData>(board.surface()->pixels());
  writeDocument(m_app, textureFile(n), *painting);
  m_busy->show(true);
  for (int i = 1; i <= 7; ++i) removeDocument(m_app, skinFile(n, i));
  auto& timers = m_app.engine().timers();
  m_step = timers.performWithDelay(250, [this, n, painting](const engine::anim::TimerEvent&) {
    auto skins = std::make_shared<std::array<engine::core::ImageData, 7>>(cutSkins(*painting));
    writeDocuments(m_app, skinFiles(n, *skins, true, false));
    m_busy->hide();
    m_step = m_app.engine().timers().performWithDelay(250, [this, n, skins](const engine::anim::TimerEvent&) {
      writeDocuments(m_app, skinFiles(n, *skins, false, true));
      // Filled only now: the puzzle scene is never told of a set that lacks a skin.
      markSlotFilled(m_app, "txtre", n);
      m_app.alerts().show(kSavedTitle, kSavedText, {"OK"}, [this, alive = guard()](int) {
        if (alive.expired()) return;
        m_saving = false;
        close();
      });
    }, 1, guard());
  }, 1, guard());
}

void TextureCanvas::hide(Phase phase) {
  if (phase == Phase::Will) {
    m_app.engine().timers().cancel(m_step);
    if (m_ui) {
      m_ui->painting->detach();
      if (auto* b = m_ui->par_cancel.get()) b->setOnRelease(nullptr);
      if (auto* b = m_ui->ok_btn.get()) b->setOnRelease(nullptr);
    }
    if (m_busy) m_busy->hide();
    return;
  }
  if (auto* host = overlayHost(*this)) host->overlayEnd("textureedit", false);
}

void TextureCanvas::destroy() {
  m_busy.reset();
  m_ui.reset();
}

}  // namespace editors
