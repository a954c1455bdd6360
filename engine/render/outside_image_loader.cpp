// SPDX-License-Identifier: MIT
// One worker thread a loader; results travel back through the post queue.
#include "engine/render/outside_image_loader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace engine::render {

// Gives each load a ticket and keeps its callback in a map that the event thread, the worker and
// the posted results share. The worker takes jobs in order, decodes them outside the lock and
// posts each result; without a worker, load() decodes on the spot and posts the same way. Delivery
// looks the ticket up again on the event thread, so erasing the map entry is enough to silence a
// load at whatever stage it is.
struct OutsideImageLoader::Shared {
  struct Job {
    Ticket ticket;
    std::filesystem::path file;
    OutsideImageOptions options;
  };
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;
  std::map<Ticket, Done> waiting;  // ticket -> done, until delivered or cancelled
  Ticket next = 1;
  // 0 means idle; tickets start at 1, so no real job has that value.
  Ticket running = 0;
  std::atomic<bool> cutShort{false};  // the running decode is no longer wanted
  bool stop = false;

  /// Runs on the event thread, at a drain.
  void deliver(Ticket ticket, Result result) {
    Done done;
    {
      std::lock_guard lock(mutex);
      auto it = waiting.find(ticket);
      if (it == waiting.end()) return;  // cancelled meanwhile
      done = std::move(it->second);
      waiting.erase(it);
    }
    // Called after the lock is released, so the callback can itself use load() or cancel(), which
    // take the same non-recursive mutex.
    done(std::move(result));
  }
};

namespace {

OutsideImageLoader::Result decode(const std::filesystem::path& file, const OutsideImageOptions& options) {
  OutsideImageLoader::Result r;
  r.image = loadOutsideImage(file, options, &r.why);
  r.decodedOn = std::this_thread::get_id();
  return r;
}

}  // namespace

OutsideImageLoader::OutsideImageLoader(core::PostQueue& posts, Mode mode)
    : m_posts(posts), m_shared(std::make_shared<Shared>()) {
  if (mode == Mode::Worker) m_thread = std::thread([this] { work(); });
}

OutsideImageLoader::~OutsideImageLoader() {
  {
    // Changing the state under the lock keeps the worker from missing the wake-up between its test
    // and its sleep. Results already posted hold their own reference to Shared, find the map empty
    // and do nothing.
    std::lock_guard lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->queue.clear();
    m_shared->waiting.clear();
    m_shared->cutShort = true;
  }
  m_shared->wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

OutsideImageLoader::Ticket OutsideImageLoader::load(std::filesystem::path file, OutsideImageOptions options, Done done) {
  Ticket ticket = 0;
  {
    std::lock_guard lock(m_shared->mutex);
    ticket = m_shared->next++;
    m_shared->waiting.emplace(ticket, std::move(done));
    if (m_thread.joinable()) m_shared->queue.push_back({ticket, std::move(file), options});
  }
  if (m_thread.joinable()) {
    m_shared->wake.notify_one();
  } else {
    options.cancel = nullptr;
    // The capture runs decode() while the closure is being built, so only the delivery waits for a
    // drain.
    m_posts.post([shared = m_shared, ticket, r = decode(file, options)]() mutable { shared->deliver(ticket, std::move(r)); });
  }
  return ticket;
}

void OutsideImageLoader::cancel(Ticket ticket) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->waiting.erase(ticket);
  std::erase_if(m_shared->queue, [ticket](const Shared::Job& j) { return j.ticket == ticket; });
  if (m_shared->running == ticket) m_shared->cutShort = true;
}

int OutsideImageLoader::pending() const {
  std::lock_guard lock(m_shared->mutex);
  return static_cast<int>(m_shared->waiting.size());
}

void OutsideImageLoader::work() {
  Shared& s = *m_shared;
  for (;;) {
    Shared::Job job;
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&s] { return s.stop || !s.queue.empty(); });
      if (s.stop) return;
      job = std::move(s.queue.front());
      s.queue.pop_front();
      s.running = job.ticket;
      // Cleared under the same lock that sets `running`, so a cancel() of this ticket can only
      // come later and is not wiped out.
      s.cutShort = false;
    }
    job.options.cancel = &s.cutShort;
    Result r = decode(job.file, job.options);
    {
      std::lock_guard lock(s.mutex);
      s.running = 0;
      if (s.stop) return;
    }
    m_posts.post([shared = m_shared, ticket = job.ticket, r = std::move(r)]() mutable {
      shared->deliver(ticket, std::move(r));
    });
  }
}

}  // namespace engine::render
