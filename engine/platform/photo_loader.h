// SPDX-License-Identifier: MIT
// Reads library pictures on a worker thread: small thumbnails for the picker's tiles and
// the chosen photo at screen size, each written as a JPEG into a cache folder. Results
// come back on the event thread; a thumbnail already made is handed out at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/lifetime.h"
#include "engine/core/post_queue.h"
#include "engine/platform/photo_library.h"

namespace engine::core {
class Log;
}

namespace engine::platform {

class PhotoLoader {
 public:
  /// Gets the written file, or an empty path when the picture was refused or unreadable.
  using Done = std::function<void(const std::filesystem::path& file)>;

  PhotoLoader(core::PostQueue& posts, core::Log& log, std::filesystem::path cacheDir);
  ~PhotoLoader();
  PhotoLoader(const PhotoLoader&) = delete;
  PhotoLoader& operator=(const PhotoLoader&) = delete;

  /// A thumbnail fitting `px` pixels. The newest request is served first (the page the
  /// child is looking at). `done` is skipped once `owner` has expired.
  void thumbnail(const LibraryPhoto& photo, int px, Done done, core::Guard owner);
  /// The photo itself, fitting `px` pixels; served before any thumbnail.
  void full(const LibraryPhoto& photo, int px, Done done, core::Guard owner);
  /// Drops the requests not yet started.
  void cancelPending();
  /// The cached thumbnail of `photo` at `px`, or an empty path.
  [[nodiscard]] std::filesystem::path cached(const LibraryPhoto& photo, int px) const;
  /// Thumbnails decoded so far (the cache at work: a second opening decodes none).
  [[nodiscard]] int decodes() const { return m_decodes; }

 private:
  struct Job {
    LibraryPhoto photo;
    int px = 0;
    bool full = false;
    Done done;
    core::Guard owner;
  };
  void run();
  [[nodiscard]] std::string key(const LibraryPhoto& photo, int px) const;

  core::PostQueue& m_posts;
  core::Log& m_log;
  std::filesystem::path m_dir;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Job> m_jobs;
  std::map<std::string, std::filesystem::path> m_cache;  // event thread only
  bool m_quit = false;
  int m_serial = 0;
  int m_decodes = 0;  // event thread only
  std::thread m_thread;
  core::Lifetime m_life;
};

}  // namespace engine::platform
