// SPDX-License-Identifier: MIT
#include "editors/picture_writer.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>

#include "engine/store/atomic_file.h"
#include "engine/store/image_file.h"

namespace editors {

namespace {

/// The files that show one picture.
struct Picture {
  // Borrowed from the caller and possibly null; it must stay alive until writePictures() returns.
  const engine::core::ImageData* image;
  std::vector<size_t> files;
};

// Groups by pointer, not by pixels: files showing A, B, A give A with {0, 2} and B with {1}, while
// equal images at two addresses are encoded twice.
std::vector<Picture> distinctPictures(const std::vector<PictureFile>& files) {
  std::vector<Picture> out;
  for (size_t i = 0; i < files.size(); ++i) {
    auto same = std::find_if(out.begin(), out.end(), [&](const Picture& p) { return p.image == files[i].image; });
    if (same == out.end()) out.push_back(Picture{files[i].image, {i}});
    else same->files.push_back(i);
  }
  // Biggest first, so the two encoders finish close together.
  std::stable_sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) {
    // A null image counts as 0 bytes and so sorts to the end.
    return (a.image ? a.image->rgba.size() : 0) > (b.image ? b.image->rgba.size() : 0);
  });
  return out;
}

}  // namespace

std::vector<std::string> writePictures(const std::vector<PictureFile>& files, int encoders) {
  // Sized once up front. Each file has its own element, so the write threads can set their errors
  // without a lock.
  std::vector<std::string> errors(files.size());
  const std::vector<Picture> pictures = distinctPictures(files);
  // Encoded bytes live here until every write of them has finished.
  std::vector<std::string> encoded(pictures.size());
  std::vector<std::future<void>> writes;
  std::mutex writesLock;
  // fetch_add hands each index to exactly one encoder.
  std::atomic<size_t> next{0};
  auto encodeAll = [&] {
    for (size_t k; (k = next.fetch_add(1)) < pictures.size();) {
      const Picture& p = pictures[k];
      std::string error;
      if (!p.image) error = "no picture";
      else if (!engine::store::encodePngFast(*p.image, encoded[k], &error) && error.empty()) error = "cannot encode";
      // Guards the shared list of writes, which several encoders append to.
      const std::lock_guard<std::mutex> lock(writesLock);
      for (size_t f : p.files) {
        if (!error.empty()) {
          errors[f] = error;
          continue;
        }
        writes.push_back(std::async(std::launch::async, [&files, &errors, &bytes = encoded[k], f] {
          if (!engine::store::writeFileAtomic(files[f].path, bytes, &errors[f]) && errors[f].empty())
            errors[f] = "cannot write";
        }));
      }
    }
  };
  std::vector<std::future<void>> helpers;
  // Counts from 1 because the calling thread encodes too: 2 encoders and 5 pictures start one
  // helper, a single picture starts none.
  for (int i = 1; i < std::min<int>(encoders, static_cast<int>(pictures.size())); ++i)
    helpers.push_back(std::async(std::launch::async, encodeAll));
  encodeAll();
  // Helpers must finish first: they still append to writes, which the next loop walks without the
  // lock.
  for (auto& h : helpers) h.get();
  for (auto& w : writes) w.get();
  return errors;
}

}  // namespace editors
