// SPDX-License-Identifier: MIT
// posix_spawnp of a tool and a watcher that reaps it without blocking the event thread.
#include "engine/platform/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/post_queue.h"

extern char** environ;

namespace engine::platform {

ProcessLauncher::ProcessLauncher(core::PostQueue& queue, core::Log& log, std::string what)
    : m_queue(queue), m_log(log), m_what(std::move(what)) {
  m_thread = std::thread([this] { watch(); });
}

ProcessLauncher::~ProcessLauncher() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_cv.notify_all();
  m_thread.join();
}

bool ProcessLauncher::start(const std::string& tool, const std::vector<std::string>& args, Done done) {
  std::vector<std::string> argvText;
  argvText.reserve(args.size() + 1);
  argvText.push_back(tool);
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);  // it must not wait for our stdin
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    m_log.line("platform: no " + m_what + ": cannot start " + tool + ": " + std::strerror(rc));
    return false;
  }
  {
    std::lock_guard lock(m_mutex);
    m_children.push_back(Child{pid, std::move(done)});
  }
  m_cv.notify_all();
  return true;
}

void ProcessLauncher::watch() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    // Poll while children run (waitpid with WNOHANG never blocks past a stop request).
    if (m_children.empty())
      m_cv.wait(lock, [this] { return m_stop || !m_children.empty(); });
    else
      m_cv.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; });
    if (m_stop) return;
    for (auto it = m_children.begin(); it != m_children.end();) {
      int status = 0;
      const pid_t r = ::waitpid(it->pid, &status, WNOHANG);
      if (r == 0 || (r < 0 && errno == EINTR)) {
        ++it;
        continue;
      }
      const bool ok = r == it->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!ok) {
        const int code = r == it->pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_log.line("platform: " + m_what + " tool failed (exit " + std::to_string(code) + ")");
      }
      if (it->done) {
        m_queue.post([done = std::move(it->done), guard = m_lifetime.guard(), ok] {
          if (!guard.expired()) done(ok);
        });
      }
      it = m_children.erase(it);
    }
  }
}

}  // namespace engine::platform
