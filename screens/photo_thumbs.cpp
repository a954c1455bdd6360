// SPDX-License-Identifier: MIT
// Thumbnail copies of the gallery photos.
#include "screens/photo_thumbs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/record.h"
#include "engine/render/canvas.h"
#include "engine/render/outside_image.h"
#include "engine/store/files.h"
#include "engine/store/image_file.h"

namespace screens {

namespace fs = std::filesystem;

namespace {
const std::string kThumbDir = "thumbs";
}

bool isReadablePicture(const fs::path& file) { return engine::render::readPictureHeader(file).has_value(); }

PhotoThumbs::PhotoThumbs(app::App& app, double width, double height)
    : m_app(app),
      m_pixelW(std::max(1, static_cast<int>(std::lround(width * 2)))),
      m_pixelH(std::max(1, static_cast<int>(std::lround(height * 2)))),
      m_loader(std::make_unique<engine::render::OutsideImageLoader>(
          app.engine().posts(), app.engine().config().headless ? engine::render::OutsideImageLoader::Mode::Inline
                                                               : engine::render::OutsideImageLoader::Mode::Worker)) {}

fs::path PhotoThumbs::folder(bool create) const {
  const fs::path dir = m_app.document(kThumbDir);
  if (dir.empty()) return {};
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) {
    if (errno != ENOENT || !create) return {};
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      m_app.log().line("Gallery thumbnails: cannot create " + dir.string() + ": " + std::strerror(errno));
      return {};
    }
    if (::lstat(dir.c_str(), &st) != 0) return {};
  }
  if (!S_ISDIR(st.st_mode)) {
    // lstat does not follow links: a link planted here could send our writes anywhere.
    m_app.log().line("Gallery thumbnails: " + dir.string() + " is not a folder of ours; no thumbnails");
    return {};
  }
  return dir;
}

std::string PhotoThumbs::nameFor(const std::string& photo) const {
  // The name carries the photo's size and date: a photo saved again under an old name (the
  // capture numbers photos by count) never shows a stale thumbnail.
  if (!app::isGalleryFileName(photo)) return {};
  const fs::path full = m_app.document(photo);
  std::error_code ec;
  const auto size = fs::file_size(full, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(full, ec);
  if (ec) return {};
  const std::string stem = photo.substr(0, photo.size() - 4);
  return kThumbDir + "/" + stem + "_" + std::to_string(size) + "_" + std::to_string(time.time_since_epoch().count()) +
         "_" + std::to_string(m_pixelW) + "x" + std::to_string(m_pixelH) + ".jpg";
}

std::string PhotoThumbs::cached(const std::string& photo) const {
  const std::string name = nameFor(photo);
  if (name.empty() || folder(false).empty()) return {};
  const fs::path p = m_app.document(name);
  // lstat: a link in a thumbnail's place is not ours; making the thumbnail replaces it.
  struct stat st {};
  return !p.empty() && ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? p.string() : std::string();
}

void PhotoThumbs::make(const std::string& photo, Made done) {
  if (m_ticket != 0) m_loader->cancel(m_ticket);
  m_ticket = 0;
  const std::string name = nameFor(photo);
  const fs::path full = m_app.document(photo);
  if (name.empty() || full.empty() || folder(true).empty()) {
    m_app.engine().posts().post([done = std::move(done)] { done({}); });
    return;
  }
  // Decoded only as large as the thumbnail needs: a big photo never exists in full.
  engine::render::OutsideImageOptions options;
  options.width = m_pixelW;
  options.height = m_pixelH;
  options.cover = true;
  m_ticket = m_loader->load(full, options, [this, photo, name, done = std::move(done)](auto result) {
    m_ticket = 0;
    done(finish(photo, name, std::move(result)));
  });
}

std::string PhotoThumbs::finish(const std::string& photo, const std::string& name,
                                engine::render::OutsideImageLoader::Result result) {
  if (!result.image) {
    m_app.log().line("Gallery photo " + photo + " cannot be shown: " + result.why);
    return {};
  }
  const fs::path full = m_app.document(photo), thumb = m_app.document(name);
  if (full.empty() || thumb.empty() || folder(true).empty()) return {};
  auto& images = m_app.engine().display().images();
  auto entry = images.adopt(full.string(), std::move(*result.image));
  images.invalidate(full.string());  // only the small copy is kept
  const double w = m_pixelW, h = m_pixelH;
  engine::core::ImageData out;
  const bool drawn = m_app.engine().renderer().renderToImage(
      engine::core::Bounds{0, 0, w, h}, 1.0, {0, 0, 0, 0},
      [&](engine::render::Canvas& canvas, const engine::core::Affine& root) {
        canvas.drawImage(*entry, engine::core::Bounds{0, 0, w, h}, engine::render::Fit::Cover,
                         engine::render::DrawParams{root});
      },
      out);
  if (!drawn) return {};
  forget(photo);  // older thumbnails of this name
  std::string error;
  if (!engine::store::saveImage(thumb, out, engine::store::ImageFormat::Jpeg, 88, &error)) {
    m_app.log().line("Gallery thumbnail not written: " + error);
    return {};
  }
  return thumb.string();
}

void PhotoThumbs::forget(const std::string& photo) {
  if (!app::isGalleryFileName(photo)) return;
  const fs::path dir = folder(false);
  std::error_code ec;
  if (dir.empty()) return;
  const std::string prefix = photo.substr(0, photo.size() - 4) + "_";
  std::vector<fs::path> old;  // removing while iterating a folder is unspecified: collect first
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) old.push_back(e.path());
  for (const auto& p : old) engine::store::removeFile(p, nullptr);
}

}  // namespace screens
