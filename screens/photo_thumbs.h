// SPDX-License-Identifier: MIT
// Small copies of the gallery photos for the photo tiles. A photo is a whole-screen capture
// (megabytes once decoded); the tiles show it at 160 x 120 points, so each photo is decoded
// once, drawn small into "thumbs/" of the documents folder, and the tiles load that copy.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/outside_image_loader.h"

namespace app {
class App;
}

namespace screens {

/// True when `file` is a regular file with a sound PNG or JPEG header (cheap: no decoding).
/// Anything else (missing, empty, a folder, a FIFO, some other data) is unreadable.
bool isReadablePicture(const std::filesystem::path& file);

class PhotoThumbs {
 public:
  /// Thumbnails cover `width` x `height` points at two pixels per point.
  PhotoThumbs(app::App& app, double width, double height);

  /// Full path of the thumbnail made from the photo as it is now on disk, or empty when
  /// none was made yet (or the photo changed since).
  [[nodiscard]] std::string cached(const std::string& photo) const;
  using Made = std::function<void(const std::string& thumbnail)>;
  /// Decodes the photo off the event thread, scaled down while decoding, and writes its
  /// thumbnail; `done` (on the event thread, later) gets its full path, or empty when the
  /// photo cannot be decoded or the thumbnail not written. One photo at a time: a call
  /// while making() replaces the one under way.
  void make(const std::string& photo, Made done);
  [[nodiscard]] bool making() const { return m_ticket != 0; }
  /// Removes every thumbnail of `photo` (it was deleted).
  void forget(const std::string& photo);

 private:
  [[nodiscard]] std::string nameFor(const std::string& photo) const;
  /// The thumbnail folder inside the documents folder, made by us: a symbolic link or a file
  /// in its place is refused (empty path), so thumbnails never land outside.
  [[nodiscard]] std::filesystem::path folder(bool create) const;
  std::string finish(const std::string& photo, const std::string& name,
                     engine::render::OutsideImageLoader::Result result);

  app::App& m_app;
  int m_pixelW, m_pixelH;
  std::unique_ptr<engine::render::OutsideImageLoader> m_loader;
  engine::render::OutsideImageLoader::Ticket m_ticket = 0;
};

}  // namespace screens
