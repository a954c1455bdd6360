// SPDX-License-Identifier: MIT
// The pictures a photo picker offers: the user's Pictures folder and the app's own album.
#pragma once

#include <filesystem>
#include <vector>

namespace engine::platform {

struct LibraryPhoto {
  std::filesystem::path file;
  std::filesystem::file_time_type time{};
  std::uintmax_t bytes = 0;
};

class PhotoLibrary {
 public:
  virtual ~PhotoLibrary() = default;
  /// Whether there is a library to pick from at all.
  [[nodiscard]] virtual bool isAvailable() const = 0;
  /// Every picture file (png, jpg, jpeg), newest first.
  [[nodiscard]] virtual std::vector<LibraryPhoto> photos() const = 0;
};

/// The files directly in each folder (Pictures, then the album inside it); a folder that
/// does not exist adds nothing, a file seen twice counts once.
class DesktopPhotoLibrary final : public PhotoLibrary {
 public:
  explicit DesktopPhotoLibrary(std::vector<std::filesystem::path> folders) : m_folders(std::move(folders)) {}
  [[nodiscard]] bool isAvailable() const override;
  [[nodiscard]] std::vector<LibraryPhoto> photos() const override;
  [[nodiscard]] const std::vector<std::filesystem::path>& folders() const { return m_folders; }

 private:
  std::vector<std::filesystem::path> m_folders;
};

/// A library of the given files (tests); available unless told otherwise.
class FakePhotoLibrary final : public PhotoLibrary {
 public:
  [[nodiscard]] bool isAvailable() const override { return m_available; }
  [[nodiscard]] std::vector<LibraryPhoto> photos() const override { return m_photos; }
  void setAvailable(bool on) { m_available = on; }
  void setPhotos(std::vector<LibraryPhoto> p) { m_photos = std::move(p); }

 private:
  bool m_available = true;
  std::vector<LibraryPhoto> m_photos;
};

}  // namespace engine::platform
