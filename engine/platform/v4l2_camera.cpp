// SPDX-License-Identifier: MIT
#include "engine/platform/v4l2_camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/mman.h>
#include <sys/select.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine::platform {

namespace {

int xioctl(int fd, unsigned long request, void* arg) {
  int r;
  do r = v4l2_ioctl(fd, request, arg);
  while (r == -1 && errno == EINTR);
  return r;
}

bool isCaptureDevice(const std::string& path) {
  const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
  if (fd < 0) return false;
  v4l2_capability cap{};
  const bool ok = xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 && (cap.device_caps & V4L2_CAP_VIDEO_CAPTURE) &&
                  (cap.device_caps & V4L2_CAP_STREAMING);
  v4l2_close(fd);
  return ok;
}

}  // namespace

V4l2Camera::V4l2Camera(core::Log& log) : m_log(log) {
  for (int i = 0; i < 10; ++i) {
    const std::string path = "/dev/video" + std::to_string(i);
    if (isCaptureDevice(path)) {
      m_device = path;
      break;
    }
  }
}

V4l2Camera::~V4l2Camera() { stop(); }

bool V4l2Camera::openDevice() {
  m_fd = v4l2_open(m_device.c_str(), O_RDWR | O_NONBLOCK);
  if (m_fd < 0) return false;
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = 1280;
  fmt.fmt.pix.height = 720;
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;  // libv4l2 converts MJPEG and YUYV to this
  fmt.fmt.pix.field = V4L2_FIELD_ANY;
  if (xioctl(m_fd, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) return false;
  m_width = static_cast<int>(fmt.fmt.pix.width);
  m_height = static_cast<int>(fmt.fmt.pix.height);
  m_stride = static_cast<int>(fmt.fmt.pix.bytesperline ? fmt.fmt.pix.bytesperline : fmt.fmt.pix.width * 3);
  v4l2_requestbuffers req{};
  req.count = 4;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (xioctl(m_fd, VIDIOC_REQBUFS, &req) != 0 || req.count < 2) return false;
  for (unsigned i = 0; i < req.count; ++i) {
    v4l2_buffer b{};
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    b.index = i;
    if (xioctl(m_fd, VIDIOC_QUERYBUF, &b) != 0) return false;
    void* p = v4l2_mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, b.m.offset);
    if (p == MAP_FAILED) return false;
    m_buffers.push_back({p, b.length});
    if (xioctl(m_fd, VIDIOC_QBUF, &b) != 0) return false;
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  return xioctl(m_fd, VIDIOC_STREAMON, &type) == 0;
}

void V4l2Camera::closeDevice() {
  if (m_fd >= 0) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    xioctl(m_fd, VIDIOC_STREAMOFF, &type);
  }
  for (auto& b : m_buffers) v4l2_munmap(b.start, b.length);
  m_buffers.clear();
  if (m_fd >= 0) v4l2_close(m_fd);
  m_fd = -1;
}

bool V4l2Camera::start() {
  if (m_running || m_device.empty()) return m_running;
  if (!openDevice()) {
    m_log.line("platform: camera " + m_device + " does not start: " + std::strerror(errno));
    closeDevice();
    return false;
  }
  m_running = true;
  m_thread = std::thread([this] { run(); });
  return true;
}

void V4l2Camera::run() {
  while (m_running) {
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(m_fd, &fds);
    timeval tv{0, 100000};  // wake up now and then to see whether we were stopped
    if (select(m_fd + 1, &fds, nullptr, nullptr, &tv) <= 0) continue;
    v4l2_buffer b{};
    b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    b.memory = V4L2_MEMORY_MMAP;
    if (xioctl(m_fd, VIDIOC_DQBUF, &b) != 0) continue;
    const auto* src = static_cast<const std::uint8_t*>(m_buffers[b.index].start);
    core::ImageData frame;
    frame.width = m_width;
    frame.height = m_height;
    frame.rgba.resize(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
      const std::uint8_t* row = src + static_cast<ptrdiff_t>(y) * m_stride;
      std::uint8_t* out = &frame.rgba[static_cast<size_t>(y) * m_width * 4];
      for (int x = 0; x < m_width; ++x) {
        out[4 * x] = row[3 * x];
        out[4 * x + 1] = row[3 * x + 1];
        out[4 * x + 2] = row[3 * x + 2];
        out[4 * x + 3] = 255;
      }
    }
    xioctl(m_fd, VIDIOC_QBUF, &b);
    std::lock_guard lock(m_mutex);
    m_latest = std::move(frame);
    m_fresh = true;
  }
}

bool V4l2Camera::latestFrame(core::ImageData& out) {
  std::lock_guard lock(m_mutex);
  if (!m_fresh) return false;
  out = m_latest;
  m_fresh = false;
  return true;
}

void V4l2Camera::stop() {
  if (!m_running) return;
  m_running = false;
  if (m_thread.joinable()) m_thread.join();
  closeDevice();
}

}  // namespace engine::platform
