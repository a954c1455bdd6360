// SPDX-License-Identifier: MIT
// Desktop mail form: the xdg-email tool, started with an argument vector (never a shell).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/mail_composer.h"
#include "engine/platform/process_launcher.h"

namespace engine::core {
class Log;
class PostQueue;
}  // namespace engine::core

namespace engine::platform {

/// compose() returns as soon as the tool is started: it may stay running for as long as the
/// user's mail program is open, so waiting for it would freeze the app. The launcher's watcher
/// collects its exit status and reports it through `queue` to the message's Done.
class DesktopMailComposer final : public MailComposer {
 public:
  /// `tool` is looked up on PATH unless it contains a '/'.
  DesktopMailComposer(core::PostQueue& queue, core::Log& log, std::string tool = "xdg-email");
  ~DesktopMailComposer() override = default;  // running mail programs are left alone
  DesktopMailComposer(const DesktopMailComposer&) = delete;
  DesktopMailComposer& operator=(const DesktopMailComposer&) = delete;

  bool compose(const MailMessage& message, Done done = {}) override;

  /// The tool's arguments for `message` (program name not included).
  [[nodiscard]] static std::vector<std::string> arguments(const MailMessage& message);

 private:
  core::Log& m_log;
  std::string m_tool;
  ProcessLauncher m_launcher;
};

}  // namespace engine::platform
