// SPDX-License-Identifier: MIT
// The mail form: the argument vector for xdg-email, checked addresses and attachments.
#include "engine/platform/desktop_mail.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace engine::platform {

DesktopMailComposer::DesktopMailComposer(core::PostQueue& queue, core::Log& log, std::string tool)
    : m_log(log), m_tool(std::move(tool)), m_launcher(queue, log, "mail") {}

std::vector<std::string> DesktopMailComposer::arguments(const MailMessage& message) {
  std::vector<std::string> args{"--utf8"};
  if (!message.subject.empty()) args.insert(args.end(), {"--subject", message.subject});
  const std::string body = htmlToPlainText(message.htmlBody);
  if (!body.empty()) args.insert(args.end(), {"--body", body});
  for (const auto& file : message.attachments) {
    std::error_code ec;
    args.insert(args.end(), {"--attach", std::filesystem::absolute(file, ec).string()});
  }
  // Recipients last: they are positional, and isMailAddress() keeps them from looking like options.
  args.insert(args.end(), message.to.begin(), message.to.end());
  return args;
}

bool DesktopMailComposer::compose(const MailMessage& message, Done done) {
  if (message.to.empty()) {
    m_log.line("platform: mail without recipient");
    return false;
  }
  for (const auto& to : message.to) {
    if (!isMailAddress(to)) {
      m_log.line("platform: bad mail address \"" + to + "\"");
      return false;
    }
  }
  for (const auto& file : message.attachments) {
    if (!store::fileExists(file)) {
      m_log.line("platform: mail attachment missing: " + file.string());
      return false;
    }
  }
  if (!m_launcher.start(m_tool, arguments(message), std::move(done))) return false;
  m_log.line("platform: mail form opened for " + message.to.front());
  return true;
}

}  // namespace engine::platform
