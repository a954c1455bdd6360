// SPDX-License-Identifier: MIT
// XDG Pictures folder lookup and no-clobber copies into the app's album folder.
#include "engine/platform/photo_album.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace engine::platform {
namespace {

/// `"$HOME/Pictures"` -> /home/me/Pictures; only $HOME is expanded, as the XDG format allows.
/// `name` is the folder's XDG name ("PICTURES", "DOCUMENTS").
std::optional<std::filesystem::path> parseUserDirsLine(std::string line, const std::string& home,
                                                       const std::string& name) {
  const std::string key = "XDG_" + name + "_DIR=";
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line.compare(start, key.size(), key) != 0) return std::nullopt;
  std::string value = line.substr(start + key.size());
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  if (value.rfind("$HOME", 0) == 0) {
    value = home + value.substr(5);
  } else if (value.empty() || value.front() != '/') {
    return std::nullopt;
  }
  // "$HOME/" alone means the feature is disabled: the home folder is not a Pictures folder.
  if (std::filesystem::path(value).lexically_normal() == std::filesystem::path(home + "/").lexically_normal())
    return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

EnvLookup systemEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (!v || !*v) return std::nullopt;
    return std::string(v);
  };
}

std::filesystem::path picturesDir(const EnvLookup& env) { return userDir(env, "PICTURES", "Pictures"); }

std::filesystem::path documentsDir(const EnvLookup& env) { return userDir(env, "DOCUMENTS", "Documents"); }

std::filesystem::path userDir(const EnvLookup& env, const std::string& name, const std::string& fallback) {
  if (auto direct = env("XDG_" + name + "_DIR")) return *direct;
  const std::string home = env("HOME").value_or("");
  const std::filesystem::path config =
      env("XDG_CONFIG_HOME").value_or(home.empty() ? std::string() : home + "/.config");
  if (!config.empty()) {
    // Read through the store: a FIFO or a huge file in its place neither blocks nor fills memory.
    std::istringstream in(store::readFile(config / "user-dirs.dirs", 64 * 1024, nullptr).value_or(std::string()));
    std::optional<std::filesystem::path> found;
    for (std::string line; std::getline(in, line);)
      if (auto p = parseUserDirsLine(line, home, name)) found = p;  // the last assignment wins, as in a shell
    if (found) return *found;
  }
  return std::filesystem::path(home.empty() ? std::string(".") : home) / fallback;
}

bool isAlbumImage(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

DesktopPhotoAlbum::DesktopPhotoAlbum(const std::string& appName, core::Log& log, const EnvLookup& env)
    : m_folder(picturesDir(env) / appName), m_log(log) {}

bool DesktopPhotoAlbum::save(const std::filesystem::path& file) {
  if (!isAlbumImage(file) || !store::fileExists(file)) {
    m_log.line("platform: not an image to save: " + file.string());
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(m_folder, ec);
  const std::string stem = file.stem().string();
  const std::string ext = file.extension().string();
  std::string error;
  for (int n = 1; n <= 10000; ++n) {
    const std::filesystem::path target = m_folder / (n == 1 ? stem + ext : stem + "-" + std::to_string(n) + ext);
    // NoReplace makes the name check and the write one step: two saves never share a name.
    if (store::copyFile(file, target, &error, store::CopyMode::NoReplace)) {
      m_log.line("platform: saved to album: " + target.string());
      return true;
    }
    if (error != "exists") break;
  }
  m_log.line("platform: cannot save to album: " + error);
  return false;
}

std::vector<std::filesystem::path> DesktopPhotoAlbum::list() const {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
    if (entry.is_regular_file(ec) && isAlbumImage(entry.path()) && entry.path().filename().string().front() != '.')
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine::platform
