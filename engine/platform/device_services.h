// SPDX-License-Identifier: MIT
// Small device services: sharing sheet, camera, status bar (desktop: none / absent / no-op).
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/image_data.h"

namespace engine::platform {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  /// Whether the system can share to `service` ("facebook", ...).
  [[nodiscard]] virtual bool canShare(const std::string& service) const = 0;
  /// Opens the sheet with `file` attached; false when the service is not available.
  virtual bool share(const std::string& service, const std::filesystem::path& file) = 0;
};

/// The desktop has no sharing sheet: every service is unavailable.
class DesktopShareSheet final : public ShareSheet {
 public:
  [[nodiscard]] bool canShare(const std::string&) const override { return false; }
  bool share(const std::string&, const std::filesystem::path&) override { return false; }
};

class Camera {
 public:
  virtual ~Camera() = default;
  [[nodiscard]] virtual bool isAvailable() const = 0;
  /// Starts the live picture; false when there is no camera or it cannot be opened.
  virtual bool start() { return false; }
  /// The newest picture (RGBA) since the last call; false when no new one came.
  virtual bool latestFrame(core::ImageData& out) {
    (void)out;
    return false;
  }
  /// Ends the live picture; harmless when not started.
  virtual void stop() {}
};

/// No camera (a desktop without a video device; see v4l2_camera.h for one with).
class DesktopCamera final : public Camera {
 public:
  [[nodiscard]] bool isAvailable() const override { return false; }
};

class StatusBar {
 public:
  virtual ~StatusBar() = default;
  virtual void hide() = 0;
  [[nodiscard]] virtual bool isHidden() const = 0;
};

/// A window has no device status bar; hide() is only remembered.
class DesktopStatusBar final : public StatusBar {
 public:
  void hide() override { m_hidden = true; }
  [[nodiscard]] bool isHidden() const override { return m_hidden; }

 private:
  bool m_hidden = false;
};

}  // namespace engine::platform
