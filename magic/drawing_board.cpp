// SPDX-License-Identifier: MIT
#include "magic/drawing_board.h"

#include <filesystem>

#include "app/app.h"
#include "engine/render/png.h"
#include "magic/magic_layer.h"

namespace magic {

using engine::display::Group;
using engine::display::Handle;
using engine::display::Image;
using engine::display::Rect;
using engine::display::TouchPhase;

namespace {

constexpr const char* kDir = "assets/shared/magic/";
constexpr int kRingFirstNote = 11;  // ring i plays entry 10 + i

struct SizeRing {
  double size, scale, x, y;
};
constexpr SizeRing kSizes[3] = {{25, 0.95, -67, -8}, {15, 0.73, 17, -9}, {5, 0.46, 85, -9}};

struct ColorRing {
  int r, g, b;
  double x;
};
constexpr ColorRing kColors[8] = {{255, 0, 0, -310},   {255, 255, 0, -220},  {0, 0, 255, -134},    {0, 255, 0, -48},
                                  {144, 99, 64, 42},   {126, 36, 135, 131},  {255, 255, 255, 220}, {0, 0, 0, 310}};

}  // namespace

Handle<Rect> DrawingBoard::build(Group& layer, Group& drawboard, Group& drawonoff) {
  m_strokes.clear();
  m_flattened.reset();
  m_strokeCount = m_undoMark = m_segments = 0;
  m_flattening = false;
  m_touchId = -1;
  m_brushSize = 5;
  m_brushColor = {0, 0, 0, 1};
  m_selSize = m_selColor = 0;
  m_drawEnabled = false;

  auto& f = m_layer.app().engine().display();
  const double sx = m_layer.app()._gbl.scaleX;
  // The board's touch area: transparent, full screen, touchable only while drawing.
  auto& bg = f.newRect(drawboard, 512, 384, 1024 * sx, 768, {1, 1, 1, 1});
  bg.setAlpha(0);
  bg.setName("Bg");
  m_bg = bg.handle<Rect>();
  m_drawboard = drawboard.handle<Group>();
  newPaintLayer();
  m_layer.registerTouch(bg.handle(), [this](const engine::display::TouchEvent& e) { return strokeTouch(e); });

  buildSizePanel(layer);
  buildColorPanel(layer);

  // The draw toggle near the top-left corner of the visible screen.
  drawonoff.setPosition(512 - 512 * sx + 195, 40);
  auto& on = f.newImage(drawonoff, std::string(kDir) + "other/drawon.png", 0, 0, 78, 76);
  on.setName("imgon");
  auto& clr = f.newImage(drawonoff, std::string(kDir) + "other/drawclr.png", 0, 0, 78, 76);
  clr.setName("imgclr");
  clr.setTint({0, 0, 0, 1});
  auto& off = f.newImage(drawonoff, std::string(kDir) + "other/drawoff.png", 0, 0, 78, 76);
  off.setName("imgoff");
  m_imgclr = clr.handle<Image>();
  m_imgoff = off.handle<Image>();
  m_toggle = drawonoff.handle<Group>();
  for (Image* img : {&on, &clr, &off}) {
    m_layer.registerTap(img->handle(), [this](const engine::display::TapEvent&) {
      setDrawEnabled(m_imgoff && m_imgoff->isVisible());
      return true;
    });
    m_layer.registerTouch(img->handle(), [](const engine::display::TouchEvent&) { return true; });
  }
  setDrawEnabled(false);
  return m_bg;
}

void DrawingBoard::newPaintLayer() {
  Group* board = m_drawboard.get();
  if (!board) return;
  auto& f = m_layer.app().engine().display();
  const double sx = m_layer.app()._gbl.scaleX;
  auto& paint = f.newGroup(*board);
  paint.setName("paintgroup");
  // A saved picture of the layer always spans the full screen.
  f.newRect(paint, 512, 384, 1024 * sx, 768, {1, 1, 1, 1}).setAlpha(0);
  m_paint = paint.handle<Group>();
  rebuildCache();
}

void DrawingBoard::rebuildCache() {
  Group* paint = m_paint.get();
  if (!paint) return;
  if (auto* old = m_cache.get()) old->removeSelf();
  auto cache = std::make_unique<PaintStroke>(m_layer.app().engine().renderer());
  cache->setName("paintpicture");
  if (m_flattened) cache->paintOver(*m_flattened);
  for (const auto& h : m_strokes)
    if (const PaintStroke* s = h.get(); s && !s->isVisible()) cache->paintOver(*s);
  m_cache = paint->insertAt(std::min<size_t>(1, paint->numChildren()), std::move(cache)).handle<PaintStroke>();
}

Group& DrawingBoard::brushPanel(Group& layer, PanelId id, const char* name, const char* art, double w) {
  auto& f = m_layer.app().engine().display();
  const PanelPlace place = panelPlace(id);
  auto& panel = f.newGroup(layer);
  panel.setName(name);
  panel.setPosition(place.x, place.closedY);
  panel.setAlpha(0);
  auto& img = f.newImage(panel, std::string(kDir) + art, 0, 0, w, 117);
  img.setName("Img");
  m_layer.registerSwallow(img.handle());
  return panel;
}

DrawingBoard::Ring DrawingBoard::ring(Group& panel, const std::string& name, double x, double y, double scale,
                                      double selScale, std::function<void()> choose) {
  auto& f = m_layer.app().engine().display();
  // The panel art shows the sizes and colours; the ring is only the tap area.
  auto& ring = f.newImage(panel, std::string(kDir) + "other/ring.png", x, y, 81, 79);
  ring.setName(name);
  ring.setScale(scale);
  ring.setAlpha(0);
  ring.setHitTestable(true);
  auto& sel = f.newImage(panel, std::string(kDir) + "other/selection_ring.png", x, y, 81, 79);
  sel.setName("sel");
  sel.setScale(selScale);
  sel.setVisible(false);
  m_layer.registerTap(ring.handle(), [choose = std::move(choose)](const engine::display::TapEvent&) {
    choose();
    return true;
  });
  return {ring.handle<Image>(), sel.handle<Image>()};
}

void DrawingBoard::buildSizePanel(Group& layer) {
  Group& panel = brushPanel(layer, PanelId::BrushSize, "BrushSizePanel", "panel/brushsizepanel.png", 262);
  for (int i = 1; i <= 3; ++i) {
    const SizeRing& s = kSizes[i - 1];
    m_sizeRings[static_cast<size_t>(i - 1)] =
        ring(panel, "size" + std::to_string(i), s.x, s.y, s.scale, s.scale, [this, i] { chooseSize(i); });
  }
  m_sizePanel = panel.handle<Group>();
}

void DrawingBoard::buildColorPanel(Group& layer) {
  Group& panel = brushPanel(layer, PanelId::BrushColor, "BrushColorPanel", "panel/brushcolorpanel.png", 726);
  for (int i = 1; i <= 8; ++i)
    m_colorRings[static_cast<size_t>(i - 1)] =
        ring(panel, "color" + std::to_string(i), kColors[i - 1].x, -8, 1, 0.95, [this, i] { chooseColor(i); });
  m_colorPanel = panel.handle<Group>();
}

Handle<Image> DrawingBoard::sizeRing(int i) const {
  return i >= 1 && i <= 3 ? m_sizeRings[static_cast<size_t>(i - 1)].ring : Handle<Image>();
}
Handle<Image> DrawingBoard::colorRing(int i) const {
  return i >= 1 && i <= 8 ? m_colorRings[static_cast<size_t>(i - 1)].ring : Handle<Image>();
}

void DrawingBoard::setDrawEnabled(bool on) {
  m_drawEnabled = on;
  if (auto* bg = m_bg.get()) bg->setHitTestable(on);
  if (auto* off = m_imgoff.get()) off->setVisible(!on);
}

void DrawingBoard::chooseSize(int i) {
  if (m_selSize != 0)
    if (auto* s = m_sizeRings[static_cast<size_t>(m_selSize - 1)].sel.get()) s->setVisible(false);
  m_layer.playNote(kRingFirstNote + i - 1);
  m_brushSize = kSizes[i - 1].size;
  m_selSize = i;
  if (auto* s = m_sizeRings[static_cast<size_t>(i - 1)].sel.get()) s->setVisible(true);
  setDrawEnabled(true);
  if (m_layer.openPanel() == PanelId::BrushSize) m_layer.closeOpenPanel();
}

void DrawingBoard::chooseColor(int i) {
  if (m_selColor != 0)
    if (auto* s = m_colorRings[static_cast<size_t>(m_selColor - 1)].sel.get()) s->setVisible(false);
  m_layer.playNote(kRingFirstNote + i - 1);
  const ColorRing& c = kColors[i - 1];
  m_brushColor = {static_cast<float>(c.r / 255.0), static_cast<float>(c.g / 255.0), static_cast<float>(c.b / 255.0), 1};
  m_selColor = i;
  if (auto* s = m_colorRings[static_cast<size_t>(i - 1)].sel.get()) s->setVisible(true);
  if (auto* clr = m_imgclr.get()) clr->setTint(m_brushColor);
  setDrawEnabled(true);
  if (m_layer.openPanel() == PanelId::BrushColor) m_layer.closeOpenPanel();
}

bool DrawingBoard::strokeTouch(const engine::display::TouchEvent& e) {
  auto& app = m_layer.app();
  const bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
  // Whatever switched drawing off meanwhile, the finger of a stroke always lets go here.
  if (ending && e.id == m_touchId) {
    endStroke();
    return true;
  }
  if (!m_drawEnabled || m_flattening) return e.phase != TouchPhase::Began || m_drawEnabled;
  if (e.phase == TouchPhase::Began) {
    if (m_touchId >= 0) return true;  // one stroke at a time
    m_layer.stopEffect();
    if (auto* orb = app._gbl.orb.get()) orb->setAlpha(0);
    m_layer.returnToPicture();
    Group* paint = m_paint.get();
    if (!paint) return true;
    auto& stroke = paint->add<PaintStroke>(app.engine().renderer());
    stroke.setName("stroke");
    m_strokes.push_back(stroke.handle<PaintStroke>());
    ++m_strokeCount;
    m_undoMark = m_strokeCount;
    app.engine().input().setFocus(m_bg, e.id);
    m_touchId = e.id;
    m_last = {e.x, e.y};
    stroke.dot(m_last, m_brushSize, m_brushColor);
    return true;
  }
  if (e.phase == TouchPhase::Moved && e.id == m_touchId) {
    if (e.x == m_last.x && e.y == m_last.y) return true;
    if (m_strokes.empty()) return true;
    if (auto* stroke = m_strokes.back().get()) {
      const engine::core::Vec2 p{e.x, e.y};
      stroke->segment(m_last, p, m_brushSize, m_brushColor);
      m_last = p;
      ++m_segments;
    }
  }
  return true;
}

void DrawingBoard::endStroke() {
  m_layer.app().engine().input().clearFocus(m_touchId);
  m_touchId = -1;
  // The finished stroke joins the picture on screen; its own node stays for undo.
  if (!m_strokes.empty())
    if (PaintStroke* s = m_strokes.back().get(); s && s->isVisible()) {
      if (PaintStroke* cache = m_cache.get()) cache->paintOver(*s);
      s->setVisible(false);
    }
  if (m_segments > kFlattenAfter) flatten();
}

void DrawingBoard::undo() {
  if (m_strokes.empty() || m_undoMark - m_strokeCount >= kUndoInARow) return;
  if (m_touchId >= 0) return;  // the stroke under the finger is not finished yet
  if (auto* s = m_strokes.back().get()) s->removeSelf();
  m_strokes.pop_back();
  --m_strokeCount;
  rebuildCache();
}

void DrawingBoard::flatten() {
  auto& app = m_layer.app();
  Group* old = m_paint.get();
  const PaintStroke* cache = m_cache.get();
  if (!old || !cache) return;
  m_flattening = true;
  // The picture on screen already holds the last flattening and every stroke since, in
  // their drawing order: it becomes the new flattened picture.
  const auto& metrics = app.engine().renderer().metrics();
  m_flattened = std::make_unique<engine::render::PaintRaster>(metrics.scale, metrics.offsetX, metrics.offsetY,
                                                              metrics.outputWidth, metrics.outputHeight);
  m_flattened->paintOver(cache->surface());
  int& k = app._gbl.paintk;
  const auto file = app.temp("paint" + std::to_string(k) + ".png");
  std::string err;
  if (!engine::render::savePng(m_flattened->toImage(), file.string(), &err))
    app.log().line("Paint layer not saved: " + err);
  m_strokes.clear();
  old->removeSelf();
  newPaintLayer();
  if (k > 1) {
    std::error_code ec;
    std::filesystem::remove(app.temp("paint" + std::to_string(k - 1) + ".png"), ec);
  }
  ++k;
  m_segments = 0;
  m_flattening = false;
}

}  // namespace magic
