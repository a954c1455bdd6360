// SPDX-License-Identifier: MIT
#include "engine/platform/photo_library.h"

#include <algorithm>
#include <set>

#include "engine/platform/photo_album.h"

namespace engine::platform {

namespace fs = std::filesystem;

bool DesktopPhotoLibrary::isAvailable() const {
  std::error_code ec;
  return std::any_of(m_folders.begin(), m_folders.end(), [&](const fs::path& f) { return fs::is_directory(f, ec); });
}

std::vector<LibraryPhoto> DesktopPhotoLibrary::photos() const {
  std::vector<LibraryPhoto> out;
  std::set<fs::path> folders;  // a folder given twice (or by two names) is listed once
  for (const fs::path& given : m_folders) {
    std::error_code ec;
    if (!fs::is_directory(given, ec)) continue;
    const fs::path folder = fs::weakly_canonical(given, ec);
    if (ec || !folders.insert(folder).second) continue;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code e2;
      if (!it->is_regular_file(e2) || !isAlbumImage(it->path())) continue;
      LibraryPhoto p;
      p.file = it->path();
      p.time = it->last_write_time(e2);
      p.bytes = it->file_size(e2);
      out.push_back(std::move(p));
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const LibraryPhoto& a, const LibraryPhoto& b) { return a.time > b.time; });
  return out;
}

}  // namespace engine::platform
