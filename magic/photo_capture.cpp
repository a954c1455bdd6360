// SPDX-License-Identifier: MIT
#include "magic/photo_capture.h"

#include <algorithm>

#include "app/app.h"
#include "engine/render/png.h"
#include "magic/magic_layer.h"
#include "magic/user_images.h"

namespace magic {

using engine::display::Node;

// Takes a photo of the decorated picture and files it in the gallery. capture() starts the flash,
// hides the controls, grabs the screen, writes the PNG and puts everything back, all within one
// event. Only a photo that was written gets a gallery entry and the success alert, which may go on
// to offer a visit to the gallery. The flash transition is remembered between photos, so that a
// quick second one can cancel it.
void PhotoCapture::reset() { m_flash = {}; }

// Counting starts after the number of entries and skips names in use: with Tangram_1 and Tangram_3
// in the gallery it tries 3, then returns 4. A file on disk without an entry counts as taken too,
// so it is not overwritten.
std::string PhotoCapture::nextFileName() const {
  app::App& app = m_layer.app();
  const auto& gallery = app.db().gallery;
  for (size_t n = gallery.size() + 1;; ++n) {
    const std::string name = "Tangram_" + std::to_string(n) + ".png";
    const bool taken = std::any_of(gallery.begin(), gallery.end(), [&](const app::GalleryEntry& e) { return e.file == name; });
    if (!taken && !userImageExists(app, name)) return name;
  }
}

void PhotoCapture::flash() {
  auto& tr = m_layer.app().engine().transitions();
  Node* flash = m_layer.flash().get();
  if (!flash) return;
  if (tr.isActive(m_flash)) {
    tr.cancel(m_flash);
    // The flash is not among the nodes hidden by capture(), so one still glowing would end up in
    // the next photo.
    flash->setAlpha(0);
  }
  engine::anim::TransitionSpec spec;
  spec.time = 500;
  spec.delay = 50;
  // Two reflected passes of 500 ms: up to full white-out alpha 1 and back to 0.
  spec.iterations = 2;
  spec.reflect = true;
  spec.guard = m_layer.guard();
  m_flash = tr.to(flash->handle(), {{engine::anim::Prop::Alpha, 1}}, spec);
  m_layer.app()._gbl.gtStash.set("magicflash", m_flash);
}

void PhotoCapture::capture() {
  app::App& app = m_layer.app();
  Host& host = m_layer.host();
  flash();

  // Everything that is not the picture goes transparent for the capture, and comes back
  // before this event ends, so the screen never shows it.
  struct Saved {
    engine::display::NodeHandle node;
    double alpha;
  };
  std::vector<Saved> saved;
  auto set = [&](const engine::display::NodeHandle& h, double a) {
    // Handles whose node is gone are skipped and leave nothing to restore.
    if (Node* n = h.get()) {
      saved.push_back({h, n->alpha()});
      n->setAlpha(a);
    }
  };
  set(m_layer.particle_controlpanel(), 0);
  set(host.tnailpanel(), 0);
  set(host.GameImageGroup(), 1);
  set(app._gbl.orb, 0);
  set(host.MagnetImageGroup(), 0);
  set(host.GameIconGroup(), 0);
  set(m_layer.drawonoff(), 0);
  set(m_layer.displayObject(), 0);

  engine::core::ImageData shot;
  const bool captured = app.engine().screenshot(shot);
  const std::string name = nextFileName();
  const auto file = app.document(name);
  std::string err;
  // A failed screenshot or an empty path stops before the write, and err then stays empty.
  const bool kept = captured && !file.empty() && engine::render::savePng(shot, file.string(), &err);

  // Restore in the reverse order; the outlines only come back on an unsolved picture.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    if (Node* n = it->node.get()) n->setAlpha(it->alpha);
  // These three run after the loop on purpose: they replace the saved alphas.
  if (Node* magnet = host.MagnetImageGroup().get()) magnet->setAlpha(host.GameEnd() ? 0 : 1);
  if (Node* icons = host.GameIconGroup().get()) icons->setAlpha(1);
  if (Node* layer = m_layer.displayObject().get()) layer->setAlpha(1);

  if (!kept) {
    // A gallery entry without its picture would be a lost photo: tell the child gently.
    app.log().line("Photo not saved: " + name);
    if (!err.empty()) app.log().line(err);
    app.alerts().show("Ops!", "Your photo could not be saved. Please try again later.", {"OK"}, nullptr);
    return;
  }
  // A failed album copy is only logged, since the photo itself is already stored.
  if (!app.album().save(file)) app.log().line("Photo not copied to the photo album: " + name);
  app.db().gallery.push_back({name, 0});
  app.appevent().saveData();
  savedAlert();
}

void PhotoCapture::savedAlert() {
  app::App& app = m_layer.app();
  app.alerts().show("Photo Saved!", "Your screenshot is now saved in the photo album.", {"OK"}, [&app](int button) {
    if (button != 1 || !app._appdb || app.db().ssalert) return;
    // Set before the offer appears, so later photos skip it.
    app.db().ssalert = true;
    // The app outlives every scene, so the offer needs no owner but the app itself.
    app.engine().timers().performWithDelay(100, [&app](const engine::anim::TimerEvent&) {
      app.alerts().show("New Feature Unlocked!", "Do you want to visit the Gallery now and play with Frames?",
                        {"Not Now", "OK"}, [&app](int b) {
                          // Buttons count from 1: 2 is "OK", and any other value leaves the player
                          // here.
                          if (b != 2) return;
                          engine::scene::GotoOptions o;
                          o.effect = engine::scene::Effect::FromRight;
                          o.time = 250;
                          o.params.set("slideview", 1.0);
                          app.engine().scenes().gotoScene(app::scenes::kGameOptions, o);
                        });
    });
  });
}

}  // namespace magic
