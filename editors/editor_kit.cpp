// SPDX-License-Identifier: MIT
#include "editors/editor_kit.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/audio_list.h"
#include "app/overlay_host.h"
#include "editors/paint_surface.h"
#include "editors/picture_writer.h"
#include "engine/render/cairo_canvas.h"
#include "engine/render/canvas.h"
#include "engine/store/files.h"
#include "play/editor_host.h"

namespace editors {

using namespace engine::display;

// Supplies the parts the editors share: view pieces such as blockers, buttons and the photo
// chooser, the hiding of covered nodes, and the path from a drawn node to a stored file. That path
// runs from captureNode or captureNodeSmooth through writeDocuments, which also refreshes the
// image cache, to markSlotFilled, which callers use after a successful write. Finished and
// cancelled editors find the scene to notify through overlayHost and editorHost. Positions are in
// stage points with a height of 768, while widths follow the visible area.
Rect& blocker(app::App& app, Group& parent, engine::core::Color colour) {
  const auto& vis = app.engine().stage().visible();
  // Two points larger than the screen on each side, so no bright line shows at the edges.
  auto& r = app.engine().display().newRect(parent, vis.center().x, 384, vis.width() + 4, 772,
                                           {colour.r, colour.g, colour.b, 1});
  // The colour's alpha goes to the node and the fill itself stays opaque, so the transparency is
  // applied once and can be changed later through the node.
  r.setAlpha(colour.a);
  swallowTouches(r);
  return r;
}

// The file is relative to kMagicArt. The name serves both as button id and as node name.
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

// Measured from the visible right edge, not a fixed x: with xMax at 1024 the centre is at 968, and
// on a wider screen it moves outwards.
engine::core::Vec2 cancelButtonAt(app::App& app) { return {app.engine().stage().visible().xMax - 56, 50}; }

Group& namedGroup(app::App& app, Group& parent, const std::string& name) {
  auto& g = app.engine().display().newGroup(parent);
  g.setName(name);
  return g;
}

// Returning true marks the event as handled, so it does not reach what lies behind. Touches and
// taps are separate events and both need a listener.
void swallowTouches(Node& node) {
  node.addTouchListener([](const TouchEvent&) { return true; });
  node.addTapListener([](const TapEvent&) { return true; });
}

// An empty handle is skipped, so callers need not test whether the button still exists.
void onRelease(const Handle<engine::ui::ImageButton>& button, std::function<void()> fn) {
  if (auto* b = button.get()) b->setOnRelease([fn = std::move(fn)](const engine::ui::ButtonEvent&) { fn(); });
}

ChooserParts chooserParts(app::App& app, Group& parent) {
  const auto& vis = app.engine().stage().visible();
  auto& img = app.engine().display().newImage(parent, kMagicArt + "other/choose_source.png", vis.center().x, 384,
                                              vis.width(), 768);
  // Cover keeps the picture's proportions and crops the excess, whatever the width of the screen.
  img.setFit(engine::render::Fit::Cover);
  img.setName("bg_img");
  swallowTouches(img);
  const auto c = cancelButtonAt(app);
  // Created after the picture, which swallows touches, so that the button lies above it and can be
  // pressed.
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
  // Starts hidden; the editor shows the group once there is a photo to accept or redo.
  buttons.setVisible(false);
  OkRedo out;
  out.group = buttons.handle<Group>();
  out.ok = artButton(app, buttons, "other/okbtn.png", "ok_btn", 512 + 150, 700, 152, 100).handle<engine::ui::ImageButton>();
  out.redo =
      artButton(app, buttons, "other/redobtn.png", "redo_btn", 512 - 150, 700, 152, 100).handle<engine::ui::ImageButton>();
  return out;
}

// The photo is sized to the screen and then stretched by 1.1 in height: 768 becomes 844.8, about
// 38 points beyond the top and the bottom.
void fitPhotoToScreen(app::App& app, Image& photo) {
  const auto& vis = app.engine().stage().visible();
  photo.setSize(vis.width(), 768);
  photo.setPosition(vis.center().x, 384);
  photo.setYScale(1.1);
  photo.setName("Capture");
}

// Hides the given nodes and the view of the scene below the overlay. Nodes that are null or
// already invisible are left out of the list, so release cannot show something that was hidden for
// another reason.
void HiddenBeneath::hide(const engine::scene::Scene& overlay, std::initializer_list<Node*> also) {
  // Restores an earlier set first; otherwise a second call would find those nodes invisible and
  // could mix two sets in one list.
  release();
  std::vector<Node*> nodes(also);
  if (auto* under = overlay.parent(); under && under->hasView()) nodes.push_back(&under->view());
  for (Node* n : nodes) {
    if (!n || !n->isVisible()) continue;
    n->setVisible(false);
    m_hidden.push_back(n->handle());
  }
}

// The list holds handles, not pointers, so a node destroyed in the meantime is passed over.
void HiddenBeneath::release() {
  for (auto& h : m_hidden)
    if (auto* n = h.get()) n->setVisible(true);
  m_hidden.clear();
}

void blink(app::App& app) {
  // The list may not be set, in which case the press is simply silent.
  if (auto* list = app._gbl.audiolist) list->play(19);
}

void hideRing(app::App& app) {
  if (auto* orb = app._gbl.orb.get()) orb->setAlpha(0);
}

bool writeDocument(app::App& app, const std::string& name, const engine::core::ImageData& image) {
  return writeDocuments(app, {{name, &image}});
}

// One bad file does not stop the others: it is logged and the rest are still written. The result
// is true only if no file failed, which includes an empty list. The images are passed as pointers
// and must stay alive during the call.
bool writeDocuments(app::App& app, const std::vector<std::pair<std::string, const engine::core::ImageData*>>& files) {
  std::vector<PictureFile> pictures;
  std::vector<size_t> named;  // index into `files` of each picture file
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    const auto path = app.document(files[i].first);
    if (path.empty()) {
      app.log().line("Editor image not saved: " + files[i].first);
      ok = false;
      continue;
    }
    pictures.push_back(PictureFile{path, files[i].second});
    // Keeps log names right when files are skipped: if the second of three has no path, the
    // pictures are 0 and 1 and this holds 0 and 2.
    named.push_back(i);
  }
  // One entry per picture in the same order; an empty string means it was written.
  const std::vector<std::string> errors = writePictures(pictures);
  for (size_t k = 0; k < pictures.size(); ++k) {
    if (!errors[k].empty()) {
      app.log().line("Editor image not saved: " + files[named[k]].first + " (" + errors[k] + ")");
      ok = false;
      continue;
    }
    // The same file name is written again when a slot is redone, so the cached picture has to go
    // or the old one would still be shown.
    app.engine().display().images().invalidate(pictures[k].path.string());
  }
  return ok;
}

void removeDocument(app::App& app, const std::string& name) {
  const auto path = app.document(name);
  if (path.empty()) return;
  engine::store::removeFile(path, nullptr);
  // Done whatever the outcome of the removal, whose error is not asked for.
  app.engine().display().images().invalidate(path.string());
}

// Draws just this node and its children onto a transparent ground, so nothing behind it gets into
// the picture. The region is in stage points: 1024 by 768 at 1.5 gives 1536 by 1152 pixels.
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

// Does the work of captureNode on the Cairo canvas, which runs on the CPU, for content the
// offscreen renderer cannot draw.
engine::core::ImageData captureNodeSmooth(app::App& app, Node& node, const engine::core::Bounds& region,
                                          double pixelsPerPoint) {
  auto& engine = app.engine();
  // Whole pixels, as the offscreen capture makes them.
  const double w = std::max(1L, std::lround(region.width() * pixelsPerPoint)) / pixelsPerPoint;
  const double h = std::max(1L, std::lround(region.height() * pixelsPerPoint)) / pixelsPerPoint;
  const engine::core::Bounds exact{region.xMin, region.yMin, region.xMin + w, region.yMin + h};
  const auto raster = engine::render::CairoCanvas::renderRegion(
      engine.renderer().fonts(), exact, pixelsPerPoint,
      [&](engine::render::Canvas& canvas, const engine::core::Affine& root) { engine.stage().drawNode(node, canvas, root); });
  return straightPixels(raster->surface());
}

// Null when the overlay has no parent or the parent does not implement the interface, so callers
// must test the result.
app::OverlayHost* overlayHost(const engine::scene::Scene& overlay) {
  return dynamic_cast<app::OverlayHost*>(overlay.parent());
}

play::EditorHost* editorHost(const engine::scene::Scene& overlay) {
  return dynamic_cast<play::EditorHost*>(overlay.parent());
}

bool markSlotFilled(app::App& app, const std::string& kind, int n) {
  // The database may not be loaded yet, so the pointer is tested before db() is used. False means
  // that no slot was marked.
  if (!app._appdb) return false;
  app::Slot* s = app.db().slot(kind, n);
  if (!s) return false;
  s->filled = true;
  return true;
}

}  // namespace editors
