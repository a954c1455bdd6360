// SPDX-License-Identifier: MIT
#include "engine/platform/photo_loader.h"

#include "engine/core/log.h"
#include "engine/platform/outside_image.h"
#include "engine/store/image_file.h"

namespace engine::platform {

namespace fs = std::filesystem;

PhotoLoader::PhotoLoader(core::PostQueue& posts, core::Log& log, fs::path cacheDir)
    : m_posts(posts), m_log(log), m_dir(std::move(cacheDir)) {
  std::error_code ec;
  fs::create_directories(m_dir, ec);
  m_thread = std::thread([this] { run(); });
}

PhotoLoader::~PhotoLoader() {
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
    m_jobs.clear();
  }
  m_wake.notify_all();
  m_thread.join();
}

std::string PhotoLoader::key(const LibraryPhoto& photo, int px) const {
  return photo.file.string() + "|" + std::to_string(photo.time.time_since_epoch().count()) + "|" +
         std::to_string(photo.bytes) + "|" + std::to_string(px);
}

fs::path PhotoLoader::cached(const LibraryPhoto& photo, int px) const {
  auto it = m_cache.find(key(photo, px));
  return it == m_cache.end() ? fs::path{} : it->second;
}

void PhotoLoader::thumbnail(const LibraryPhoto& photo, int px, Done done, core::Guard owner) {
  if (const fs::path hit = cached(photo, px); !hit.empty()) {
    done(hit);
    return;
  }
  std::lock_guard lock(m_mutex);
  m_jobs.push_front(Job{photo, px, false, std::move(done), owner});
  m_wake.notify_one();
}

void PhotoLoader::full(const LibraryPhoto& photo, int px, Done done, core::Guard owner) {
  std::lock_guard lock(m_mutex);
  m_jobs.push_front(Job{photo, px, true, std::move(done), owner});
  m_wake.notify_one();
}

void PhotoLoader::cancelPending() {
  std::lock_guard lock(m_mutex);
  m_jobs.clear();
}

void PhotoLoader::run() {
  for (;;) {
    Job job;
    int serial = 0;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
      if (m_quit) return;
      // A photo being opened goes before every thumbnail.
      auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [](const Job& j) { return j.full; });
      if (it == m_jobs.end()) it = m_jobs.begin();
      job = std::move(*it);
      m_jobs.erase(it);
      serial = ++m_serial;
    }
    if (job.owner.expired()) continue;
    fs::path out;
    if (auto img = loadOutsideImage(job.photo.file, job.px, m_log)) {
      const fs::path file = m_dir / ((job.full ? "photo_" : "thumb_") + std::to_string(serial) + ".jpg");
      std::string err;
      if (store::saveImage(file, *img, store::ImageFormat::Jpeg, job.full ? 92 : 85, &err)) out = file;
      else m_log.line("platform: picture not cached: " + err);
    }
    m_posts.post([this, job = std::move(job), out, alive = m_life.guard()] {
      if (alive.expired()) return;
      if (!job.full) {
        ++m_decodes;
        if (!out.empty()) m_cache[key(job.photo, job.px)] = out;
      }
      if (!job.owner.expired() && job.done) job.done(out);
    });
  }
}

}  // namespace engine::platform
