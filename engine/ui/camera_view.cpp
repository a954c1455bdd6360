// SPDX-License-Identifier: MIT
#include "engine/ui/camera_view.h"

#include "engine/display/shapes.h"
#include "engine/render/pixel_image.h"
#include "engine/store/image_file.h"
#include "engine/ui/image_button.h"

namespace engine::ui {

using namespace display;

CameraView::CameraView(UiContext ctx, platform::Camera& camera, CameraViewOptions options, Done done)
    : m_ctx(ctx), m_camera(camera), m_opt(std::move(options)), m_done(std::move(done)) {
  auto& f = m_ctx.factory;
  const auto& vis = m_ctx.stage.visible();
  auto& layer = f.newGroup(m_ctx.stage.root());
  layer.setName("cameraView");
  m_layer = layer.handle<Group>();
  auto& back = f.newRect(layer, vis.center().x, 384, vis.width() + 4, 772, {0, 0, 0, 1});
  back.addTouchListener([](const TouchEvent&) { return true; });
  back.addTapListener([](const TapEvent&) { return true; });
  auto& live = layer.add<Image>(render::imageFromPixels({}), vis.width(), 768);
  live.setPosition(vis.center().x, 384);
  live.setFit(render::Fit::Cover);
  live.setName("cameraLive");
  m_live = live.handle<Image>();
  ImageButtonOptions s;
  s.id = "cameraShutter";
  s.defaultFile = m_opt.shutterImage;
  s.width = s.height = m_opt.shutterSize;
  s.x = vis.xMax - 20 - m_opt.shutterSize / 2;
  s.y = 384;
  s.onRelease = [this](const ButtonEvent&) { shutter(); };
  newImageButton(layer, m_ctx, s).setName("cameraShutter");
  newCornerCancelButton(layer, m_ctx, "cameraCancel", m_opt.cancelImage, m_opt.cancelWidth, m_opt.cancelHeight,
                        [this](const ButtonEvent&) { cancel(); });
  m_started = m_camera.start();
  m_ticker = m_ctx.addEnterFrame([this, alive = m_life.guard()](core::Millis) {
    if (!alive.expired()) onFrame();
  });
}

CameraView::~CameraView() {
  // The frame listener stays quiet on its own (guarded); the engine may be tearing down.
  m_camera.stop();
  if (Node* l = m_layer.get()) l->removeSelf();
}

void CameraView::onFrame() {
  if (!m_started) {
    finish(nullptr);
    return;
  }
  if (!m_camera.latestFrame(m_frame)) return;
  m_hasFrame = true;
  if (Image* live = m_live.get()) live->setImage(render::imageFromPixels(m_frame, 1, "camera"));
}

void CameraView::shutter() {
  if (!m_hasFrame) return;  // nothing to keep yet
  std::string err;
  if (!store::saveImage(m_opt.photoFile, m_frame, store::ImageFormat::Jpeg, 92, &err)) {
    finish(nullptr);
    return;
  }
  m_ctx.factory.images().invalidate(m_opt.photoFile.string());
  finish(m_ctx.factory.makeImage(m_opt.photoFile.string()));
}

void CameraView::cancel() { finish(nullptr); }

void CameraView::dismiss() {
  m_done = nullptr;
  finish(nullptr);
}

void CameraView::finish(std::unique_ptr<Image> photo) {
  if (m_ticker) m_ctx.removeEnterFrame(m_ticker);
  m_ticker = 0;
  m_camera.stop();
  if (Node* l = m_layer.get()) l->removeSelf();
  if (Done done = std::move(m_done)) done(std::move(photo));  // may destroy this view
}

}  // namespace engine::ui
