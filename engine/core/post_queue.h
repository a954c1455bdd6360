// SPDX-License-Identifier: MIT
// Work handed to the event thread from any other thread (network, decoding, audio callbacks).
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine::core {

class PostQueue {
 public:
  using Task = std::function<void()>;

  /// Queues `task` to run on the event thread at the start of the next frame. Thread-safe.
  void post(Task task) {
    std::function<void()> wake;
    {
      std::lock_guard lock(m_mutex);
      m_tasks.push_back(std::move(task));
      wake = m_wake;
    }
    if (wake) wake();
  }

  /// Called (on the posting thread) after every post: wakes an event loop that sleeps.
  void setWaker(std::function<void()> wake) {
    std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
  }

  /// Runs every queued task on the calling (event) thread, in posting order. Tasks posted
  /// while draining run at the next drain, so a task that re-posts itself cannot spin.
  /// Returns the number of tasks run.
  int drain() {
    std::vector<Task> batch;
    {
      std::lock_guard lock(m_mutex);
      batch.swap(m_tasks);
    }
    for (auto& t : batch) t();
    return static_cast<int>(batch.size());
  }

  [[nodiscard]] bool empty() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<Task> m_tasks;
  std::function<void()> m_wake;
};

}  // namespace engine::core
