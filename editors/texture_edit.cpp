// SPDX-License-Identifier: MIT
#include "editors/texture_edit.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/overlay_host.h"
#include "editors/editor_kit.h"
#include "editors/texture_canvas.h"
#include "engine/render/canvas.h"
#include "engine/render/pixel_image.h"
#include "play/editor_host.h"

namespace editors {

using namespace engine::display;
using engine::core::Vec2;
using engine::scene::Effect;
using engine::scene::Phase;

namespace {
constexpr const char* kSavedTitle = "Skins Saved";
constexpr const char* kSavedText = "If you want to make a new set of skins, double tap on the icon to delete.";
}  // namespace

const std::array<WindowSpec, 7>& windowSpecs() {
  // One triangle mask serves the three triangle sizes through its scale; each window is
  // exactly its piece's size, so a skin fills its piece edge to edge.
  static const std::array<WindowSpec, 7> kSpecs = {{
      {"mask/big_rect_mask.png", {282, 142}, {-100, 80}, {142, 72}},
      {"mask/big_rect_mask.png", {282, 142}, {100, 80}, {142, 72}},
      {"mask/square_mask.png", {101, 101}, {340, 80}, {101, 101}},
      {"mask/big_rect_mask.png", {282, 142}, {-200, -100}, {282, 142}},
      {"mask/big_rect_mask.png", {282, 142}, {200, -100}, {282, 142}},
      {"mask/big_rect_mask.png", {282, 142}, {-340, 80}, {199, 100}},
      {"mask/paralleogram_mask.png", {212, 71}, {0, -250}, {212, 71}},
  }};
  return kSpecs;
}

TextureEditUi createTextureEditUi(app::App& app, Group& view) {
  auto& f = app.engine().display();
  TextureEditUi ui;
  auto& bg = blocker(app, view, {0, 0, 0, 0.8f});
  bg.setName("bg");
  ui.bg = bg.handle<Rect>();
  const ChooserParts chooser = chooserParts(app, view);
  ui.bg_img = chooser.picture;
  ui.bg_cancel = chooser.cancel;
  ui.bg_canvas = choiceCard(app, view, "other/choose_canvas.png", "bg_canvas", 512 - 300);
  ui.bg_shoot = choiceCard(app, view, "other/choose_camera.png", "bg_shoot", 512);
  ui.bg_media = choiceCard(app, view, "other/choose_album.png", "bg_media", 512 + 300);
  auto& photos = namedGroup(app, view, "photoGroup");
  ui.photoGroup = photos.handle<Group>();
  auto& crop = namedGroup(app, view, "crop_group");
  ui.crop_group = crop.handle<Group>();
  const OkRedo buttons = okRedoButtons(app, view);
  ui.btn_grp = buttons.group;
  ui.ok_btn = buttons.ok;
  ui.redo_btn = buttons.redo;
  auto& banner = f.newImage(view, kMagicArt + "mask/mask_instruct.png", 512, 36, 355, 39);
  banner.setName("instuction");
  banner.setVisible(false);
  ui.instuction = banner.handle<Image>();
  return ui;
}

void TextureEdit::create(const engine::scene::Params&) {
  m_app._gbl.isTexture = true;
  m_pickerOpen = m_canvasChosen = m_cancelled = m_closing = m_saving = false;
  m_windows.clear();
  m_ui = std::make_unique<TextureEditUi>(createTextureEditUi(m_app, view()));
  m_busy = std::make_unique<engine::ui::ActivityIndicator>(engine::ui::uiContextOf(m_app.engine()));
}

void TextureEdit::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did || !m_ui) return;
  onRelease(m_ui->bg_canvas, [this] { choose(0); });
  onRelease(m_ui->bg_shoot, [this] { choose(1); });
  onRelease(m_ui->bg_media, [this] { choose(2); });
  onRelease(m_ui->ok_btn, [this] { ok(); });
  onRelease(m_ui->redo_btn, [this] { redo(); });
  onRelease(m_ui->bg_cancel, [this] { cancel(); });
}

bool TextureEdit::busy() const { return m_pickerOpen || m_closing || m_saving || m_stepTimer || m_busy->isShowing(); }

void TextureEdit::closeWith(Effect effect, double ms) {
  m_closing = true;
  m_app._gbl.isTexture = false;
  hideRing(m_app);
  manager().hideOverlay(effect, ms);
}

void TextureEdit::choose(int which) {
  if (m_photo || busy()) return;
  if (which == 0) {
    m_canvasChosen = true;
    closeWith(Effect::None, 0);
    return;
  }
  const bool camera = which == 1;
  if (camera ? !m_source.hasCamera() : !m_source.hasLibrary()) return;
  blink(m_app);
  m_pickerOpen = true;
  auto done = [this](std::unique_ptr<Image> photo) { photoArrived(std::move(photo)); };
  if (camera) m_source.camera(done);
  else m_source.library(done);
}

void TextureEdit::photoArrived(std::unique_ptr<Image> photo) {
  m_pickerOpen = false;
  m_app.statusBar().hide();
  if (!photo || !m_ui) return;
  if (auto* old = m_photo.get()) old->removeSelf();
  m_ui->btn_grp->setVisible(true);
  fitPhotoToScreen(m_app, *photo);
  Group& g = *m_ui->photoGroup;
  auto& placed = static_cast<Image&>(g.insertAt(0, std::move(photo)));
  swallowTouches(placed);
  m_photo = placed.handle<Image>();
  m_ui->btn_grp->toFront();
  // An opaque photo covers the chooser, the backdrop and the puzzle: they need no drawing.
  const auto tex = placed.image()->texture(m_app.engine().display().images().renderer());
  if (tex && tex->opaque())
    m_beneath.hide(*this, {m_ui->bg.get(), m_ui->bg_img.get(), m_ui->bg_cancel.get(), m_ui->bg_canvas.get(),
                           m_ui->bg_shoot.get(), m_ui->bg_media.get()});
  m_busy->show(true);
  m_ui->instuction->setVisible(true);
  m_ui->instuction->toFront();
  m_stepTimer = m_app.engine().timers().performWithDelay(500, [this](const engine::anim::TimerEvent&) { captureStep(); },
                                                         1, guard());
}

void TextureEdit::captureStep() {
  const std::optional<int> slot = m_app._gbl.TextureId;
  m_ui->btn_grp->setVisible(false);
  m_ui->instuction->setVisible(false);
  const auto& vis = m_app.engine().stage().visible();
  const auto shot = captureNode(m_app, *m_ui->photoGroup, vis, 1.5);
  m_ui->btn_grp->setVisible(true);
  m_ui->instuction->setVisible(true);
  if (slot) writeDocument(m_app, textureFile(*slot), shot);
  m_stepTimer = m_app.engine().timers().performWithDelay(500, [this](const engine::anim::TimerEvent&) {
    m_stepTimer = {};
    m_busy->hide();
    buildWindows();
  }, 1, guard());
}

void TextureEdit::buildWindows() {
  const std::optional<int> slot = m_app._gbl.TextureId;
  if (!slot || !m_ui) return;
  auto& f = m_app.engine().display();
  const auto& vis = m_app.engine().stage().visible();
  Group& crop = *m_ui->crop_group;
  const std::string picture = m_app.document(textureFile(*slot)).string();
  m_fullPhoto = f.image(picture);
  m_screenPictures.reset();
  if (m_useScreenPictures && m_fullPhoto->ok())
    m_screenPictures = std::make_unique<WindowPictures>(
        m_app.engine().renderer().fonts(), *m_fullPhoto, Vec2{vis.width(), 768},
        engine::render::Canvas::scaleBucket(m_app.engine().renderer().metrics().scale));
  if (m_screenPictures && m_photo && m_beneath.active()) {
    // Under the dim, the photo exactly as the screen shows it, taken once at the screen's
    // pixels: where a window moves it is copied, not stretched from the camera's picture.
    const double ppp = m_app.engine().renderer().metrics().scale;
    auto& under = crop.add<Image>(engine::render::imageFromPixels(captureNode(m_app, *m_photo, vis, ppp), ppp, "(photo)"),
                                  vis.width(), 768);
    under.setPosition(vis.center().x, 384);
    under.setName("photoUnder");
    m_photo->setVisible(false);
  }
  auto& dim = f.newRect(crop, vis.center().x, 384, vis.width() + 4, 772, {0, 0, 0, 1});
  dim.setAlpha(0.8);
  for (size_t i = 0; i < windowSpecs().size(); ++i) {
    const WindowSpec& w = windowSpecs()[i];
    auto& win = f.newImage(crop, picture, vis.center().x, 384, vis.width(), 768);
    win.setName("window" + std::to_string(i + 1));
    win.addTouchListener([this, i](const TouchEvent& e) { return dragWindow(i, e); });
    m_windows.push_back(win.handle<Image>());
    drawWindowFrom(i, m_screenPictures != nullptr);
    placeWindow(i, w.start);
  }
  m_ui->btn_grp->toFront();
  m_ui->instuction->toFront();
}

void TextureEdit::drawWindowFrom(size_t i, bool screen) {
  Image* win = i < m_windows.size() ? m_windows[i].get() : nullptr;
  if (!win) return;
  const WindowSpec& w = windowSpecs()[i];
  const auto art = m_app.engine().display().image(kMagicArt + w.mask);
  if (screen && m_screenPictures) {
    win->setImage(m_screenPictures->photo());
    win->setMask(m_screenPictures->mask(art, w.maskSize, w.piece), w.piece.x, w.piece.y);
    win->setMaskScaleX(1);
    win->setMaskScaleY(1);
  } else {
    win->setImage(m_fullPhoto);
    win->setMask(art, w.maskSize.x, w.maskSize.y);
    win->setMaskScaleX(w.piece.x / w.maskSize.x);
    win->setMaskScaleY(w.piece.y / w.maskSize.y);
  }
}

void TextureEdit::placeWindow(size_t i, Vec2 offset) {
  Image* win = i < m_windows.size() ? m_windows[i].get() : nullptr;
  if (!win) return;
  // The window's corner on a whole pixel of its raster: it then shows the photo's and the
  // mask's own pixels, not a blend of four (half a pixel is nothing to a finger).
  const double s = engine::render::Canvas::scaleBucket(m_app.engine().renderer().metrics().scale);
  const Vec2 half{windowSpecs()[i].piece.x / 2 - win->width() / 2, windowSpecs()[i].piece.y / 2 - win->height() / 2};
  win->setMaskX(std::round((offset.x - half.x) * s) / s + half.x);
  win->setMaskY(std::round((offset.y - half.y) * s) / s + half.y);
}

bool TextureEdit::dragWindow(size_t i, const TouchEvent& e) {
  Image* win = i < m_windows.size() ? m_windows[i].get() : nullptr;
  if (!win || m_saving) return true;
  auto& g = m_app._gbl;
  switch (e.phase) {
    case engine::display::TouchPhase::Began:
      if (m_dragFinger >= 0) return true;
      g.isDrag = true;
      if (auto id = g.transitionStash.get("newalpha")) m_app.engine().transitions().cancel(*id);
      m_app.engine().input().setFocus(win->handle(), e.id);
      win->toFront();
      m_ui->btn_grp->toFront();
      m_ui->instuction->toFront();
      m_grab = {e.x - (win->x() + win->maskX()), e.y - (win->y() + win->maskY())};
      m_dragFinger = e.id;
      g.ActiveImage = {win->handle(), {}};
      return true;
    case engine::display::TouchPhase::Moved:
      if (e.id != m_dragFinger) return true;
      placeWindow(i, {e.x - m_grab.x - win->x(), e.y - m_grab.y - win->y()});
      return true;
    case engine::display::TouchPhase::Ended:
    case engine::display::TouchPhase::Cancelled:
      if (e.id != m_dragFinger) return true;
      m_dragFinger = -1;
      g.isDrag = false;
      m_app.engine().input().clearFocus(e.id);
      return true;
  }
  return true;
}

Vec2 TextureEdit::clampOffset(int i, Vec2 o, double W, double H) {
  const Vec2 p = windowSpecs().at(static_cast<size_t>(i)).piece;
  const double mx = std::max(0.0, W / 2 - 0.725 * p.x), my = std::max(0.0, H / 2 - 0.725 * p.y);
  return {std::clamp(o.x, -mx, mx), std::clamp(o.y, -my, my)};
}

void TextureEdit::ok() {
  if (busy() || m_windows.size() != windowSpecs().size()) return;
  const std::optional<int> slot = m_app._gbl.TextureId;
  if (!slot) return;
  blink(m_app);
  m_saving = true;
  m_busy->show(true);
  for (size_t i = 0; i < m_windows.size(); ++i) {
    Image& w = *m_windows[i];
    const Vec2 c = clampOffset(static_cast<int>(i), {w.maskX(), w.maskY()}, w.width(), w.height());
    w.setMaskX(c.x);
    w.setMaskY(c.y);
    drawWindowFrom(i, false);  // the skins come from the full-size photo
  }
  m_screenPictures.reset();
  const int n = *slot;
  m_saveTimer = m_app.engine().timers().performWithDelay(1000, [this, n](const engine::anim::TimerEvent&) {
    m_busy->hide();
    std::vector<engine::core::ImageData> skins;
    std::vector<std::pair<std::string, const engine::core::ImageData*>> files;
    skins.reserve(m_windows.size());
    for (size_t i = 0; i < m_windows.size(); ++i) {
      Image& w = *m_windows[i];
      const Vec2 piece = windowSpecs()[i].piece, at{w.x() + w.maskX(), w.y() + w.maskY()};
      const engine::core::Bounds region{at.x - piece.x / 2, at.y - piece.y / 2, at.x + piece.x / 2, at.y + piece.y / 2};
      skins.push_back(captureNode(m_app, w, region, 2));
      files.emplace_back(skinFile(n, static_cast<int>(i) + 1), &skins.back());
    }
    // Filled once all seven are on disk.
    if (writeDocuments(m_app, files)) markSlotFilled(m_app, "txtre", n);
    m_app.alerts().show(kSavedTitle, kSavedText, {"OK"}, [this, alive = guard()](int) {
      if (alive.expired()) return;
      m_saving = false;
      closeWith(Effect::SlideDown, 500);
    });
  }, 1, guard());
}

void TextureEdit::redo() {
  if (busy() || !m_photo) return;
  blink(m_app);
  m_photo->removeSelf();
  m_beneath.release();
  m_ui->btn_grp->setVisible(false);
  m_ui->instuction->setVisible(false);
  hideRing(m_app);
  m_ui->crop_group->clear();
  m_windows.clear();
  m_screenPictures.reset();
  m_fullPhoto.reset();
}

void TextureEdit::cancel() {
  if (busy() || m_photo) return;
  m_cancelled = true;
  blink(m_app);
  closeWith(Effect::SlideDown, 500);
}

void TextureEdit::hide(Phase phase) {
  if (phase == Phase::Will) {
    auto& timers = m_app.engine().timers();
    timers.cancel(m_stepTimer);
    timers.cancel(m_saveTimer);
    m_stepTimer = m_saveTimer = {};
    m_source.close();
    if (m_busy) m_busy->hide();
    if (m_ui)
      for (auto* b : {m_ui->bg_canvas.get(), m_ui->bg_shoot.get(), m_ui->bg_media.get(), m_ui->ok_btn.get(),
                      m_ui->redo_btn.get(), m_ui->bg_cancel.get()})
        if (b) b->setOnRelease(nullptr);
    for (auto& w : m_windows)
      if (auto* n = w.get()) n->removeAllListeners();
    if (m_dragFinger >= 0) m_app.engine().input().clearFocus(m_dragFinger);
    m_beneath.release();
    m_app._gbl.isDrag = false;
    m_app._gbl.isTexture = false;
    return;
  }
  if (m_canvasChosen) {
    if (auto* host = editorHost(*this)) host->showTextureCanvas();
    return;
  }
  if (auto* host = overlayHost(*this)) host->overlayEnd("textureedit", m_cancelled);
}

void TextureEdit::destroy() {
  m_beneath.release();
  m_screenPictures.reset();
  m_fullPhoto.reset();
  m_busy.reset();
  m_ui.reset();
  m_windows.clear();
}

}  // namespace editors
