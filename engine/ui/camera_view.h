// SPDX-License-Identifier: MIT
// The camera of a desktop: the live picture over the whole screen, one big shutter button
// and a cancel button. The shutter keeps the picture on screen as the photo.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/platform/device_services.h"
#include "engine/ui/ui_context.h"

namespace engine::ui {

struct CameraViewOptions {
  std::string shutterImage, cancelImage;  // the app's button art
  double shutterSize = 150;
  double cancelWidth = 81, cancelHeight = 72;
  std::filesystem::path photoFile;  // where the taken photo is written (JPEG)
};

class CameraView {
 public:
  /// The photo as an image node, or null when cancelled or when the camera failed. It
  /// may destroy the view.
  using Done = std::function<void(std::unique_ptr<display::Image>)>;

  CameraView(UiContext ctx, platform::Camera& camera, CameraViewOptions options, Done done);
  ~CameraView();
  CameraView(const CameraView&) = delete;
  CameraView& operator=(const CameraView&) = delete;

  /// False when the camera did not start (the view then finishes on the next frame).
  [[nodiscard]] bool started() const { return m_started; }
  [[nodiscard]] bool hasPicture() const { return m_hasFrame; }
  void shutter();
  void cancel();
  /// Takes the widget off the screen (and the camera off) without an answer; harmless twice.
  void dismiss();

 private:
  void onFrame();
  void finish(std::unique_ptr<display::Image> photo);

  UiContext m_ctx;
  platform::Camera& m_camera;
  CameraViewOptions m_opt;
  Done m_done;
  display::Handle<display::Group> m_layer;
  display::Handle<display::Image> m_live;
  core::ImageData m_frame;
  unsigned m_ticker = 0;
  bool m_started = false, m_hasFrame = false;
  core::Lifetime m_life;
};

}  // namespace engine::ui
