// SPDX-License-Identifier: MIT
// Starts desktop tools (mail form, document viewer) with an argument vector, never a shell,
// and reaps them on a watcher thread so the event thread never waits for a program the
// user may keep open for an hour.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine::core {
class Log;
class PostQueue;
}  // namespace engine::core

namespace engine::platform {

class ProcessLauncher {
 public:
  using Done = std::function<void(bool ok)>;

  /// `what` names the tool in log lines ("mail", "document viewer").
  ProcessLauncher(core::PostQueue& queue, core::Log& log, std::string what);
  ~ProcessLauncher();  // stops watching; programs still running are left alone
  ProcessLauncher(const ProcessLauncher&) = delete;
  ProcessLauncher& operator=(const ProcessLauncher&) = delete;

  /// Starts `tool` (looked up on PATH unless it holds a '/') with `args`, its input from
  /// /dev/null. False (logged) when it cannot start; otherwise `done` is later posted to the
  /// event thread with whether the tool exited with status 0.
  bool start(const std::string& tool, const std::vector<std::string>& args, Done done = {});

 private:
  struct Child {
    pid_t pid;
    Done done;
  };
  void watch();

  core::PostQueue& m_queue;
  core::Log& m_log;
  std::string m_what;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<Child> m_children;
  bool m_stop = false;
  core::Lifetime m_lifetime;
  std::thread m_thread;  // last: started after everything it reads
};

}  // namespace engine::platform
