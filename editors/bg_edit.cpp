// SPDX-License-Identifier: MIT
#include "editors/bg_edit.h"

#include <cmath>
#include <random>

#include "app/app.h"
#include "app/overlay_host.h"
#include "editors/editor_kit.h"
#include "engine/store/files.h"

namespace editors {

using namespace engine::display;
using engine::scene::Effect;
using engine::scene::Phase;

// Runs the background editor: the user picks a photo from camera or library, places it with the
// fingers, and saves it as the picture of the current slot. The view holds a chooser, a photo
// layer over a coloured backdrop, a preview and the OK and redo buttons; photoArrived moves from
// chooser to placing, and redo moves back. m_photo, m_pickerOpen and m_closing together decide
// which buttons act, so each handler tests them first. Saving and cancelling both end in
// hideOverlay, and hide then reports to the parent scene.
engine::core::Color randomBackdrop() {
  std::random_device rd;
  // The three low bits switch red, green and blue: 5 is binary 101, which gives red 1, green 0,
  // blue 1.
  const unsigned bits = rd() & 7u;
  return {bits & 1u ? 1.0f : 0.0f, bits & 2u ? 1.0f : 0.0f, bits & 4u ? 1.0f : 0.0f, 1};
}

// Creation order is stacking order: dimmer, chooser, photo layer, preview, then the buttons.
// Changing it changes what covers what. The handles are collected in the returned struct so the
// scene can reach the nodes later.
BgEditUi createBgEditUi(app::App& app, Group& view, engine::core::Color backdrop) {
  auto& f = app.engine().display();
  const auto& vis = app.engine().stage().visible();
  BgEditUi ui;
  auto& dim = blocker(app, view, {0, 0, 0, 0.8f});
  dim.setName("bg");
  ui.bg = dim.handle<Rect>();
  auto& icons = namedGroup(app, view, "icon_group");
  ui.icon_group = icons.handle<Group>();
  const ChooserParts chooser = chooserParts(app, icons);
  ui.bg_img = chooser.picture;
  ui.bg_cancel = chooser.cancel;
  // The two cards sit 170 points either side of x 512, at 342 and 682.
  ui.bg_shoot = choiceCard(app, icons, "other/choose_camera.png", "bg_shoot", 512 - 170);
  ui.bg_media = choiceCard(app, icons, "other/choose_album.png", "bg_media", 512 + 170);
  auto& photos = namedGroup(app, view, "photoGroup");
  ui.photoGroup = photos.handle<Group>();
  auto& bgp = f.newRect(photos, vis.center().x, 384, vis.width(), 768, backdrop);
  bgp.setName("BGP");
  // Hidden until a photo is placed, since it spans the visible width and would cover the chooser
  // below it.
  bgp.setVisible(false);
  ui.BGP = bgp.handle<Rect>();
  auto& preview = namedGroup(app, view, "tangram_grp");
  ui.tangram_grp = preview.handle<Group>();
  const OkRedo buttons = okRedoButtons(app, view);
  ui.btn_grp = buttons.group;
  ui.ok_btn = buttons.ok;
  ui.redo_btn = buttons.redo;
  return ui;
}

// The flags are cleared here so that a scene created again does not start as closing or cancelled.
// The colour is drawn before the view is built because the backdrop rectangle takes it at
// creation.
void BgEdit::create(const engine::scene::Params&) {
  m_pickerOpen = m_cancelled = m_closing = false;
  m_backdrop = randomBackdrop();
  m_ui = std::make_unique<BgEditUi>(createBgEditUi(m_app, view(), m_backdrop));
}

// Handlers are attached only after the show transition has finished; hide takes them off again
// before the closing one starts.
void BgEdit::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did || !m_ui) return;
  onRelease(m_ui->bg_shoot, [this] { camera(); });
  onRelease(m_ui->bg_media, [this] { album(); });
  onRelease(m_ui->ok_btn, [this] { save(); });
  onRelease(m_ui->redo_btn, [this] { redo(); });
  onRelease(m_ui->bg_cancel, [this] { cancel(); });
}

void BgEdit::camera() {
  if (m_photo || m_pickerOpen || m_closing) return;
  if (!m_source.hasCamera()) {
    m_app.alerts().show("Cannot Use Camera", "We could not locate a camera on this device. Sorry!", {"ok"}, {});
    return;
  }
  blink(m_app);
  // Set before the request, so the flag is already up if the callback runs at once. photoArrived
  // clears it, with or without a photo.
  m_pickerOpen = true;
  m_source.camera([this](std::unique_ptr<Image> p) { photoArrived(std::move(p)); });
}

void BgEdit::album() {
  if (m_photo || m_pickerOpen || m_closing || !m_source.hasLibrary()) return;
  blink(m_app);
  m_pickerOpen = true;
  m_source.library([this](std::unique_ptr<Image> p) { photoArrived(std::move(p)); });
}

// Takes over from the picker. A null photo only clears the picker flag and hides the status bar,
// leaving the chooser usable for another try.
void BgEdit::photoArrived(std::unique_ptr<Image> photo) {
  m_pickerOpen = false;
  m_app.statusBar().hide();
  if (!photo || !m_ui) return;
  // Drops an earlier photo, preview and pinch handler first, so that at most one set exists.
  removePhoto();
  m_ui->btn_grp->setVisible(true);
  const auto& vis = m_app.engine().stage().visible();
  fitPhotoToScreen(m_app, *photo);
  Group& g = *m_ui->photoGroup;
  // Placed directly above BGP in the group, so the colour shows only around the photo or through
  // it. The raw Image is owned by the group from here on; m_photo is just a handle.
  auto& placed = static_cast<Image&>(g.insertAt(static_cast<size_t>(g.indexOf(*m_ui->BGP)) + 1, std::move(photo)));
  m_photo = placed.handle<Image>();
  // One finger moves the photo; a second one turns and zooms it, both about the fingers'
  // middle. The pinch routine keeps the focus of every finger on the photo.
  m_pinch = std::make_unique<engine::ui::PinchZoom>(engine::ui::uiContextOf(m_app.engine()), placed);
  m_pinch->setOnChange([this](const engine::ui::PinchChange&) { updateBackdrop(); });
  // Alpha is used besides the visibility that m_beneath switches: releasing m_beneath makes the
  // group visible again, and alpha 0 keeps the chooser unseen while a closing editor slides away.
  m_ui->icon_group->setAlpha(0);
  const auto thumb = m_app.temp("image_thumb.png");
  if (!thumb.empty() && engine::store::fileExists(thumb)) {
    // The thumbnail keeps the same file name each time, so a cached picture could show an earlier
    // puzzle.
    m_app.engine().display().images().invalidate(thumb.string());
    auto& prev = m_app.engine().display().newImage(*m_ui->tangram_grp, thumb.string(), vis.center().x, 384,
                                                     vis.width(), 768);
    prev.setName("preview");
    m_preview = prev.handle<Image>();
  }
  m_ui->BGP->setVisible(true);
  // The opaque backdrop under the photo covers the chooser and the puzzle.
  m_beneath.hide(*this, {m_ui->bg.get(), m_ui->icon_group.get()});
  updateBackdrop();
}

// Runs on placement and on each pinch change. The backdrop stays visible unless the photo is
// proven to hide it: an opaque texture, a visible node at full alpha, and all four screen corners
// inside it. Because the photo is a convex shape, four corners inside mean the whole screen is
// inside.
void BgEdit::updateBackdrop() {
  Image* photo = m_photo.get();
  if (!photo || !m_ui) return;
  bool covered = false;
  const auto tex = photo->image()->texture(m_app.engine().display().images().renderer());
  if (tex && tex->opaque() && photo->isVisible() && photo->alpha() >= 1) {
    // Every corner of the screen inside the photo, two screen pixels in from its edges.
    const auto& vis = m_app.engine().stage().visible();
    // The corners are taken into the photo's own coordinates, where its edges are axis-aligned
    // even when it is turned on screen.
    const engine::core::Affine toPhoto = photo->worldTransform().inverse();
    // Converts two pixels to points and then to photo units: at 1.5 pixels per point and a photo
    // scale of 2 the inset is 2 / 1.5 / 2, about 0.67. The floor of 1e-6 avoids dividing by zero
    // for a collapsed photo.
    const double inset = 2 / m_app.engine().renderer().metrics().scale / std::max(1e-6, photo->worldTransform().maxScale());
    const engine::core::Bounds r = photo->localRect();
    covered = true;
    for (const engine::core::Vec2 c : {engine::core::Vec2{vis.xMin, vis.yMin}, engine::core::Vec2{vis.xMax, vis.yMin},
                                        engine::core::Vec2{vis.xMax, vis.yMax}, engine::core::Vec2{vis.xMin, vis.yMax}}) {
      const engine::core::Vec2 p = toPhoto.apply(c);
      covered = covered && p.x >= r.xMin + inset && p.x <= r.xMax - inset && p.y >= r.yMin + inset && p.y <= r.yMax - inset;
    }
  }
  m_ui->BGP->setVisible(!covered);
}

// Shows the covered nodes again and drops the pinch handler before the photo it works on goes
// away. The handlers' tests of m_photo rely on the handle reading empty after the removal.
void BgEdit::removePhoto() {
  m_beneath.release();
  m_pinch.reset();
  if (auto* p = m_photo.get()) p->removeSelf();
  if (auto* p = m_preview.get()) p->removeSelf();
}

void BgEdit::redo() {
  if (m_pickerOpen || m_closing || !m_photo) return;
  blink(m_app);
  removePhoto();
  m_ui->icon_group->setAlpha(1);
  m_ui->BGP->setVisible(false);
  m_ui->btn_grp->setVisible(false);
}

void BgEdit::save() {
  if (m_pickerOpen || m_closing || !m_photo) return;
  // With no slot chosen there is no file name, so the press does nothing and the photo stays in
  // place.
  const std::optional<int> slot = m_app._gbl.BgId;
  if (!slot) return;
  blink(m_app);
  if (auto* p = m_preview.get()) p->setAlpha(0);
  m_ui->btn_grp->setVisible(false);
  m_ui->BGP->setVisible(true);  // the saved picture always has the backdrop under the photo
  // The photo group alone: the backdrop colour and the photo as placed, nothing above it.
  // SDL's software renderer reads outside a turned picture's pixels when it draws one into
  // an offscreen picture (and crashes), so a turned photo is captured by the CPU canvas.
  const auto& vis = m_app.engine().stage().visible();
  // Whole turns count as unturned: 360 and -720 both leave 0, while 90 goes to the CPU canvas.
  const bool turned = std::fmod(std::abs(m_photo->rotation()), 360.0) > 1e-9;
  const auto shot = turned ? captureNodeSmooth(m_app, *m_ui->photoGroup, vis, 1.5)
                           : captureNode(m_app, *m_ui->photoGroup, vis, 1.5);
  const std::string file = "bg" + std::to_string(*slot) + ".png";
  // The slot is marked only after the file is written, so a failed write does not mark it.
  if (writeDocument(m_app, file, shot)) markSlotFilled(m_app, "bg", *slot);
  m_closing = true;  // nothing else is accepted until the child has read the alert
  m_app.alerts().show("Background Image Saved",
                      "To show your background image, tap on the icon once. Double tap to delete.", {"OK"},
                      [this, alive = guard()](int) {
                        if (!alive.expired()) manager().hideOverlay(Effect::SlideDown, 500);
                      });
}

// Works only from the chooser; with a photo placed, redo leads back there first. m_cancelled is
// what hide passes on to the host.
void BgEdit::cancel() {
  if (m_pickerOpen || m_closing || m_photo) return;
  m_cancelled = true;
  m_closing = true;
  blink(m_app);
  manager().hideOverlay(Effect::SlideDown, 500);
}

// Before the transition it closes the source, unhooks the buttons and removes the photo, which
// also brings back the parent view so it is there while the editor slides off. After the
// transition it tells the host, if the parent is one.
void BgEdit::hide(Phase phase) {
  if (phase == Phase::Will) {
    m_source.close();
    if (m_ui)
      for (auto* b : {m_ui->bg_shoot.get(), m_ui->bg_media.get(), m_ui->ok_btn.get(), m_ui->redo_btn.get(),
                      m_ui->bg_cancel.get()})
        if (b) b->setOnRelease(nullptr);
    removePhoto();
    return;
  }
  if (auto* host = overlayHost(*this)) host->overlayEnd("bgedit", m_cancelled);
}

// Releasing again after hide is harmless, as the list is then empty; it matters when the scene is
// destroyed without being hidden first.
void BgEdit::destroy() {
  m_beneath.release();
  m_pinch.reset();
  m_ui.reset();
}

}  // namespace editors
