// SPDX-License-Identifier: MIT
#include "tests/play/magic_fixture.h"

#include <gtest/gtest.h>

#include "engine/render/png.h"

namespace play_testing {

using magic::PanelId;

// Both branches end with the toolbar up: an unsolved picture needs an explicit pull(), while a
// solved one raises it during the long wait. The final wait lets the slide finish before a test
// taps.
void MagicFixture::openWithToolbar(int level, bool solved) {
  open(level);
  if (solved) {
    solveAll();
    f.wait(7000);
    f.alerts->dismissTop();  // the rating prompt, if it came
  } else {
    magic().pull();
  }
  f.wait(300);
}

// Buttons stand 115 apart from x 115, so button 4 is at 460; adding the layer's offset keeps the
// tap on the toolbar wherever it has slid.
void MagicFixture::press(int i) { f.tap(115 + 115 * (i - 1), 705 + magic().offset()); }

engine::core::Vec2 MagicFixture::slotPoint(PanelId id, int n) {
  // Two rows of eight share these columns: slot 13 takes index 12 % 8 = 4, so x + 47, in the lower
  // row at openY + 37.5.
  static constexpr double kX[8] = {-315, -225, -136, -46, 47, 136, 225, 314};
  const magic::PanelPlace p = magic::panelPlace(id);
  return {p.x + kX[(n - 1) % 8], p.openY + (n <= 8 ? -54.5 : 37.5)};
}

void MagicFixture::tapSlot(PanelId id, int n, int taps) {
  const auto c = slotPoint(id, n);
  for (int i = 0; i < taps; ++i) f.tap(c.x, c.y);
  f.wait(200);  // past the multi-tap window
}

void MagicFixture::applySlot(PanelId id, int n) {
  // Pressing the button of a panel already open would close it, so the button is skipped then.
  if (magic().openPanel() != id) {
    // Indexed by the numeric value of PanelId; reordering that enum would press the wrong buttons.
    static constexpr int kButton[] = {0, 2, 1, 5, 4, 6, 7};
    press(kButton[static_cast<int>(id)]);
    f.wait(200);
  }
  tapSlot(id, n);
}

void MagicFixture::stroke(const std::vector<engine::core::Vec2>& points, int id) {
  if (points.empty()) return;
  f.down(points.front().x, points.front().y, id);
  for (size_t i = 1; i < points.size(); ++i) f.move(points[i].x, points[i].y, id);
  f.up(points.back().x, points.back().y, id);
  f.frames();
}

void MagicFixture::writeDocument(const std::string& name, int w, int h) {
  engine::core::ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(engine::render::savePng(img, (f.documents() / name).string()));
}

void MagicFixture::fillRecord(const std::string& kind, int n) {
  if (auto* s = app().db().slot(kind, n)) s->filled = true;
}

namespace {
int countListeners(const engine::display::Node* n) {
  if (!n) return 0;
  // The || counts a node once even when it has both kinds of listener.
  int c = n->hasTouchListeners() || n->hasTapListeners();
  if (const auto* g = n->asGroup())
    for (size_t i = 0; i < g->numChildren(); ++i) c += countListeners(g->child(i));
  return c;
}
}  // namespace

int MagicFixture::listenersLeft() {
  auto& m = magic();
  int c = 0;
  for (const auto& g : {m.displayObject(), m.acessgroup(), m.drawboard(), m.particle_controlpanel(), m.drawonoff()})
    c += countListeners(g.get());
  auto& del = app().deletePanel();
  for (const auto& h : {del.yes(), del.no(), del.bg()}) c += countListeners(h.get());
  return c;
}

}  // namespace play_testing
