// SPDX-License-Identifier: MIT
#include "editors/painting_board.h"

#include <cmath>

#include "app/app.h"
#include "app/audio_list.h"
#include "engine/ui/ui_context.h"

namespace editors {

using namespace engine::display;
using engine::anim::Prop;
using engine::core::Vec2;

namespace {

const std::string kArt = "assets/shared/magic/";
constexpr double kRingW = 81, kRingH = 79;
// Positions are in the panel's own coordinates. Index i goes with kSizes[i], so the largest ring,
// drawn at 0.95 of 81 x 79, picks size 25 and the smallest picks size 5.
constexpr std::array<Vec2, 3> kSizeRingAt = {{{-67, -8}, {17, -9}, {85, -9}}};
constexpr std::array<double, 3> kSizeRingScale = {0.95, 0.73, 0.46};
// The index here is also the index into kPalette, so this order decides which colour a ring picks:
// x = 42 is ring 5 and gives {144, 99, 64}.
constexpr std::array<double, 8> kColourRingX = {-310, -220, -134, -48, 42, 131, 220, 310};
constexpr double kToolW = 113, kToolH = 133;

}  // namespace

// No handlers are set here; attach() has to follow before the controls and the painting respond to
// touches.
PaintingBoard::PaintingBoard(app::App& app, Group& paintParent, Group& toolsParent, BoardLayout layout)
    : m_app(app), m_layout(layout) {
  build(paintParent, toolsParent);
}

// The handlers capture this, so they must come off before the board's memory goes.
PaintingBoard::~PaintingBoard() { detach(); }

// Starts the panel at exactly kPanelClosedY and fully transparent. toggle() recognises a closed
// panel by that exact y, so another start position would keep the first press from opening it.
Group& PaintingBoard::buildPanel(Group& parent, const std::string& art, double x, double w, Panel which) {
  auto& f = m_app.engine().display();
  auto& g = f.newGroup(parent);
  g.setName(which == Panel::Size ? "BrushSizePanel" : "BrushColorPanel");
  g.setPosition(x, kPanelClosedY);
  g.setAlpha(0);
  auto& bg = f.newImage(g, kArt + art, 0, 0, w, 117);
  bg.setName("Img");
  return g;
}

void PaintingBoard::build(Group& paintParent, Group& toolsParent) {
  auto& f = m_app.engine().display();
  auto& surface = paintParent.add<PaintSurface>(m_layout.paintSize, m_layout.paintSize, m_layout.density);
  surface.setName("draw_board");
  surface.setPosition(m_layout.paintCentre.x, m_layout.paintCentre.y);
  m_surface = surface.handle<PaintSurface>();

  const char* files[3] = {"button/brushcolorbtn.png", "button/brushsizebtn.png", "button/undobtn.png"};
  const char* names[3] = {"brushcolorbtn", "brushsizebtn", "undobtn"};
  for (size_t i = 0; i < 3; ++i) {
    engine::ui::ImageButtonOptions o;
    o.id = names[i];
    o.defaultFile = kArt + files[i];
    o.width = kToolW;
    o.height = kToolH;
    o.x = m_layout.toolsX + static_cast<double>(i) * kToolW;
    o.y = m_layout.toolsY;
    auto& b = engine::ui::newImageButton(toolsParent, engine::ui::uiContextOf(m_app.engine()), o);
    b.setName(names[i]);
    m_tools[i] = b.handle<engine::ui::ImageButton>();
  }

  auto& size = buildPanel(toolsParent, "panel/brushsizepanel.png", m_layout.toolsX + kToolW, 262, Panel::Size);
  for (size_t i = 0; i < 3; ++i) {
    auto& ring = f.newImage(size, kArt + "other/ring.png", kSizeRingAt[i].x, kSizeRingAt[i].y, kRingW, kRingH);
    ring.setScale(kSizeRingScale[i]);
    ring.setName("size" + std::to_string(i + 1));
    ring.setAlpha(0);
    auto& sel = f.newImage(size, kArt + "other/selection_ring.png", kSizeRingAt[i].x, kSizeRingAt[i].y, kRingW, kRingH);
    sel.setScale(kSizeRingScale[i]);
    sel.setName("sel");
    sel.setVisible(false);
    m_sizeRings[i] = {ring.handle<Image>(), sel.handle<Image>()};
  }
  m_sizePanel = size.handle<Group>();

  auto& colour = buildPanel(toolsParent, "panel/brushcolorpanel.png", m_layout.colourPanelX, 726, Panel::Colour);
  for (size_t i = 0; i < 8; ++i) {
    auto& ring = f.newImage(colour, kArt + "other/ring.png", kColourRingX[i], -8, kRingW, kRingH);
    ring.setName("color" + std::to_string(i + 1));
    ring.setAlpha(0);
    auto& sel = f.newImage(colour, kArt + "other/selection_ring.png", kColourRingX[i], -8, kRingW, kRingH);
    sel.setScale(0.95);
    sel.setName("sel");
    sel.setVisible(false);
    m_colourRings[i] = {ring.handle<Image>(), sel.handle<Image>()};
  }
  m_colourPanel = colour.handle<Group>();
}

// Detaching first lets attach() be called twice without a tap being handled twice.
void PaintingBoard::attach() {
  detach();
  const Panel panels[3] = {Panel::Colour, Panel::Size, Panel::None};
  for (size_t i = 0; i < 3; ++i) {
    if (auto* b = m_tools[i].get()) {
      b->setOnRelease([this, p = panels[i]](const engine::ui::ButtonEvent&) {
        if (p == Panel::None) undo();
        else toolButton(p);
      });
    }
  }
  auto swallow = [this](Node* n) {
    if (!n) return;
    m_listeners.emplace_back(n->handle(), n->addTouchListener([](const TouchEvent&) { return true; }));
    m_listeners.emplace_back(n->handle(), n->addTapListener([](const TapEvent&) { return true; }));
  };
  for (auto* panel : {m_sizePanel.get(), m_colourPanel.get()})
    if (panel) swallow(panel->find("Img"));  // a tap beside a ring never paints
  for (size_t i = 0; i < m_sizeRings.size(); ++i)
    if (auto* r = m_sizeRings[i].ring.get())
      m_listeners.emplace_back(r->handle(), r->addTapListener([this, id = static_cast<int>(i) + 1](const TapEvent&) {
        chooseSize(id);
        return true;
      }));
  for (size_t i = 0; i < m_colourRings.size(); ++i)
    if (auto* r = m_colourRings[i].ring.get())
      m_listeners.emplace_back(r->handle(), r->addTapListener([this, id = static_cast<int>(i) + 1](const TapEvent&) {
        chooseColour(id);
        return true;
      }));
  if (auto* s = m_surface.get())
    m_listeners.emplace_back(s->handle(), s->addTouchListener([this](const TouchEvent& e) { return paintTouch(e); }));
}

void PaintingBoard::detach() {
  for (auto& [node, id] : m_listeners)
    if (auto* n = node.get(); n && id) n->removeListener(id);
  m_listeners.clear();
  for (auto& t : m_tools)
    if (auto* b = t.get()) b->setOnRelease(nullptr);
  // A stroke in progress keeps the points it has; only the touch focus and the active flag are
  // dropped.
  if (m_active) {
    m_app.engine().input().clearFocus(m_finger);
    m_active = false;
  }
}

Handle<Group> PaintingBoard::panelGroup(Panel p) const {
  return p == Panel::Size ? m_sizePanel : p == Panel::Colour ? m_colourPanel : Handle<Group>{};
}

void PaintingBoard::note(int n) {
  if (auto* list = m_app._gbl.audiolist) list->play(n);
}

// Opens or closes by the panel's present y, not by m_open. At 750 it rises to 580 and fades in; at
// about 580 it goes back down and fades out. Anywhere between, as while a transition is still
// moving it, neither branch applies and the call changes nothing.
void PaintingBoard::toggle(Panel p) {
  Group* g = panelGroup(p).get();
  if (!g) return;
  auto& tr = m_app.engine().transitions();
  const bool size = p == Panel::Size;
  auto rings = [&](bool on) {
    if (size)
      for (auto& r : m_sizeRings) r.ring->setHitTestable(on);
    else
      for (auto& r : m_colourRings) r.ring->setHitTestable(on);
  };
  engine::anim::TransitionSpec quick;
  quick.time = 100;
  if (g->y() == kPanelClosedY) {
    rings(true);
    const auto id = tr.to(g->handle(), {{Prop::Y, kPanelOpenY}, {Prop::Alpha, 1}}, quick);
    m_app._gbl.gtStash.set(size ? "magicbrushup" : "magicbrushcolorup", id);
  } else if (std::lround(g->y()) == static_cast<long>(kPanelOpenY)) {
    rings(false);
    const auto id = tr.to(g->handle(), {{Prop::Y, kPanelClosedY}, {Prop::Alpha, 0}}, quick);
    m_app._gbl.gtStash.set(size ? "magicbrushdown" : "magicbrushcolordown", id);
    m_open = Panel::None;
  }
}

void PaintingBoard::closeOpen() {
  if (m_open != Panel::None) toggle(m_open);
}

// The old panel is closed before m_open is overwritten, since closeOpen() reads m_open to know
// which one to lower.
void PaintingBoard::toolButton(Panel p) {
  note(p == Panel::Size ? 2 : 1);
  closeOpen();
  m_open = p;
  toggle(p);
}

// A valid choice of size or colour also turns painting on; until then paintTouch() swallows
// touches without drawing. Id 2 selects kSizes[1], which is 15.
void PaintingBoard::chooseSize(int id) {
  if (id < 1 || id > 3) return;
  note(id);
  // Hiding the old mark before showing the new one keeps it visible when the same ring is chosen
  // again.
  if (m_selSize) m_sizeRings[static_cast<size_t>(*m_selSize - 1)].sel->setVisible(false);
  m_size = kSizes[static_cast<size_t>(id - 1)];
  m_sizeRings[static_cast<size_t>(id - 1)].sel->setVisible(true);
  m_selSize = id;
  m_enabled = true;
  closeOpen();
}

void PaintingBoard::chooseColour(int id) {
  if (id < 1 || id > 8) return;
  note(id);
  if (m_selColour) m_colourRings[static_cast<size_t>(*m_selColour - 1)].sel->setVisible(false);
  const auto& c = kPalette[static_cast<size_t>(id - 1)];
  // Palette channels run from 0 to 255 and the brush takes 0 to 1: id 5, {144, 99, 64}, becomes
  // about 0.565, 0.388, 0.251 with full alpha.
  m_colour = {static_cast<float>(c[0] / 255.0), static_cast<float>(c[1] / 255.0), static_cast<float>(c[2] / 255.0), 1};
  m_colourRings[static_cast<size_t>(id - 1)].sel->setVisible(true);
  m_selColour = id;
  m_enabled = true;
  closeOpen();
}

// One finger draws at a time: the one that began the stroke is kept in m_finger, and while
// m_active is set other fingers are consumed without effect. Positions are turned into
// painting-local points, the same space replay() draws in.
bool PaintingBoard::paintTouch(const TouchEvent& e) {
  PaintSurface* s = m_surface.get();
  if (!s) return false;
  const Vec2 p = s->contentToLocal(Vec2{e.x, e.y});
  switch (e.phase) {
    case TouchPhase::Began: {
      if (!m_enabled || m_active) return true;
      closeOpen();
      // The stroke copies the current brush, so choosing another later leaves it unchanged. It
      // begins with one point, which is why points.back() below and points.front() in replay()
      // have something to return.
      m_strokes.push_back(Stroke{m_size, m_colour, {p}});
      m_undoMark = strokeCount();
      m_app.engine().input().setFocus(s->handle(), e.id);
      // A tap without movement still leaves this dot.
      s->dot(p, m_size / 2, m_colour);
      m_active = true;
      m_finger = e.id;
      return true;
    }
    case TouchPhase::Moved: {
      if (!m_active || e.id != m_finger || m_strokes.empty()) return true;
      Stroke& st = m_strokes.back();
      const Vec2 last = st.points.back();
      if (last.x == p.x && last.y == p.y) return true;
      st.points.push_back(p);
      s->segment(last, p, st.size, st.colour);
      s->dot(p, st.size / 2, st.colour);
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (m_active && e.id == m_finger) {
        m_active = false;
        m_app.engine().input().clearFocus(e.id);
      }
      return true;
  }
  return true;
}

// m_undoMark is the stroke count when the last stroke began, so the difference is how many have
// been taken back since. With 8 strokes, five undos bring the count to 3, and 8 - 3 = 5 refuses a
// sixth. Beginning a new stroke moves the mark and starts the window afresh.
void PaintingBoard::undo() {
  if (m_strokes.empty() || m_undoMark - strokeCount() >= kUndoWindow) return;
  note(3);
  if (m_active) {  // the finger still down belongs to the stroke being removed
    m_app.engine().input().clearFocus(m_finger);
    m_active = false;
  }
  m_strokes.pop_back();
  replay();
}

// Redraws from the stored strokes, oldest first so that later ones cover earlier ones, with the
// same dot and segment calls as paintTouch(). The cost grows with the number of points in the
// whole painting.
void PaintingBoard::replay() {
  PaintSurface* s = m_surface.get();
  if (!s) return;
  s->clear();
  for (const Stroke& st : m_strokes) {
    s->dot(st.points.front(), st.size / 2, st.colour);
    for (size_t i = 1; i < st.points.size(); ++i) {
      s->segment(st.points[i - 1], st.points[i], st.size, st.colour);
      s->dot(st.points[i], st.size / 2, st.colour);
    }
  }
}

}  // namespace editors
