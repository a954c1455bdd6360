// SPDX-License-Identifier: MIT
#include "magic/user_images.h"

#include "app/app.h"
#include "engine/render/png.h"

namespace magic {

// Reads and deletes the user's pictures by documents file name, and renders display nodes into PNG
// files. Loading and removing both drop the cached image for the path, so the cache cannot bring
// back an older picture under a reused name.
bool userImageExists(app::App& app, const std::string& name) {
  const auto path = app.document(name);
  std::error_code ec;
  // With an error code the check does not throw; an unreadable path simply counts as no picture.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::unique_ptr<engine::display::Image> loadUserImage(app::App& app, const std::string& name, double w, double h) {
  auto& f = app.engine().display();
  // A file the child re-saved under the same name is decoded afresh.
  f.images().invalidate(app.document(name).string());
  return f.makeImage(app.document(name).string(), w, h);
}

void removeUserImage(app::App& app, const std::string& name) {
  const auto path = app.document(name);
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
  app.engine().display().images().invalidate(path.string());
}

bool savePicture(app::App& app, engine::display::Node& node, const std::filesystem::path& file) {
  auto& engine = app.engine();
  const engine::core::Bounds region = node.contentBounds();
  // A node without an area or an empty path fails quietly here, before any rendering; later
  // failures are logged.
  if (region.empty() || file.empty()) return false;
  engine::core::ImageData img;
  // The image starts fully transparent, so whatever the node does not cover stays see-through in
  // the PNG.
  const bool drawn = engine.renderer().renderToImage(
      region, engine.renderer().metrics().scale, {0, 0, 0, 0},
      [&](engine::render::Canvas& c, const engine::core::Affine& root) { engine.stage().drawNode(node, c, root); }, img);
  std::string err;
  if (!drawn || !engine::render::savePng(img, file.string(), &err)) {
    app.log().line("Picture not saved: " + file.filename().string() + " " + err);
    return false;
  }
  return true;
}

}  // namespace magic
