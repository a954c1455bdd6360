// SPDX-License-Identifier: MIT
// Opening a document the app wrote (a printable puzzle) in the desktop's own viewer.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/process_launcher.h"

namespace engine::core {
class Log;
class PostQueue;
}  // namespace engine::core

namespace engine::platform {

class DocumentViewer {
 public:
  virtual ~DocumentViewer() = default;
  /// Shows an existing file; false when it is missing or no viewer could be started.
  virtual bool open(const std::filesystem::path& file) = 0;
};

/// The desktop's viewer for the file's type: `xdg-open FILE`, started with an argument
/// vector (the path is one argument, whatever it holds), never through a shell.
class DesktopDocumentViewer final : public DocumentViewer {
 public:
  /// `tool` is looked up on PATH unless it contains a '/'.
  DesktopDocumentViewer(core::PostQueue& queue, core::Log& log, std::string tool = "xdg-open");
  bool open(const std::filesystem::path& file) override;

 private:
  core::Log& m_log;
  std::string m_tool;
  ProcessLauncher m_launcher;
};

}  // namespace engine::platform
