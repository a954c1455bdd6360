// SPDX-License-Identifier: MIT
// The user's photo album: saving pictures into it and listing what is there.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::core {
class Log;
}

namespace engine::platform {

class PhotoAlbum {
 public:
  virtual ~PhotoAlbum() = default;
  /// Copies an image file into the album under a name no other photo has; false on failure.
  virtual bool save(const std::filesystem::path& file) = 0;
  /// The album's images (png, jpg, jpeg), sorted by file name.
  [[nodiscard]] virtual std::vector<std::filesystem::path> list() const = 0;
};

/// Reads an environment variable; nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
[[nodiscard]] EnvLookup systemEnvironment();

/// The user's Pictures folder: $XDG_PICTURES_DIR, else PICTURES in user-dirs.dirs of
/// $XDG_CONFIG_HOME (default ~/.config), else ~/Pictures.
[[nodiscard]] std::filesystem::path picturesDir(const EnvLookup& env);
/// The user's Documents folder, found the same way (DOCUMENTS, else ~/Documents).
[[nodiscard]] std::filesystem::path documentsDir(const EnvLookup& env);
/// XDG user folder `name` ("PICTURES"): $XDG_<name>_DIR, else user-dirs.dirs, else ~/<fallback>.
[[nodiscard]] std::filesystem::path userDir(const EnvLookup& env, const std::string& name, const std::string& fallback);

/// A subfolder named after the app in the user's Pictures folder, created on first save.
class DesktopPhotoAlbum final : public PhotoAlbum {
 public:
  DesktopPhotoAlbum(const std::string& appName, core::Log& log, const EnvLookup& env = systemEnvironment());
  bool save(const std::filesystem::path& file) override;
  [[nodiscard]] std::vector<std::filesystem::path> list() const override;
  [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
  core::Log& m_log;
};

/// True for the extensions the album holds (case-insensitive).
[[nodiscard]] bool isAlbumImage(const std::filesystem::path& file);

}  // namespace engine::platform
