// SPDX-License-Identifier: MIT
// The gallery viewer scene: frames, the share panel, sharing, the album save and closing.
#include "screens/gallery_viewer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/store/files.h"
#include "screens/frame_record.h"
#include "screens/gallery_host.h"
#include "screens/gallery_viewer_ui.h"
#include "screens/screen_kit.h"
#include "screens/viewer_pictures.h"
#include "social/social.h"

namespace screens {

using engine::anim::Prop;
using engine::scene::Phase;

namespace {
// Runs one visit to the modal photo viewer. create loads the sounds and builds the helpers and the
// layout, show hooks the handlers up, hide unhooks them and cancels what is still pending, and
// destroy frees it all. The handlers act only while m_input is set, and the two moving flags keep
// a slide or a scaling from being started again halfway. A chosen frame goes into the gallery
// record at once, while the framed copy for the album waits until the home button closes the
// viewer. Once hidden, the viewer tells its parent, if that is a GalleryHost.
constexpr const char* kShareTimer = "shareTimer";

// A scale as the share button compares it: to one decimal, as "%.1f" writes it.
double oneDecimal(double v) {
  // Writing and reading back gives equal doubles for equal text, so the results can be compared
  // with ==: 0.1 and 0.1004 both become 0.1, and 1.18 becomes 1.2.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return std::strtod(text, nullptr);
}
}  // namespace

GalleryViewer::GalleryViewer(app::App& app) : m_app(app) {}

GalleryViewer::~GalleryViewer() = default;

// The channel is stopped first, so a quick second tap starts the sound afresh.
void GalleryViewer::playOn(const engine::audio::SoundHandle& s, int channel) {
  m_app.audio().stop(channel);
  m_app.audio().play(s, {channel});
}

void GalleryViewer::create(const engine::scene::Params& params) {
  const std::string& audio = m_app._gbl.audioDir;
  m_home = m_app.audio().loadSound(m_app.resource(audio + "sfx_home.mp3"));
  m_tap = m_app.audio().loadSound(m_app.resource(audio + "sfx_shorttap_low.mp3"));
  m_framed = false;
  m_closing = false;
  m_stripMoving = false;
  m_panelMoving = false;
  m_social = std::make_unique<social::Social>(m_app);
  // The order matters: the kit is made from the tasks, and the layout keeps a reference to the
  // kit.
  m_tasks = std::make_unique<ScreenTasks>(m_app);
  m_kit = std::make_unique<ScreenKit>(makeKit(m_app, *m_tasks));
  m_kit->tapSound = [this] { playOn(m_tap, 8); };
  m_ui = std::make_unique<GalleryViewerUi>(*m_kit, view(), params);
}

void GalleryViewer::show(Phase phase, const engine::scene::Params&) {
  // Handlers wait for the Did phase, so nothing reacts while the viewer is still sliding in.
  if (phase != Phase::Did || !m_ui) return;
  auto& ui = *m_ui;
  // Wraps each action in the same guard. The tap counts as handled even when the guard holds the
  // action back, so it goes no further.
  auto onTap = [this](const engine::display::NodeHandle& node, std::function<void()> fn) {
    if (auto* n = node.get())
      n->addTapListener([this, fn = std::move(fn)](const engine::display::TapEvent&) {
        if (m_input && !m_closing) fn();
        return true;
      });
  };
  onTap(ui.frame_btn, [this] { frameButtonTapped(); });
  onTap(ui.share_btn, [this] { shareButtonTapped(); });
  onTap(ui.fb, [this] { shareTapped(true); });
  onTap(ui.email, [this] { shareTapped(false); });
  onTap(ui.bg, [this] { elsewhereTapped(); });
  // Frame numbers start at 1: the thumbnail at index 0 chooses frame 1.
  for (size_t i = 0; i < ui.frameImagesTable.size(); ++i)
    onTap(ui.frameImagesTable[i], [this, id = static_cast<int>(i) + 1] { frameChosen(id); });
  if (auto* home = ui.homebtn.get()) {
    home->setOnPress([this](const engine::ui::ButtonEvent&) {
      if (m_input) playOn(m_home, 3);
    });
    home->setOnRelease([this](const engine::ui::ButtonEvent&) {
      if (m_input) homeReleased();
    });
  }
  m_input = true;
}

void GalleryViewer::hide(Phase phase) {
  // The parent hears of the end only in the Did phase; the teardown below runs in the earlier one,
  // while the layout still exists.
  if (phase == Phase::Did) {
    if (auto* host = dynamic_cast<GalleryHost*>(parent())) host->ssOverlayEnd();
    return;
  }
  m_input = false;
  auto& audio = m_app.audio();
  audio.stop(3);
  audio.release(m_home);
  audio.release(m_tap);
  if (m_ui) {
    auto& ui = *m_ui;
    using engine::display::NodeHandle;
    for (const NodeHandle& n : std::initializer_list<NodeHandle>{ui.frame_btn, ui.share_btn, ui.fb, ui.email, ui.bg})
      if (auto* node = n.get()) node->removeAllListeners();
    for (const auto& t : ui.frameImagesTable)
      if (auto* node = t.get()) node->removeAllListeners();
    if (auto* home = ui.homebtn.get()) {
      home->setOnPress(nullptr);
      home->setOnRelease(nullptr);
    }
    // The dimmed page goes on holding its touches while the viewer slides away.
    if (auto* dim = ui.bg.get()) dim->addTouchListener([](const engine::display::TouchEvent&) { return true; });
  }
  if (m_social) m_social->clear();
  // The pending share, the strip and the panel end with the visit.
  if (m_tasks) m_tasks->cancelAll();
  if (m_ui) releaseGalleryPhoto(m_app, m_ui->src());
}

// Takes down in the reverse order of create, so the layout goes before the kit it refers to.
void GalleryViewer::destroy() {
  m_ui.reset();
  m_kit.reset();
  m_tasks.reset();
  m_social.reset();
}

// An exact comparison works because both places are whole numbers: shown is 705 - 384 = 321,
// parked is 840 - 384 = 456. During a slide the answer is false.
bool GalleryViewer::stripShown() const {
  auto* p = m_ui ? m_ui->framepanel.get() : nullptr;
  return p && !m_stripMoving && p->y() == GalleryViewerUi::y1 - 384;
}

bool GalleryViewer::sharePanelOpen() const {
  auto* p = m_ui ? m_ui->sharepanel.get() : nullptr;
  return p && !m_panelMoving && p->isVisible() && p->yScale() > GalleryViewerUi::kSharePanelClosed;
}

// Takes a canvas y; the strip's parent sits at the canvas centre, hence the 384 taken off. The
// flag set here is cleared when the strip's tween completes, and until then the frame button and
// taps elsewhere cannot start another slide.
void GalleryViewer::moveStrip(double y) {
  m_stripMoving = true;
  auto spec = tween(kMoveMs);
  spec.onComplete = [this] { m_stripMoving = false; };
  m_tasks->to(m_ui->framepanel, {{Prop::Y, y - 384}}, std::move(spec));
  // The share and frame buttons rise above the strip while it shows.
  const double rise = y == GalleryViewerUi::y1 ? -GalleryViewerUi::kStripHeight : 0;
  m_tasks->to(m_ui->controls, {{Prop::Y, rise}}, tween(kMoveMs));
}

void GalleryViewer::frameButtonTapped() {
  if (m_ui->src().empty()) return;  // no photo, no frames
  playOn(m_tap, 8);
  // The tap sound has already played, so a tap during a slide is heard but moves nothing.
  auto* strip = m_ui->framepanel.get();
  if (!strip || m_stripMoving) return;
  if (strip->y() == GalleryViewerUi::y1 - 384)
    moveStrip(GalleryViewerUi::y2);
  else if (strip->y() == GalleryViewerUi::y2 - 384)
    moveStrip(GalleryViewerUi::y1);
}

void GalleryViewer::shareButtonTapped() {
  if (m_ui->src().empty()) return;
  playOn(m_tap, 8);
  auto* panel = m_ui->sharepanel.get();
  if (!panel || m_panelMoving) return;
  // Open means the screen's scaleX, not 1. With a scaleX of 1.18, a panel at 0.1 grows to 1.18,
  // and one at 1.18 (1.2 to one decimal) shrinks back to 0.1.
  const double closed = GalleryViewerUi::kSharePanelClosed, open = m_kit->scaleX;
  const double now = oneDecimal(panel->yScale());
  double goal = 0;
  if (now == oneDecimal(closed))
    goal = open;
  else if (now == oneDecimal(open))
    goal = closed;
  else
    return;  // on its way
  m_panelMoving = true;
  // The closed panel is hidden, so it must be made visible before it grows.
  panel->setVisible(true);
  auto spec = tween(kMoveMs);
  // The goal is a copy of one of the two end values, so the exact comparison with closed is
  // reliable. Hiding waits until the shrinking is over.
  spec.onComplete = [this, goal, closed] {
    m_panelMoving = false;
    auto* p = m_ui->sharepanel.get();
    if (!p) return;
    p->setScale(goal);  // exactly, whatever the tween's last step left
    if (goal == closed) p->setVisible(false);
  };
  m_tasks->to(m_ui->sharepanel, {{Prop::XScale, goal}, {Prop::YScale, goal}}, std::move(spec));
}

// stripShown is false during a slide, so a tap then is ignored. The share panel stays as it is.
void GalleryViewer::elsewhereTapped() {
  if (stripShown()) moveStrip(GalleryViewerUi::y2);
}

void GalleryViewer::frameChosen(int id) {
  // Without a photo there is nothing to frame and no entry may change.
  if (m_ui->src().empty() || !isFrameNumber(id)) return;
  playOn(m_tap, 8);
  m_ui->setFrame(0);
  // The record is saved only when storeFrameChoice reports true.
  if (storeFrameChoice(m_app.db().gallery, m_ui->src(), id)) m_app.appevent().saveData();
  m_app.analytics().postEvent("Gallery", "Frame " + std::to_string(id), "click");
  // Makes homeReleased save a framed copy to the album.
  m_framed = true;
  m_ui->setFrame(id);
}

// Captures the photoframe group alone, which holds the photo and its frame; the buttons and the
// strip belong to other groups and stay out of the picture.
bool GalleryViewer::composeSharePicture() {
  auto* pf = m_ui->photoframe.get();
  const auto file = m_app.temp(kSharePicture);
  std::string error;
  if (!pf || file.empty() || !captureNode(m_app, *pf, file, &error)) {
    m_app.log().line("Share picture not written: " + error);
    return false;
  }
  return true;
}

void GalleryViewer::shareTapped(bool facebook) {
  if (m_ui->src().empty() || !sharePanelOpen()) return;
  // A second tap within the 250 ms delay replaces the pending share, so only one goes out.
  m_tasks->cancelStashed(StashKind::Timer, kShareTimer);
  playOn(m_tap, 8);
  // Captured at the tap, not when the timer fires, so a frame chosen in between does not change
  // the picture.
  const bool composed = composeSharePicture();
  m_app.analytics().postEvent("Gallery", facebook ? "FB Share" : "Email Share", "click");
  if (!composed) return;  // nothing to attach: the share sheet would show an empty picture
  m_tasks->timer(
      kShareDelayMs,
      [this, facebook] {
        m_app._gbl.timerStash.erase(kShareTimer);
        if (facebook)
          m_social->postImageFB(kSharePicture);
        else
          m_social->sendMail(kSharePicture);
      },
      kShareTimer);
}

void GalleryViewer::saveFramedToAlbum() {
  auto* pf = m_ui->photoframe.get();
  // A name without a dot is kept whole: rfind then gives npos, and "photo" becomes
  // "photo_framed.png".
  const std::string src = m_ui->src();
  // Named after the photo, so the album says which one it is ("Tangram_3_framed.png").
  const std::string name = src.substr(0, src.rfind('.')) + "_framed.png";
  const auto file = m_app.temp(name);
  std::string error;
  if (!pf || file.empty() || !captureNode(m_app, *pf, file, &error)) {
    m_app.log().line("Framed photo not captured: " + error);
    return;
  }
  if (!m_app.album().save(file)) m_app.log().line("Framed photo not saved to the album: " + name);
  // The temporary copy goes whether or not the album took it.
  engine::store::removeFile(file, nullptr);
}

void GalleryViewer::homeReleased() {
  if (m_closing) return;
  // Set before anything else, so a second release cannot save or close twice, and the tap handlers
  // stop acting during the delay.
  m_closing = true;
  if (m_framed && !m_ui->src().empty()) saveFramedToAlbum();
  m_tasks->timer(
      m_app.orvel().pagedelay, [this] { manager().hideOverlay(engine::scene::Effect::SlideDown, kMoveMs); },
      "delaypage");
}

// Without a layout only the framed flag is written, as the other values are read from it.
void GalleryViewer::dumpFields(nlohmann::json& out) const {
  out["framed"] = m_framed;
  if (!m_ui) return;
  out["src"] = m_ui->src();
  out["frame"] = m_ui->frame();
  out["photoMissing"] = m_ui->src().empty();
  out["stripShown"] = stripShown();
  out["sharePanelOpen"] = sharePanelOpen();
}

}  // namespace screens
