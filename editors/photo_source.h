// SPDX-License-Identifier: MIT
// Where the texture and background editors get a photo: the camera or the photo picker.
// Each gives one image node, or nothing when the child cancelled.
#pragma once

#include <functional>
#include <memory>

#include "engine/display/image.h"
#include "engine/platform/photo_loader.h"
#include "engine/ui/camera_view.h"
#include "engine/ui/photo_picker.h"

namespace app {
class App;
}

namespace editors {

/// The thumbnail worker and its cache, shared by every editor visit of a run.
class PhotoCache {
 public:
  explicit PhotoCache(app::App& app) : m_app(app) {}
  engine::platform::PhotoLoader& loader();

 private:
  app::App& m_app;
  std::unique_ptr<engine::platform::PhotoLoader> m_loader;
};

class PhotoSource {
 public:
  using Done = std::function<void(std::unique_ptr<engine::display::Image>)>;
  PhotoSource(app::App& app, PhotoCache& cache) : m_app(app), m_cache(cache) {}
  ~PhotoSource();
  PhotoSource(const PhotoSource&) = delete;
  PhotoSource& operator=(const PhotoSource&) = delete;

  [[nodiscard]] bool hasCamera() const;
  [[nodiscard]] bool hasLibrary() const;
  /// Shows the camera / the picker; `done` runs once (not after close()).
  void camera(Done done);
  void library(Done done);
  /// Takes a showing camera or picker away without an answer.
  void close();
  [[nodiscard]] bool showing() const { return m_picker || m_camera; }
  [[nodiscard]] engine::ui::PhotoPicker* picker() const { return m_picker.get(); }
  [[nodiscard]] engine::ui::CameraView* cameraView() const { return m_camera.get(); }

 private:
  void deliver(Done done, std::unique_ptr<engine::display::Image> photo);

  app::App& m_app;
  PhotoCache& m_cache;
  std::unique_ptr<engine::ui::PhotoPicker> m_picker;
  std::unique_ptr<engine::ui::CameraView> m_camera;
  int m_shots = 0;
};

}  // namespace editors
