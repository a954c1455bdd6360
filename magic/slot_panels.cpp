// SPDX-License-Identifier: MIT
#include "magic/slot_panels.h"

#include <filesystem>

#include "app/app.h"
#include "engine/render/png.h"
#include "magic/decorations.h"
#include "magic/stickers.h"
#include "magic/user_images.h"

namespace magic {

using engine::display::Group;
using engine::display::Handle;
using engine::display::Image;

namespace {

// Turns taps on four sixteen-slot panels into changes on the picture, and keeps the user slots in
// step with the record and the files on disk. build() creates the panels and fills user slots
// whose files exist. slotTap() then applies a filled slot, sends an empty one to its editor, or
// asks about deletion on a double tap. The editor's slot number travels through the global state:
// prepareEditor() writes it, and the set...PanelImg() methods read it back after a save. A
// deletion waits in m_pending until deleteAnswer() settles it.
constexpr const char* kDir = "assets/shared/magic/";
// Slot n sits in column (n - 1) % 8 and row (n - 1) / 8, measured from the panel's centre. Slot 13
// gets column 4 and row 1, so it lies at (47, 37.5).
constexpr double kSlotX[8] = {-315, -225, -136, -46, 47, 136, 225, 314};
constexpr double kRowY[2] = {-54.5, 37.5};
constexpr int kBlink = 19;  // "sfx_blink": effect control and delete panel buttons

// The words of one kind look alike but are not interchangeable: stickers are "acess" in the
// record, "access" in slot names and "accs" in file names. Changing a record or file word cuts the
// slots off from data already saved.
struct Kind {
  PanelId id;
  const char* panelName;  // member name of the panel
  const char* art;        // in the pack's Magic folder
  const char* custom;     // kind in the record's `custom` table
  const char* member;     // slot names (`access1`...) and the marker's kind word
  const char* file;       // user file prefix in the documents folder
  const char* editor;     // `showpage` kind
  std::optional<int> app::GlobalState::*slotId;
};

constexpr Kind kKinds[4] = {
    {PanelId::Access, "AccessPanel", "panel/accspanel.png", "acess", "access", "accs", "access", &app::GlobalState::AcessId},
    {PanelId::Texture, "TexturePanel", "panel/texturepanel.png", "txtre", "texture", "texture", "texture",
     &app::GlobalState::TextureId},
    {PanelId::Particle, "ParticlePanel", "panel/particlepanel.png", "par", "particle", "par", "particle",
     &app::GlobalState::ParId},
    {PanelId::Bg, "BgPanel", "panel/bgpanel.png", "bg", "bg", "bg", "bg", &app::GlobalState::BgId},
};

// An id without an entry gets the sticker kind, whereas find() returns null for it, so callers
// handling an arbitrary id check find() first.
const Kind& kindOf(PanelId id) {
  for (const Kind& k : kKinds)
    if (k.id == id) return k;
  return kKinds[0];
}

// The sticker in slot 14 is "accs14.png". Stickers::place() builds the same name on its own, so
// both places must change together.
std::string userFile(PanelId id, int n) { return kindOf(id).file + std::to_string(n) + ".png"; }

// Slot n's note: the upper row rises piano_1..piano_8, the lower row falls back from
// piano_7, and slot 16 ticks (entry 10).
int slotNote(int n) { return 10 + (n <= 8 ? n : 16 - n); }

}  // namespace

std::string SlotPanels::defaultBackground() const {
  const std::string p = std::to_string(m_layer.app()._gbl.pack);
  return "assets/packs/pack" + p + "/images/background/puzzlebg" + p + ".png";
}

static std::string packMagicDir(app::App& app) { return "assets/packs/pack" + std::to_string(app._gbl.pack) + "/magic/"; }

SlotPanels::Panel* SlotPanels::find(PanelId id) {
  for (Panel& p : m_panels)
    if (p.id == id) return &p;
  return nullptr;
}

Handle<Group> SlotPanels::panel(PanelId id) const {
  for (const Panel& p : m_panels)
    if (p.id == id) return p.group;
  return {};
}

// Slot numbers start at 1, and one outside 1..16 gives null. The pointer leads into m_panels,
// whose contents the next build() replaces.
const SlotPanels::Slot* SlotPanels::slot(PanelId id, int n) const {
  for (const Panel& p : m_panels)
    if (p.id == id && n >= 1 && n <= kSlots) return &p.slots[static_cast<size_t>(n - 1)];
  return nullptr;
}

void SlotPanels::build(Group& layer, Group& control) {
  m_pending.reset();
  // The ids must be in place before buildPanel() runs, because it uses the result of find()
  // without a null check. Fresh panels also drop the handles of the previous layer.
  for (size_t i = 0; i < 4; ++i) m_panels[i] = Panel{kKinds[i].id, {}, {}};
  for (const Kind& k : kKinds) buildPanel(layer, k.id);
  buildControl(control);
  // The delete panel's answers reach the layer only while its listeners are attached.
  app::DeletePanel& del = m_layer.app().deletePanel();
  m_layer.registerTap(del.yes(), [this](const engine::display::TapEvent&) {
    deleteAnswer(true);
    return true;
  });
  m_layer.registerTap(del.no(), [this](const engine::display::TapEvent&) {
    deleteAnswer(false);
    return true;
  });
  m_layer.registerSwallow(del.bg());
}

void SlotPanels::buildPanel(Group& layer, PanelId id) {
  app::App& app = m_layer.app();
  auto& f = app.engine().display();
  const Kind& kind = kindOf(id);
  const PanelPlace place = panelPlace(id);
  Panel& p = *find(id);
  auto& g = f.newGroup(layer);
  g.setName(kind.panelName);
  g.setPosition(place.x, place.closedY);
  g.setAlpha(0);
  p.group = g.handle<Group>();
  auto& img = f.newImage(g, packMagicDir(app) + kind.art, 0, 0, 739, 214);
  img.setName("Img");
  m_layer.registerSwallow(img.handle());
  for (int n = 1; n <= kSlots; ++n) {
    Slot& s = p.slots[static_cast<size_t>(n - 1)];
    s.id = n;
    // A value of 0 is what sends a tap to the editor. Built-in slots 1 to 12 therefore carry their
    // own number from the start, while 13 to 16 stay at 0 until fill() succeeds.
    s.value = n < kFirstUserSlot ? n : 0;
    s.effId = n < kFirstUserSlot ? n : 1;
    auto& ring = f.newImage(g, std::string(kDir) + "other/ring.png", kSlotX[(n - 1) % 8], kRowY[(n - 1) / 8], 81, 79);
    ring.setName(std::string(kind.member) + std::to_string(n));
    // The ring is invisible yet must catch the taps, so it is made hit-testable despite its zero
    // alpha.
    ring.setAlpha(0);
    ring.setHitTestable(true);
    s.ring = ring.handle<Image>();
    m_layer.registerTap(ring.handle(), [this, id, n](const engine::display::TapEvent& e) {
      slotTap(id, n, e.numTaps);
      return true;
    });
  }
  // User slots the record says are filled; a file gone missing empties its slot.
  for (int n = kFirstUserSlot; n <= kSlots; ++n) {
    // Without a record the user slots start empty.
    const app::Slot* rec = app._appdb ? app.db().slot(kind.custom, n) : nullptr;
    if (rec && rec->filled) fill(id, n);
  }
}

void SlotPanels::buildControl(Group& control) {
  app::App& app = m_layer.app();
  auto& f = app.engine().display();
  // Top-right corner of the visible screen.
  control.setPosition(512 + 512 * app._gbl.scaleX - 121, 54);
  auto& art = f.newImage(control, std::string(kDir) + "panel/pcc.png", 0, 0, 222, 88);
  art.setName("panel");
  m_layer.registerSwallow(art.handle());
  const char* names[3] = {"play", "pause", "stop"};
  for (int i = 0; i < 3; ++i) {
    // The invisible tap areas lie at x -68, 0 and 68, over the art's three buttons.
    auto& hit = f.newRect(control, -68 + 68 * i, 0, 58, 58, {1, 1, 1, 1});
    hit.setAlpha(0);
    hit.setHitTestable(true);
    hit.setName(names[i]);
    m_layer.registerTap(hit.handle(), [this, i](const engine::display::TapEvent&) {
      m_layer.playNote(kBlink);
      if (i == 0) m_layer.particle().wakeup();
      else if (i == 1) m_layer.particle().freeze();
      else {
        // Only stop also closes the open panel; play and pause leave it up.
        m_layer.stopEffect();
        m_layer.closeOpenPanel();
      }
      return true;
    });
    m_layer.registerTouch(hit.handle(), [](const engine::display::TouchEvent&) { return true; });
  }
}

// Shows the user's picture in slot n and returns true only if the slot is now filled. Numbers
// outside 13..16 are refused. When the file is missing, a record that still calls the slot filled
// is corrected and saved at once, so the next build does not try it again.
bool SlotPanels::fill(PanelId id, int n) {
  app::App& app = m_layer.app();
  Panel* p = find(id);
  if (!p || n < kFirstUserSlot || n > kSlots) return false;
  Slot& s = p->slots[static_cast<size_t>(n - 1)];
  const std::string file = userFile(id, n);
  Group* g = p->group.get();
  if (!g || !userImageExists(app, file)) {
    if (app._appdb)
      if (app::Slot* rec = app.db().slot(kindOf(id).custom, n); rec && rec->filled) {
        rec->filled = false;
        app.appevent().saveData();
      }
    return false;
  }
  // A slot may be filled again after its picture was edited, so the old marker and thumbnail go
  // first instead of piling up underneath.
  clearSlot(*p, s);
  auto& f = app.engine().display();
  const double x = kSlotX[(n - 1) % 8], y = kRowY[(n - 1) / 8];
  auto& marker = f.newImage(*g, std::string(kDir) + "other/memory_on.png", x, y, 78, 76);
  marker.setName("img");
  auto thumb = loadUserImage(app, file, 80, 80);
  thumb->setPosition(x, y);
  thumb->setName("srcimg");
  auto mask = f.images().get(std::string(kDir) + "mask/mask_sel.png");
  // The mask's 88 points scaled by 0.91 come to about 80, the size of the thumbnail.
  thumb->setMask(mask, 88, 88);
  thumb->setMaskScaleX(0.91);
  thumb->setMaskScaleY(0.91);
  // The group takes ownership of the thumbnail; the slot keeps just a handle, which can go dead
  // with the layer. Inserting it after the marker draws it above the marker.
  s.srcimg = g->insert(std::move(thumb)).handle<Image>();
  s.img = marker.handle<Image>();
  s.src = file;
  s.value = n;
  // The ring stays on top so that taps keep reaching the slot.
  if (auto* ring = s.ring.get()) ring->toFront();
  return true;
}

// Empties only the display and the slot's state. The record and the file are left to the caller,
// because fill() uses this for a picture that stays.
void SlotPanels::clearSlot(Panel&, Slot& s) {
  if (auto* m = s.img.get()) m->removeSelf();
  if (auto* t = s.srcimg.get()) t->removeSelf();
  s.img = {};
  s.srcimg = {};
  s.src.clear();
  s.value = 0;
}

// The record's origin decides, even against the usual numbering; the split at slot 13 counts only
// when the record has no such slot.
bool SlotPanels::isDocument(PanelId id, int n) const {
  const app::App& app = m_layer.app();
  if (app._appdb)
    if (const app::Slot* rec = app._appdb->slot(kindOf(id).custom, n)) return rec->origin == "Document";
  return n >= kFirstUserSlot;  // a short or damaged table: the layout every record starts with
}

void SlotPanels::slotTap(PanelId id, int n, int numTaps) {
  Panel* p = find(id);
  if (!p || n < 1 || n > kSlots) return;
  Slot& s = p->slots[static_cast<size_t>(n - 1)];
  const bool document = isDocument(id, n);
  // A double tap never applies a slot. It asks about deletion if the slot holds a user picture,
  // and otherwise does nothing.
  if (numTaps == 2) {
    Group* g = p->group.get();
    if (document && s.img && g) {
      // The question appears above the tapped column, at a height that does not depend on the row.
      // Storing the slot here tells deleteAnswer() what the answer is about.
      m_layer.app().deletePanel().show(g->x() + kSlotX[(n - 1) % 8], g->y() - 104);
      m_pending = std::make_pair(id, n);
    }
    return;
  }
  if (numTaps != 1) return;
  m_layer.playNote(slotNote(n));
  if (s.value != 0) {
    apply(id, n, document);
    return;
  }
  // The slot number must be in the global state before the editor page opens, since savedSlot()
  // later learns from it which slot to fill.
  prepareEditor(id, n);
  m_layer.host().showpage(kindOf(id).editor);
}

void SlotPanels::apply(PanelId id, int n, bool document) {
  switch (id) {
    case PanelId::Bg: return applyBackground(n, document);
    case PanelId::Texture: return applySkins(n, document);
    case PanelId::Access: m_layer.stickers().place(n, document); return;
    // find() is not checked here because slotTap() has already made sure of the panel and the slot
    // number.
    case PanelId::Particle: return applyParticle(find(id)->slots[static_cast<size_t>(n - 1)], document);
    default: return;
  }
}

void SlotPanels::applyBackground(int n, bool document) {
  app::App& app = m_layer.app();
  if (document) {
    const std::string file = userFile(PanelId::Bg, n);
    // If the file has gone missing, the current background stays.
    if (userImageExists(app, file)) showBackground(app, m_layer.host(), loadUserImage(app, file, 0, 0));
    return;
  }
  showBackground(app, m_layer.host(),
                 app.engine().display().makeImage(packMagicDir(app) + "background/bg" + std::to_string(n) + ".png"));
}

void SlotPanels::applySkins(int n, bool document) {
  app::App& app = m_layer.app();
  // One file for each of the seven pieces. User slot 13 gives "image13_1.png" to "image13_7.png";
  // built-in slot 3 gives "image3_11.png" to "image3_17.png" in the pack's folder.
  std::array<std::string, 7> files;
  for (int i = 1; i <= 7; ++i)
    files[static_cast<size_t>(i - 1)] =
        document ? "image" + std::to_string(n) + "_" + std::to_string(i) + ".png"
                 : packMagicDir(app) + "texture/image" + std::to_string(n) + "_1" + std::to_string(i) + ".png";
  showSkins(app, m_layer.host(), files, document);
}

void SlotPanels::applyParticle(Slot& s, bool document) {
  app::App& app = m_layer.app();
  const std::string file = userFile(PanelId::Particle, s.id);
  // This check comes before anything changes, so a missing picture leaves the running effect and
  // the control panel as they are.
  if (document && !userImageExists(app, file)) return;
  showControl();
  m_layer.particle().clearparticle(false);
  if (document) {
    // Each tap shows the child's picture in a freshly chosen effect.
    s.effId = std::uniform_int_distribution<int>(1, 12)(m_rng);
    // The drawn preset is kept in the slot itself, as s is a reference into m_panels.
    m_layer.particle().createparticle(file, m_layer.particlegroup(), "Documents", s.effId);
  } else {
    m_layer.particle().createparticle("", m_layer.particlegroup(), "Resource", s.effId);
  }
}

void SlotPanels::showControl() {
  if (auto* c = m_layer.particle_controlpanel().get()) {
    c->setVisible(true);
    c->setAlpha(1);
  }
}

// Each kind has its own number in the global state, so preparing one editor does not disturb the
// slot noted for another. The running effect is stopped for every kind.
void SlotPanels::prepareEditor(PanelId id, int n) {
  app::App& app = m_layer.app();
  switch (id) {
    case PanelId::Bg:
      // The background editor shows the finished picture over the child's new background.
      if (Group* pieces = m_layer.host().GameImageGroup().get()) savePicture(app, *pieces, app.temp("image_thumb.png"));
      app._gbl.BgId = n;
      break;
    case PanelId::Texture: app._gbl.TextureId = n; break;
    case PanelId::Particle: app._gbl.ParId = n; break;
    case PanelId::Access: app._gbl.AcessId = n; break;
    default: break;
  }
  m_layer.stopEffect();
}

void SlotPanels::deleteAnswer(bool yes) {
  app::App& app = m_layer.app();
  m_layer.playNote(kBlink);
  const auto pending = m_pending;
  // Cleared before the answer is acted on, so a second answer finds nothing pending and merely
  // hides the panel.
  m_pending.reset();
  if (yes && pending) {
    const auto [id, n] = *pending;
    Panel* p = find(id);
    Slot& s = p->slots[static_cast<size_t>(n - 1)];
    if (s.img) {
      // clearSlot() empties s.src, so the name is copied first for removing the file at the end.
      const std::string file = s.src;
      clearSlot(*p, s);
      if (app._appdb)
        if (app::Slot* rec = app.db().slot(kindOf(id).custom, n)) rec->filled = false;
      app.appevent().saveData();
      // Skins, effect and background are reset whichever slot they came from, while stickers go
      // only if they came from this slot.
      switch (id) {
        case PanelId::Texture: removeSkins(m_layer.host()); break;
        case PanelId::Particle: m_layer.stopEffect(); break;
        case PanelId::Bg:
          showBackground(app, m_layer.host(), app.engine().display().makeImage(defaultBackground()));
          break;
        case PanelId::Access: m_layer.stickers().removeFromSlot(n); break;
        default: break;
      }
      removeUserImage(app, file);
    }
  }
  app.deletePanel().hide();
}

// Returns a number only if an editor left one and its file could be shown, so callers can apply
// the result without further checks.
std::optional<int> SlotPanels::savedSlot(PanelId id) {
  app::App& app = m_layer.app();
  const Kind& kind = kindOf(id);
  const std::optional<int> n = app._gbl.*kind.slotId;
  app.log().line(std::string("Magic panel ") + kind.custom + " slot " + (n ? std::to_string(*n) : "none") + " saved");
  if (n && fill(id, *n)) return n;
  return std::nullopt;
}

void SlotPanels::setBackgroundPanelImg() {
  if (const auto n = savedSlot(PanelId::Bg)) applyBackground(*n, true);
}

// Stickers and effects only fill their slot and wait for a tap; a saved background or set of skins
// goes onto the picture at once.
void SlotPanels::setAcessPanelImg() { savedSlot(PanelId::Access); }

void SlotPanels::setPartclePanelImg() { savedSlot(PanelId::Particle); }

void SlotPanels::setTexturePanelImg() {
  if (const auto n = savedSlot(PanelId::Texture)) applySkins(*n, true);
}

}  // namespace magic
