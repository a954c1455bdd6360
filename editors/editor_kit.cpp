// SPDX-License-Identifier: MIT
#include "editors/editor_kit.h"

#include <future>

#include "app/app.h"
#include "app/audio_list.h"
#include "app/overlay_host.h"
#include "engine/render/canvas.h"
#include "engine/store/files.h"
#include "engine/store/image_file.h"
#include "play/editor_host.h"

namespace editors {

using namespace engine::display;

Rect& blocker(app::App& app, Group& parent, engine::core::Color colour) {
  const auto& vis = app.engine().stage().visible();
  auto& r = app.engine().display().newRect(parent, vis.center().x, 384, vis.width() + 4, 772,
                                           {colour.r, colour.g, colour.b, 1});
  r.setAlpha(colour.a);
  swallowTouches(r);
  return r;
}

engine::ui::ImageButton& artButton(app::App& app, Group& parent, const std::string& file, const std::string& name,
                                   double x, double y, double w, double h) {
  engine::ui::ImageButtonOptions o;
  o.id = name;
  o.defaultFile = kMagicArt + file;
  o.width = w;
  o.height = h;
  o.x = x;
  o.y = y;
  auto& b = engine::ui::newImageButton(parent, engine::ui::uiContextOf(app.engine()), o);
  b.setName(name);
  return b;
}

engine::core::Vec2 cancelButtonAt(app::App& app) { return {app.engine().stage().visible().xMax - 56, 50}; }

Group& namedGroup(app::App& app, Group& parent, const std::string& name) {
  auto& g = app.engine().display().newGroup(parent);
  g.setName(name);
  return g;
}

void swallowTouches(Node& node) {
  node.addTouchListener([](const TouchEvent&) { return true; });
  node.addTapListener([](const TapEvent&) { return true; });
}

void onRelease(const Handle<engine::ui::ImageButton>& button, std::function<void()> fn) {
  if (auto* b = button.get()) b->setOnRelease([fn = std::move(fn)](const engine::ui::ButtonEvent&) { fn(); });
}

ChooserParts chooserParts(app::App& app, Group& parent) {
  const auto& vis = app.engine().stage().visible();
  auto& img = app.engine().display().newImage(parent, kMagicArt + "other/choose_source.png", vis.center().x, 384,
                                              vis.width(), 768);
  img.setFit(engine::render::Fit::Cover);
  img.setName("bg_img");
  swallowTouches(img);
  const auto c = cancelButtonAt(app);
  auto& cancel = artButton(app, parent, "other/closebtn.png", "bg_cancel", c.x, c.y, 81, 72);
  return {img.handle<Image>(), cancel.handle<engine::ui::ImageButton>()};
}

Handle<engine::ui::ImageButton> choiceCard(app::App& app, Group& parent, const std::string& file,
                                           const std::string& name, double x) {
  return artButton(app, parent, file, name, x, 430, 274, 226).handle<engine::ui::ImageButton>();
}

OkRedo okRedoButtons(app::App& app, Group& parent) {
  auto& buttons = app.engine().display().newGroup(parent);
  buttons.setName("btn_grp");
  buttons.setVisible(false);
  OkRedo out;
  out.group = buttons.handle<Group>();
  out.ok = artButton(app, buttons, "other/okbtn.png", "ok_btn", 512 + 150, 700, 152, 100).handle<engine::ui::ImageButton>();
  out.redo =
      artButton(app, buttons, "other/redobtn.png", "redo_btn", 512 - 150, 700, 152, 100).handle<engine::ui::ImageButton>();
  return out;
}

void fitPhotoToScreen(app::App& app, Image& photo) {
  const auto& vis = app.engine().stage().visible();
  photo.setSize(vis.width(), 768);
  photo.setPosition(vis.center().x, 384);
  photo.setYScale(1.1);
  photo.setName("Capture");
}

void blink(app::App& app) {
  if (auto* list = app._gbl.audiolist) list->play(19);
}

void hideRing(app::App& app) {
  if (auto* orb = app._gbl.orb.get()) orb->setAlpha(0);
}

bool writeDocument(app::App& app, const std::string& name, const engine::core::ImageData& image) {
  const auto path = app.document(name);
  std::string err;
  if (path.empty() || !engine::store::saveImage(path, image, engine::store::ImageFormat::Png, 90, &err)) {
    app.log().line("Editor image not saved: " + name + (err.empty() ? "" : " (" + err + ")"));
    return false;
  }
  app.engine().display().images().invalidate(path.string());
  return true;
}

bool writeDocuments(app::App& app, const std::vector<std::pair<std::string, const engine::core::ImageData*>>& files) {
  struct Job {
    std::filesystem::path path;
    std::string error;
    std::future<bool> done;
  };
  std::vector<Job> jobs(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    jobs[i].path = app.document(files[i].first);
    if (jobs[i].path.empty()) continue;
    jobs[i].done = std::async(std::launch::async, [&job = jobs[i], image = files[i].second] {
      return engine::store::saveImage(job.path, *image, engine::store::ImageFormat::Png, 90, &job.error);
    });
  }
  bool ok = true;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const bool written = jobs[i].done.valid() && jobs[i].done.get();
    if (!written) {
      app.log().line("Editor image not saved: " + files[i].first + (jobs[i].error.empty() ? "" : " (" + jobs[i].error + ")"));
      ok = false;
      continue;
    }
    app.engine().display().images().invalidate(jobs[i].path.string());
  }
  return ok;
}

void removeDocument(app::App& app, const std::string& name) {
  const auto path = app.document(name);
  if (path.empty()) return;
  engine::store::removeFile(path, nullptr);
  app.engine().display().images().invalidate(path.string());
}

engine::core::ImageData captureNode(app::App& app, Node& node, const engine::core::Bounds& region,
                                    double pixelsPerPoint) {
  engine::core::ImageData out;
  auto& engine = app.engine();
  engine.renderer().renderToImage(region, pixelsPerPoint, {0, 0, 0, 0},
                                  [&](engine::render::Canvas& canvas, const engine::core::Affine& root) {
                                    engine.stage().drawNode(node, canvas, root);
                                  },
                                  out);
  return out;
}

app::OverlayHost* overlayHost(const engine::scene::Scene& overlay) {
  return dynamic_cast<app::OverlayHost*>(overlay.parent());
}

play::EditorHost* editorHost(const engine::scene::Scene& overlay) {
  return dynamic_cast<play::EditorHost*>(overlay.parent());
}

bool markSlotFilled(app::App& app, const std::string& kind, int n) {
  if (!app._appdb) return false;
  app::Slot* s = app.db().slot(kind, n);
  if (!s) return false;
  s->filled = true;
  return true;
}

}  // namespace editors
