// SPDX-License-Identifier: MIT
#include "editors/drawing_editor.h"

#include "app/app.h"
#include "app/audio_list.h"
#include "app/overlay_host.h"
#include "editors/editor_kit.h"
#include "editors/outline_gallery.h"
#include "engine/platform/outside_image.h"
#include "engine/store/files.h"
#include "play/editor_host.h"

namespace editors {

using namespace engine::display;
using engine::scene::Effect;
using engine::scene::Phase;

namespace {
// Runs the one painting screen that serves both stickers and particle animations, with a
// DrawingKind supplying the slot, file prefix and texts. create reads an optional outline and mask
// from the scene parameters and builds the view; show connects the painting board and buttons. The
// screen closes by saving, cancelling or asking for the outline gallery, and flags set at that
// moment tell hide which message the parent scene gets. Only the canvas group is captured, so
// anything meant to be in the saved picture must be inside it.
constexpr const char* kEmptyTitle = "Ops!";
constexpr const char* kEmptyText =
    "You can't save an empty canvas. Tap on the cancel button (top right corner) to go back.";
constexpr double kToolsX = 250;  // four tools in the row: colour, size, undo, outline

/// The mask of an outline at its best resolution (the @2x file when there is one).
std::optional<engine::core::ImageData> loadMask(app::App& app, const std::string& rel) {
  const auto one = app.resource(kOutlineRoot + rel);
  auto two = one;
  two.replace_filename(one.stem().string() + "@2x" + one.extension().string());
  const auto& file = engine::store::fileExists(two) ? two : one;
  // Reached with the plain file when there is no @2x one; if that is absent too, the caller falls
  // back to an unclipped canvas.
  if (!engine::store::fileExists(file)) return std::nullopt;
  return engine::platform::loadOutsideImage(file, 0, app.log());
}
}  // namespace

// The object is a function static because each editor keeps a reference to its kind, which must
// outlive the editor. The slot is a pointer to member, read anew from the global state at each
// use, so a changed slot number is picked up.
const DrawingKind& stickerKind() {
  static const DrawingKind k{"accessedit", "acess", &app::GlobalState::AcessId, "accs", "Sticker Saved",
                             "To show your sticker, tap on the icon once. Double tap to delete."};
  return k;
}

const DrawingKind& particleKind() {
  static const DrawingKind k{"particleedit", "par", &app::GlobalState::ParId, "par", "Animation Saved",
                             "To play your animation, tap on the icon once. Double tap to delete."};
  return k;
}

// Builds the view from back to front. The outline is used only if its line art exists and its mask
// loads; otherwise the result is a plain canvas with outlined left false.
DrawingUi createDrawingUi(app::App& app, Group& view, const std::optional<std::string>& actual,
                          const std::optional<std::string>& mask) {
  auto& f = app.engine().display();
  DrawingUi ui;
  blocker(app, view, {0, 0, 0, 0.8f}).setName("par");
  f.newImage(view, kMagicArt + "other/main_board.png", 512, 384, 611, 713).setName("main_board");
  // The sheet under the painting: on screen only, so a saved sticker is clear around it.
  const double x = DrawingEditor::kCanvasX, y = DrawingEditor::kCanvasY, n = DrawingEditor::kCanvasSize;
  // The sheet is 8 points larger than the canvas, 539 against 531, which leaves a 4 point rim on
  // each side.
  f.newRoundedRect(view, x, y, n + 8, n + 8, 12, {1, 1, 1, 1}).setName("sheet");
  auto& canvas = namedGroup(app, view, "canvas");
  ui.canvas = canvas.handle<Group>();
  auto& paint = namedGroup(app, canvas, "paintgroup");
  ui.paintgroup = paint.handle<Group>();
  auto& tools = namedGroup(app, view, "tools");
  ui.tools = tools.handle<Group>();
  BoardLayout layout;
  layout.paintCentre = {x, y};
  layout.paintSize = n;
  layout.toolsX = kToolsX;
  ui.painting = std::make_unique<PaintingBoard>(app, paint, tools, layout);
  std::optional<engine::core::ImageData> clip;
  const bool art = actual && engine::store::fileExists(app.resource(kOutlineRoot + *actual));
  // The mask is not loaded when the line art is absent, since one without the other is of no use
  // here.
  if (art && mask) clip = loadMask(app, *mask);
  if (art && clip) {
    ui.painting->surface()->setClip(*clip);
    ui.painting->surface()->setTouchOutsideClip(true);
    // Added to the canvas after the paint group, so the lines lie over the paint and are captured
    // with it.
    auto& lines = f.newImage(canvas, kOutlineRoot + *actual, x, y, n, n);
    lines.setName("tangram_piece");
    ui.tangram_piece = lines.handle<Image>();
    ui.outlined = true;
  } else if (actual) {
    app.log().line("Outline not found, plain canvas: " + *actual);
  }
  // Fourth place in the row: 250 + 3 * 113 = 589, with tools 113 points apart.
  ui.outlinebtn =
      artButton(app, tools, "button/outlinebutton.png", "outlinebtn", kToolsX + 3 * 113, 655, 113, 133)
          .handle<engine::ui::ImageButton>();
  ui.ok_btn = artButton(app, view, "other/okbtn.png", "ok_btn", 735, 655, 152, 100).handle<engine::ui::ImageButton>();
  const auto c = cancelButtonAt(app);
  ui.cancel = artButton(app, view, "other/closebtn.png", "cancel", c.x, c.y, 81, 72).handle<engine::ui::ImageButton>();
  // Lifts the tools over the OK and cancel buttons, which were created after them.
  tools.toFront();
  return ui;
}

// Slot 3 of the sticker kind gives "accs3.png". An empty slot gives number 0, but save returns
// before it would write such a file.
std::string DrawingEditor::fileName() const {
  const std::optional<int>& n = m_app._gbl.*m_kind.slot;
  return std::string(m_kind.filePrefix) + (n ? std::to_string(*n) : std::string("0")) + ".png";
}

// Both parameters are optional; without "actual" the child gets the plain square.
void DrawingEditor::create(const engine::scene::Params& params) {
  m_outlineRequested = m_cancelled = m_closing = false;
  std::optional<std::string> actual, mask;
  if (params.has("actual")) actual = params.getString("actual");
  if (params.has("mask")) mask = params.getString("mask");
  m_ui = std::make_unique<DrawingUi>(createDrawingUi(m_app, view(), actual, mask));
}

void DrawingEditor::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did || !m_ui) return;
  // The board takes input only from here until hide detaches it, so no stroke can start during a
  // transition.
  m_ui->painting->attach();
  if (auto* b = m_ui->cancel.get())
    b->setOnRelease([this](const engine::ui::ButtonEvent&) {
      if (m_closing) return;
      m_cancelled = true;
      blink(m_app);
      close(Effect::SlideDown, 500);
    });
  if (auto* b = m_ui->outlinebtn.get())
    b->setOnRelease([this](const engine::ui::ButtonEvent&) {
      if (m_closing) return;
      if (auto* list = m_app._gbl.audiolist) list->play(14);
      // Not a cancel: hide sees this flag and asks for the gallery instead of ending the overlay.
      // The current painting is not saved.
      m_outlineRequested = true;
      close(Effect::SlideDown, 200);
    });
  if (auto* b = m_ui->ok_btn.get()) b->setOnRelease([this](const engine::ui::ButtonEvent&) { save(); });
}

void DrawingEditor::close(Effect effect, double ms) {
  // Set before the transition is requested, so that further presses during the slide are ignored.
  m_closing = true;
  manager().hideOverlay(effect, ms);
}

// An empty painting only brings up an alert and leaves the editor open. A missing slot stops the
// save before anything is captured or closed.
void DrawingEditor::save() {
  if (m_closing || !m_ui) return;
  if (m_ui->painting->empty()) {
    m_app.alerts().show(kEmptyTitle, kEmptyText, {"OK"}, {});
    return;
  }
  const std::optional<int>& n = m_app._gbl.*m_kind.slot;
  if (!n) return;
  blink(m_app);
  const double half = kCanvasSize / 2;
  // The canvas square in stage points: x from 246.5 to 777.5 and y from 56.5 to 587.5. At one
  // pixel per point it becomes a picture of 531 by 531.
  const engine::core::Bounds region{kCanvasX - half, kCanvasY - half, kCanvasX + half, kCanvasY + half};
  // The canvas group alone: paint (clipped as the child saw it) and the line art.
  const auto shot = captureNode(m_app, *m_ui->canvas, region, 1);
  // The slot is marked filled only when the write succeeded.
  if (writeDocument(m_app, fileName(), shot)) markSlotFilled(m_app, m_kind.slotTable, *n);
  m_closing = true;  // the alert's button closes the editor
  m_app.alerts().show(m_kind.savedTitle, m_kind.savedText, {"OK"}, [this, alive = guard()](int) {
    if (!alive.expired()) manager().hideOverlay(Effect::SlideDown, 500);
  });
}

// Input is disconnected before the transition and the parent is told after it, so the host acts
// once the editor is off the screen.
void DrawingEditor::hide(Phase phase) {
  if (phase == Phase::Will) {
    if (m_ui) {
      m_ui->painting->detach();
      for (auto* b : {m_ui->cancel.get(), m_ui->outlinebtn.get(), m_ui->ok_btn.get()})
        if (b) b->setOnRelease(nullptr);
    }
    return;
  }
  // The return keeps the two messages apart: a request for outlines must not also reach the host
  // as the end of the overlay.
  if (m_outlineRequested) {
    if (auto* host = editorHost(*this)) host->showOutline(m_kind.page);
    return;
  }
  if (auto* host = overlayHost(*this)) host->overlayEnd(m_kind.page, m_cancelled);
}

void DrawingEditor::destroy() { m_ui.reset(); }

}  // namespace editors
