// SPDX-License-Identifier: MIT
#include "editors/photo_source.h"

#include "app/app.h"
#include "editors/editor_kit.h"

namespace editors {

// The loader is made on the first call and then reused, so a run that never opens the picker never
// creates it.
engine::platform::PhotoLoader& PhotoCache::loader() {
  if (!m_loader)
    m_loader = std::make_unique<engine::platform::PhotoLoader>(m_app.engine().posts(), m_app.log(),
                                                               m_app.temp("pickercache"));
  return *m_loader;
}

PhotoSource::~PhotoSource() { close(); }

bool PhotoSource::hasCamera() const { return m_app.camera().isAvailable(); }
bool PhotoSource::hasLibrary() const { return m_app.photoLibrary().isAvailable(); }

void PhotoSource::close() {
  // Off the screen now, freed after the current event: one of them may be the caller.
  if (m_picker) m_picker->dismiss();
  if (m_camera) m_camera->dismiss();
  // The posted lambda holds the last reference, so the view dies with it. A shared_ptr is used
  // because it keeps the lambda copyable. Moving from the member also leaves it null, so showing()
  // turns false at once and a second close() does nothing.
  if (m_picker) m_app.engine().posts().post([p = std::shared_ptr<engine::ui::PhotoPicker>(std::move(m_picker))] {});
  if (m_camera) m_app.engine().posts().post([c = std::shared_ptr<engine::ui::CameraView>(std::move(m_camera))] {});
}

// Closing first means done may open the camera or picker again, as showing() is already false. A
// null photo is passed on as it is.
void PhotoSource::deliver(Done done, std::unique_ptr<engine::display::Image> photo) {
  close();
  if (done) done(std::move(photo));
}

// While either view is showing, the call returns and done is dropped without being run.
void PhotoSource::camera(Done done) {
  if (showing()) return;
  engine::ui::CameraViewOptions o;
  o.shutterImage = kMagicArt + "other/shutter.png";
  o.cancelImage = kMagicArt + "other/closebtn.png";
  // The counter gives each shot of this source its own file: camera_1.jpg, then camera_2.jpg.
  o.photoFile = m_app.temp("camera_" + std::to_string(++m_shots) + ".jpg");
  m_camera = std::make_unique<engine::ui::CameraView>(
      engine::ui::uiContextOf(m_app.engine()), m_app.camera(), o,
      [this, done = std::move(done)](std::unique_ptr<engine::display::Image> photo) mutable {
        deliver(std::move(done), std::move(photo));
      });
}

void PhotoSource::library(Done done) {
  if (showing()) return;
  engine::ui::PhotoPickerOptions o;
  o.cancelImage = kMagicArt + "other/closebtn.png";
  m_picker = std::make_unique<engine::ui::PhotoPicker>(
      engine::ui::uiContextOf(m_app.engine()), m_cache.loader(), m_app.photoLibrary().photos(), o,
      [this, done = std::move(done)](std::unique_ptr<engine::display::Image> photo) mutable {
        deliver(std::move(done), std::move(photo));
      });
}

}  // namespace editors
