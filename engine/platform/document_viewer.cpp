// SPDX-License-Identifier: MIT
#include "engine/platform/document_viewer.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace engine::platform {

DesktopDocumentViewer::DesktopDocumentViewer(core::PostQueue& queue, core::Log& log, std::string tool)
    : m_log(log), m_tool(std::move(tool)), m_launcher(queue, log, "document viewer") {}

bool DesktopDocumentViewer::open(const std::filesystem::path& file) {
  if (!store::fileExists(file)) {
    m_log.line("platform: no document to open: " + file.string());
    return false;
  }
  // An absolute path never starts with '-', so the tool cannot take it for an option.
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) return false;
  if (!m_launcher.start(m_tool, {full.string()})) return false;
  m_log.line("platform: document opened: " + full.string());
  return true;
}

}  // namespace engine::platform
