// SPDX-License-Identifier: MIT
#include "magic/piano.h"

#include "app/app.h"
#include "magic/magic_layer.h"

namespace magic {

// Listens for a secret run of three toolbar buttons and answers it with a dimmed overlay that
// stays up until its close button is tapped. build() has to come first, since open() can only show
// the overlay made there. sequence() counts the run in m_step, and a timer started by the first
// button reads that count and calls open().
Piano::~Piano() = default;

void Piano::build(engine::display::Group& layer) {
  cancelTimer();
  m_step = 0;
  m_open = false;
  app::App& app = m_layer.app();
  auto& f = app.engine().display();
  const double sx = app._gbl.scaleX;
  auto& panel = f.newGroup(layer);
  panel.setName("pianopanel");
  panel.setVisible(false);
  // Taller than the screen: the dimming stays whole wherever the layer is.
  auto& rect = f.newRect(panel, 512, 384, 1024 * sx, 768 + 2 * MagicLayer::kHiddenOffset, {0, 0, 0, 1});
  rect.setAlpha(0.8);
  rect.setName("rect");
  f.newImage(panel, "assets/shared/magic/panel/toypiano.png", 512, 384, 262, 135).setName("toypiano");
  auto& closeBtn = f.newImage(panel, "assets/shared/magic/other/closebtn.png", 512 + 512 * sx - 50, 46, 81, 72);
  closeBtn.setName("close");
  m_panel = panel.handle<engine::display::Group>();
  // Returning true ends touches and taps here, so the dimmed area shields the picture below it.
  m_layer.registerTouch(rect.handle(), [](const engine::display::TouchEvent&) { return true; });
  m_layer.registerTap(rect.handle(), [](const engine::display::TapEvent&) { return true; });
  m_layer.registerTouch(closeBtn.handle(), [](const engine::display::TouchEvent&) { return true; });
  m_layer.registerTap(closeBtn.handle(), [this](const engine::display::TapEvent&) {
    close();
    return true;
  });
}

void Piano::cancelTimer() {
  m_layer.app().engine().timers().cancel(m_timer);
  m_timer = {};
}

void Piano::sequence(int b) {
  const auto& seq = m_layer.app().orvel().pianoSequence;
  // The first button restarts both the count and the 1500 ms wait. When the wait ends the count
  // must be 3. The second or third button out of turn leaves the count alone, but a button outside
  // the sequence sets it to 0, so one stray press undoes even a complete run.
  if (b == seq[0]) {
    m_step = 1;
    cancelTimer();
    m_timer = m_layer.app().engine().timers().performWithDelay(
        kSequenceMs,
        [this](const engine::anim::TimerEvent&) {
          m_timer = {};
          if (m_step == 3 && !m_open) open();
        },
        1, m_layer.guard());
  } else if (b == seq[1]) {
    if (m_step == 1) m_step = 2;
  } else if (b == seq[2]) {
    if (m_step == 2) m_step = 3;
  } else {
    m_step = 0;
  }
}

void Piano::open() {
  app::App& app = m_layer.app();
  m_open = true;
  app.audio().pause(1);
  m_layer.closeOpenPanel();
  if (auto* icons = m_layer.host().GameIconGroup().get()) icons->setAlpha(0);
  if (auto* p = m_panel.get()) p->setVisible(true);
}

// Undoes open() and clears the count, so a timer still waiting finds step 0 and does not open the
// piano again.
void Piano::close() {
  app::App& app = m_layer.app();
  m_step = 0;
  m_open = false;
  if (auto* icons = m_layer.host().GameIconGroup().get()) icons->setAlpha(1);
  if (auto* p = m_panel.get()) p->setVisible(false);
  app.resumeMusic();
}

}  // namespace magic
