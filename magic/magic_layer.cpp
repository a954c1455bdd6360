// SPDX-License-Identifier: MIT
#include "magic/magic_layer.h"

#include <cmath>

#include "app/app.h"
#include "app/audio_list.h"
#include "magic/drawing_board.h"
#include "magic/photo_capture.h"
#include "magic/piano.h"
#include "magic/slot_panels.h"
#include "magic/stickers.h"

namespace magic {

using engine::display::Group;
using engine::display::Handle;
using engine::display::Image;
using engine::display::Rect;
using engine::display::TouchPhase;

namespace {

// Builds the decoration layer's groups, turns toolbar presses into panel, undo, photo or piano
// steps, and slides the layer in and out of view. newLayer comes first: it creates the nodes that
// the stored handles point to, and records listeners that stay unattached until
// eventTrigger(true). A released press goes through toolbarTouch, which plays a note and feeds the
// piano, and reaches toolbarAction while the piano is closed. m_openPanel records which panel is
// open, whatever its tween has reached, and m_lifetime supplies the guard for the timer and
// tweens.
constexpr const char* kMagicDir = "assets/shared/magic/";
// Button i sits at x = 115 + 115 * (i - 1), so button 1 is at 115 and button 8 at 920.
constexpr double kButtonY = 705, kButtonX0 = 115, kButtonStep = 115;
// The order is tied to the case numbers in toolbarAction: the third name is the button that runs
// case 3, undo.
constexpr const char* kButtonNames[MagicLayer::kButtons] = {"brushcolorbtn", "brushsizebtn", "undobtn",
                                                            "texturebtn",    "accsbtn",      "particlebtn",
                                                            "backgroundbtn", "screenshotbtn"};
constexpr int kFirstNote = 11;  // "piano_1"; the toolbar plays piano_1..piano_8 left to right

}  // namespace

// openY is smaller than closedY, so a panel rises as it opens: BrushSize travels 170 points, from
// 750 to 580, and the four slot panels 415, from 950 to 535.
PanelPlace panelPlace(PanelId id) {
  switch (id) {
    case PanelId::BrushSize: return {223, 750, 580};
    case PanelId::BrushColor: return {402, 750, 580};
    case PanelId::Access: return {575, 950, 535};
    case PanelId::Texture: return {460, 950, 535};
    case PanelId::Particle: return {617, 950, 535};
    case PanelId::Bg: return {628.5, 950, 535};
    case PanelId::None: break;
  }
  return {0, 0, 0};
}

MagicLayer::MagicLayer(app::App& app, Host& host)
    : m_app(app),
      m_host(host),
      m_particle(app),
      m_board(std::make_unique<DrawingBoard>(*this)),
      m_slots(std::make_unique<SlotPanels>(*this)),
      m_stickers(std::make_unique<Stickers>(*this)),
      m_piano(std::make_unique<Piano>(*this)),
      m_photo(std::make_unique<PhotoCapture>(*this)) {}

MagicLayer::~MagicLayer() {
  // The caller owns the groups, so they may outlive this object; listeners left on the toolbar
  // would call back through a dangling this.
  m_listeners.detachAll();
  m_app.engine().timers().cancel(m_usageTimer);
  m_app.engine().transitions().cancel(m_slideTween);
}

LayerParts MagicLayer::newLayer() {
  // 1-3. A fresh layer: nothing of a previous one is carried over.
  eventTrigger(false);
  // Emptied before the build, because buildToolbar and the parts register new handlers. With
  // m_attached false by now, those calls add records here and attach nothing.
  m_planned.clear();
  // Cancelled directly instead of through timeEnd, so a period still running is dropped without
  // posting a usage event.
  m_app.engine().timers().cancel(m_usageTimer);
  m_usageTimer = {};
  m_usageSeconds = 0;
  // Guards handed out for the previous layer expire here; this has to precede the build so that
  // guards taken during it belong to the new layer.
  m_lifetime.reset();
  m_openPanel = PanelId::None;
  m_pressed = 0;

  auto& f = m_app.engine().display();
  const double sx = m_app._gbl.scaleX;
  LayerParts parts;
  auto group = [](const char* name) {
    auto g = std::make_unique<Group>();
    g->setName(name);
    return g;
  };
  parts.acessgroup = group("acessgroup");
  parts.drawboard = group("drawboard");
  parts.particlegroup = group("particlegroup");
  parts.particle_controlpanel = group("particle_controlpanel");
  parts.particle_controlpanel->setVisible(false);
  parts.drawonoff = group("drawonoff");
  parts.drawonoff->setVisible(false);
  parts.layer = group("magic");
  // Handles are taken while the parts are still held here. They do not own the groups, which is
  // why later code tests them before use.
  m_layer = parts.layer->handle<Group>();
  m_acessgroup = parts.acessgroup->handle<Group>();
  m_drawboard = parts.drawboard->handle<Group>();
  m_particlegroup = parts.particlegroup->handle<Group>();
  m_control = parts.particle_controlpanel->handle<Group>();
  m_drawonoff = parts.drawonoff->handle<Group>();

  // 4. flash, brush panels, slot panels, effect control panel, piano, draw toggle, toolbar.
  Group& layer = *parts.layer;
  auto& flash = f.newRect(layer, 512, 384, 1024 * sx, 768 * 2, {1, 1, 1, 1});
  flash.setAlpha(0);
  flash.setName("flash");
  m_flash = flash.handle<Rect>();
  m_bg = m_board->build(layer, *parts.drawboard, *parts.drawonoff);
  m_slots->build(layer, *parts.particle_controlpanel);
  m_stickers->reset();
  m_piano->build(layer);
  m_photo->reset();
  buildToolbar(layer);
  // 5. Alignment guides for the layout check.
  if (m_app.orvel().testMode) buildGuides(layer);
  // 6. Hidden below the bottom edge.
  layer.setY(kHiddenOffset);
  return parts;
}

void MagicLayer::buildToolbar(Group& layer) {
  auto& f = m_app.engine().display();
  // Numbering starts at 1 because m_pressed uses 0 for no button; array accesses therefore
  // subtract one.
  for (int i = 1; i <= kButtons; ++i) {
    const char* name = kButtonNames[i - 1];
    auto& b = f.newImage(layer, std::string(kMagicDir) + "button/" + name + ".png", kButtonX0 + kButtonStep * (i - 1),
                         kButtonY, 113, 133);
    b.setName(name);
    m_buttons[static_cast<size_t>(i - 1)] = b.handle<Image>();
    registerTouch(b.handle(), [this, i](const engine::display::TouchEvent& e) { return toolbarTouch(i, e); });
    // The press is handled by the touch listener; this one just consumes the tap that the same
    // press can produce.
    registerTap(b.handle(), [](const engine::display::TapEvent&) { return true; });
  }
}

void MagicLayer::buildGuides(Group& layer) {
  auto& f = m_app.engine().display();
  const double sx = m_app._gbl.scaleX;
  const engine::core::Color red{1, 0, 0, 1};
  f.newRect(layer, 512, 620, 1024 * sx, 10, red).setName("guide");
  // Uses the same x formula as buildToolbar, so the lines mark the button positions only while
  // both stay in step.
  for (int i = 1; i <= kButtons; ++i) f.newRect(layer, kButtonX0 + kButtonStep * (i - 1), 384, 1, 768, red).setName("guide");
}

Handle<Image> MagicLayer::button(int i) const {
  // A number outside 1 to 8 yields an empty handle instead of reading past the array.
  return i >= 1 && i <= kButtons ? m_buttons[static_cast<size_t>(i - 1)] : Handle<Image>();
}

Handle<Group> MagicLayer::paintgroup() const { return m_board->paintgroup(); }

bool MagicLayer::toolbarTouch(int i, const engine::display::TouchEvent& e) {
  if (e.phase == TouchPhase::Began) {
    // The latest press wins: if button 2 is held and button 5 is then pressed, releasing 2 does
    // nothing and releasing 5 acts.
    m_pressed = i;
    m_board->setDrawEnabled(false);
    return true;
  }
  if (e.phase == TouchPhase::Moved) return true;
  // Ended or cancelled: only on the button the touch began on.
  if (m_pressed != i) return true;
  m_pressed = 0;
  // Button 1 plays entry 11 and button 8 entry 18.
  playNote(kFirstNote + i - 1);
  m_piano->sequence(i);
  // While the piano is open the buttons serve as keys: the note and the sequence step above still
  // happen, but no panel, undo or photo follows. The state is read after sequence has had the
  // press.
  if (!m_piano->isOpen()) toolbarAction(i);
  return true;
}

void MagicLayer::toolbarAction(int i) {
  switch (i) {
    case 1: return panelButton(PanelId::BrushColor);
    case 2: return panelButton(PanelId::BrushSize);
    case 3: return m_board->undo();
    case 4: return panelButton(PanelId::Texture);
    case 5: return panelButton(PanelId::Access);
    case 6: return panelButton(PanelId::Particle);
    case 7: return panelButton(PanelId::Bg);
    case 8:
      closeOpenPanel();
      m_photo->capture();
      return;
    default: return;
  }
}

// Panels -------------------------------------------------------------------------------------

Handle<Group> MagicLayer::panel(PanelId id) const {
  // The two brush panels belong to the drawing board and the other four to the slot panels. None
  // falls through to an empty handle, which tweenPanel treats as nothing to move.
  switch (id) {
    case PanelId::BrushSize: return m_board->sizePanel();
    case PanelId::BrushColor: return m_board->colorPanel();
    case PanelId::Access:
    case PanelId::Texture:
    case PanelId::Particle:
    case PanelId::Bg: return m_slots->panel(id);
    case PanelId::None: break;
  }
  return {};
}

void MagicLayer::tweenPanel(PanelId id, bool open) {
  Group* g = panel(id).get();
  if (!g) return;
  const PanelPlace place = panelPlace(id);
  auto& tr = m_app.engine().transitions();
  // The newest decision wins: a panel never has two tweens pulling it both ways.
  tr.cancelTarget(*g);
  engine::anim::TransitionSpec spec;
  spec.time = 100;
  spec.guard = m_lifetime.guard();
  // Position and alpha change together over 100 ms. Reopening BrushSize halfway through its
  // closing simply sets new targets, y 580 and alpha 1.
  const auto tween = tr.to(g->handle(), {{engine::anim::Prop::Y, open ? place.openY : place.closedY},
                                         {engine::anim::Prop::Alpha, open ? 1.0 : 0.0}},
                           spec);
  // The key uses the enum's number, for example magicpanel1 for BrushSize, so each panel has its
  // own entry and reordering PanelId changes the keys.
  m_app._gbl.gtStash.set("magicpanel" + std::to_string(static_cast<int>(id)), tween);
}

void MagicLayer::panelButton(PanelId id) {
  // Decided by the recorded open panel rather than by where the panel happens to be, so
  // a press during a panel's tween never leaves two panels open or one half way.
  const bool wasOpen = m_openPanel == id;
  // wasOpen had to be read before this call, which resets m_openPanel to None. With Texture open,
  // pressing Access closes Texture and opens Access; pressing Access again closes it and stops
  // there.
  closeOpenPanel();
  if (wasOpen) return;
  m_openPanel = id;
  tweenPanel(id, true);
}

void MagicLayer::closeOpenPanel() {
  if (m_openPanel == PanelId::None) return;
  tweenPanel(m_openPanel, false);
  m_openPanel = PanelId::None;
}

void MagicLayer::returnToPicture() {
  // push closes the panel too, but by then m_openPanel is None and that second close returns at
  // once.
  closeOpenPanel();
  m_host.tweenLeftUi("up");
  push();
}

void MagicLayer::stopEffect() {
  if (auto* c = m_control.get()) c->setVisible(false);
  // Passing true resumes the music even when no effect is running.
  m_particle.clearparticle(true);
}

void MagicLayer::playNote(int entry) {
  // Without an audio list the note is silent and the rest of the press carries on.
  if (auto* list = m_app._gbl.audiolist) list->play(entry);
}

// Listeners ----------------------------------------------------------------------------------

void MagicLayer::registerTouch(engine::display::NodeHandle node, engine::display::TouchListener fn) {
  m_planned.push_back({node, std::move(fn), nullptr});
  // fn has been moved into the record, so the listener is read back from there. The record stays,
  // which lets eventTrigger attach it again later.
  if (m_attached) m_listeners.touch(node, m_planned.back().touch);
}

void MagicLayer::registerTap(engine::display::NodeHandle node, engine::display::TapListener fn) {
  m_planned.push_back({node, nullptr, std::move(fn)});
  if (m_attached) m_listeners.tap(node, m_planned.back().tap);
}

void MagicLayer::registerSwallow(const engine::display::NodeHandle& node) {
  registerTouch(node, [](const engine::display::TouchEvent&) { return true; });
  registerTap(node, [](const engine::display::TapEvent&) { return true; });
}

void MagicLayer::eventTrigger(bool on) {
  // Detaching comes first even when switching on, so a repeated eventTrigger(true) does not attach
  // a handler twice.
  m_listeners.detachAll();
  m_attached = on;
  // Forgets a press in progress: its release, if it arrives after a new attach, no longer matches
  // and runs no action.
  m_pressed = 0;
  if (!on) return;
  // Removed stickers and replaced thumbnails leave dead handles behind: drop them.
  std::erase_if(m_planned, [](const Planned& p) { return !p.node.alive(); });
  for (const auto& p : m_planned) {
    if (p.touch) m_listeners.touch(p.node, p.touch);
    if (p.tap) m_listeners.tap(p.node, p.tap);
  }
}

// Showing and hiding -------------------------------------------------------------------------

double MagicLayer::offset() const { return m_layer ? m_layer->y() : kHiddenOffset; }

void MagicLayer::moveTo(double target, double ms, engine::anim::Easing easing) {
  auto& tr = m_app.engine().transitions();
  // A newer slide replaces a running one, so a quick pull-push never ends half-way.
  tr.cancel(m_slideTween);
  engine::anim::TransitionSpec spec;
  spec.time = ms;
  spec.easing = easing;
  spec.guard = m_lifetime.guard();
  m_slideTween = tr.to(m_layer, {{engine::anim::Prop::Y, target}}, spec);
  m_app._gbl.gtStash.set("magicslide", m_slideTween);
}

void MagicLayer::pull() {
  closeOpenPanel();
  // The banner changes only together with the toggle's visibility, so a second pull in a row does
  // not hide it again. push mirrors this test.
  if (m_host.GameEnd() && m_drawonoff && m_drawonoff->isVisible()) {
    m_drawonoff->setVisible(false);
    m_app.ad().hide();
  }
  moveTo(0, 150, engine::anim::Easing::OutBounce);
}

void MagicLayer::push() {
  closeOpenPanel();
  if (m_host.GameEnd() && m_drawonoff && !m_drawonoff->isVisible()) {
    m_drawonoff->setVisible(true);
    m_app.ad().showBannerAd();
  }
  moveTo(kHiddenOffset, 100, engine::anim::Easing::InCirc);
}

void MagicLayer::slide() {
  // Only a layer at exactly 0 counts as shown. One still moving, at 80 for instance, is pulled up
  // again, and so is a layer whose handle is dead, since offset() then reports 150.
  if (offset() == 0) {
    push();
    return;
  }
  // Hidden here without conditions, because pull hides the banner only after the puzzle is solved
  // and while the toggle is visible.
  m_app.ad().hide();
  pull();
  m_host.tweenLeftUi("up");
  // Started here and not in pull, so showing the layer by calling pull directly measures nothing.
  timeStart();
}

bool MagicLayer::usageRunning() const { return m_app.engine().timers().isActive(m_usageTimer); }

void MagicLayer::timeStart() {
  // Reports and ends any period still running, so two timers never write m_usageSeconds.
  timeEnd();
  m_usageTimer = m_app.engine().timers().performWithDelay(
      1000, [this](const engine::anim::TimerEvent& e) { m_usageSeconds = e.count; }, 0, m_lifetime.guard());
}

void MagicLayer::timeEnd() {
  if (usageRunning()) {
    // Must precede the reset below. The count is in whole ticks of one second, so 42 ticks are
    // posted as "42 secs"; with no active timer nothing is posted.
    m_app.analytics().postEvent("Magic", "Usage Time", std::to_string(m_usageSeconds) + " secs");
    m_app.engine().timers().cancel(m_usageTimer);
  }
  m_usageTimer = {};
  m_usageSeconds = 0;
}

void MagicLayer::clear() {
  m_piano->cancelTimer();
  // Leaving with the piano open must not leave the music paused.
  if (m_piano->isOpen()) m_piano->close();
  // Passing false leaves the music alone, in contrast to stopEffect.
  m_particle.clearparticle(false);
  timeEnd();
}

void MagicLayer::setBackgroundPanelImg() { m_slots->setBackgroundPanelImg(); }
void MagicLayer::setAcessPanelImg() { m_slots->setAcessPanelImg(); }
void MagicLayer::setPartclePanelImg() { m_slots->setPartclePanelImg(); }
void MagicLayer::setTexturePanelImg() { m_slots->setTexturePanelImg(); }

}  // namespace magic
