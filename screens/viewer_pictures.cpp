// SPDX-License-Identifier: MIT
// Reading gallery photos and capturing the framed photo.
#include "screens/viewer_pictures.h"

#include <algorithm>

#include "app/app.h"
#include "engine/store/image_file.h"
#include "screens/photo_thumbs.h"

namespace screens {

namespace fs = std::filesystem;

engine::render::ImageRef loadGalleryPhoto(app::App& app, const std::string& src) {
  const fs::path file = src.empty() ? fs::path() : app.document(src);
  if (file.empty() || !isReadablePicture(file)) return nullptr;
  // A documents file goes through the image cache's guarded loader: limits before any
  // decoding, big photos scaled down (same size in points), one log line when refused.
  auto image = app.engine().display().images().get(file.string());
  if (!image || !image->ok()) {
    releaseGalleryPhoto(app, src);
    return nullptr;
  }
  return image;
}

void releaseGalleryPhoto(app::App& app, const std::string& src) {
  if (src.empty()) return;
  const fs::path file = app.document(src);
  if (!file.empty()) app.engine().display().images().invalidate(file.string());
}

bool captureNode(app::App& app, engine::display::Node& node, const fs::path& file, std::string* error) {
  auto& eng = app.engine();
  const auto& visible = eng.stage().visible();
  engine::core::Bounds region = node.contentBounds();
  // What the child sees: nothing beyond the screen's edges.
  region.xMin = std::max(region.xMin, visible.xMin);
  region.yMin = std::max(region.yMin, visible.yMin);
  region.xMax = std::min(region.xMax, visible.xMax);
  region.yMax = std::min(region.yMax, visible.yMax);
  if (region.width() <= 0 || region.height() <= 0) {
    if (error) *error = "nothing to capture";
    return false;
  }
  engine::core::ImageData picture;
  const bool drawn = eng.renderer().renderToImage(
      region, eng.renderer().metrics().scale, {1, 1, 1, 1},
      [&](engine::render::Canvas& canvas, const engine::core::Affine& root) { eng.stage().drawNode(node, canvas, root); },
      picture);
  if (!drawn) {
    if (error) *error = "the picture could not be drawn";
    return false;
  }
  return engine::store::saveImage(file, picture, engine::store::imageFormatFor(file), 90, error);
}

}  // namespace screens
