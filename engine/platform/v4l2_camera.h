// SPDX-License-Identifier: MIT
// The camera of a desktop with a video device (a laptop webcam): V4L2 through libv4l2,
// which turns the device's MJPEG or YUYV frames into RGB for us. Frames are read on a
// thread of their own; the event thread takes the newest one when it draws.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/device_services.h"

namespace engine::core {
class Log;
}

namespace engine::platform {

class V4l2Camera final : public Camera {
 public:
  /// Looks for the first capture device among /dev/video0 .. /dev/video9.
  explicit V4l2Camera(core::Log& log);
  ~V4l2Camera() override;
  V4l2Camera(const V4l2Camera&) = delete;
  V4l2Camera& operator=(const V4l2Camera&) = delete;

  [[nodiscard]] bool isAvailable() const override { return !m_device.empty(); }
  bool start() override;
  bool latestFrame(core::ImageData& out) override;
  void stop() override;

 private:
  struct Buffer {
    void* start = nullptr;
    size_t length = 0;
  };
  void run();
  bool openDevice();
  void closeDevice();

  core::Log& m_log;
  std::string m_device;
  int m_fd = -1;
  int m_width = 0, m_height = 0, m_stride = 0;
  std::vector<Buffer> m_buffers;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
  std::mutex m_mutex;
  core::ImageData m_latest;
  bool m_fresh = false;
};

}  // namespace engine::platform
