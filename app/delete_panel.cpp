// SPDX-License-Identifier: MIT
#include "app/delete_panel.h"

namespace app {

using namespace engine::display;

DeletePanel::DeletePanel(Factory& f, Group& parent, double scaleX) {
  auto& outer = f.newGroup(parent);
  outer.setName("deletePanel");
  outer.setVisible(false);
  auto& bg = f.newRect(outer, 512, 384, 1024 * scaleX, 768, {0, 0, 0, 1});
  bg.setAlpha(0);
  bg.setHitTestable(true);  // invisible but takes every touch: nothing under the panel reacts
  bg.setName("deleteBlocker");
  auto& grp = f.newGroup(outer);
  grp.setName("deleteGrp");
  f.newImage(grp, "assets/shared/magic/delete/memory_delete.png", 0, -45, 131, 30).setName("memory_delete");
  auto& yes = f.newImage(grp, "assets/shared/magic/delete/memory_yes.png", -44, 20, 76, 87);
  yes.setName("yes");
  auto& no = f.newImage(grp, "assets/shared/magic/delete/memory_no.png", 44, 20, 76, 87);
  no.setName("no");
  m_outer = outer.handle<Group>();
  m_grp = grp.handle<Group>();
  m_yes = yes.handle();
  m_no = no.handle();
  m_bg = bg.handle();
}

void DeletePanel::show(double x, double y, double dim) {
  if (auto* g = m_grp.get()) g->setPosition(x, y);
  if (auto* b = m_bg.get()) b->setAlpha(dim);
  if (auto* o = m_outer.get()) {
    o->setVisible(true);
    o->toFront();
  }
}

void DeletePanel::hide() {
  if (auto* o = m_outer.get()) o->setVisible(false);
  if (auto* b = m_bg.get()) b->setAlpha(0);
}

bool DeletePanel::isShowing() const {
  auto* o = m_outer.get();
  return o && o->isVisible();
}

}  // namespace app
