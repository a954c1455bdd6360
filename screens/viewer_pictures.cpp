// SPDX-License-Identifier: MIT
// Reading gallery photos and capturing the framed photo.
#include "screens/viewer_pictures.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "app/app.h"
#include "engine/store/image_file.h"
#include "screens/photo_thumbs.h"

namespace screens {

namespace fs = std::filesystem;

namespace {

std::uint32_t bigEndian32(const unsigned char* b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// A PNG states its size in the header chunk (bytes 16..23): a picture that claims to be
// huge is refused before anything is decoded.
bool pngSizeAcceptable(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> b{};
  if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return false;
  if (b[0] != 0x89 || b[1] != 'P') return true;  // a JPEG: its size is the decoder's to check
  const std::uint32_t w = bigEndian32(&b[16]), h = bigEndian32(&b[20]);
  return w >= 1 && h >= 1 && w <= kMaxPhotoSide && h <= kMaxPhotoSide;
}

}  // namespace

engine::render::ImageRef loadGalleryPhoto(app::App& app, const std::string& src) {
  const fs::path file = src.empty() ? fs::path() : app.document(src);
  if (file.empty() || !isReadablePicture(file)) return nullptr;
  std::error_code ec;
  const auto bytes = fs::file_size(file, ec);
  if (ec || bytes > kMaxPhotoBytes || !pngSizeAcceptable(file)) {
    app.log().line("Gallery photo refused (too big): " + src);
    return nullptr;
  }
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
