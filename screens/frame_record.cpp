// SPDX-License-Identifier: MIT
// Frame files and the gallery entry of a photo.
#include "screens/frame_record.h"

#include <algorithm>

namespace screens {

namespace {
std::string frameFile(const char* size, int n, double scaleX = 1) {
  const char* shape = scaleX >= kWideFramesFrom ? "/wide/" : "/";
  return std::string("assets/shared/frame/") + size + shape + std::to_string(n) + ".png";
}
}  // namespace

std::string smallFrameFile(int n) { return frameFile("small", n); }
std::string mediumFrameFile(int n, double scaleX) { return frameFile("medium", n, scaleX); }
std::string largeFrameFile(int n, double scaleX) { return frameFile("large", n, scaleX); }

app::GalleryEntry* firstGalleryEntry(std::vector<app::GalleryEntry>& gallery, const std::string& file) {
  auto it = std::ranges::find_if(gallery, [&](const app::GalleryEntry& e) { return e.file == file; });
  return it == gallery.end() ? nullptr : &*it;
}

bool storeFrameChoice(std::vector<app::GalleryEntry>& gallery, const std::string& file, int n) {
  if (file.empty() || !isFrameNumber(n)) return false;
  app::GalleryEntry* entry = firstGalleryEntry(gallery, file);
  if (!entry) return false;
  entry->frame = n;
  return true;
}

}  // namespace screens
