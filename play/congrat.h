// SPDX-License-Identifier: MIT
// The celebration over a finished picture: a swinging title and a "good job" badge with
// its cheer. Its end (congratsend) is what lets the Magic button open the layer.
#pragma once

#include <memory>

#include "engine/audio/sound.h"
#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"

namespace app {
class App;
}

namespace play {

class Congrat {
 public:
  explicit Congrat(app::App& app);
  ~Congrat();
  Congrat(const Congrat&) = delete;
  Congrat& operator=(const Congrat&) = delete;

  /// Builds the hidden group (`Stage`) with `Tiles` and `Job` and loads the cheer (level 1
  /// has its own). The caller takes the group and puts it on its top layer.
  std::unique_ptr<engine::display::Group> init(int level);
  /// Runs the animation; every tween goes into the tween stash. A calm celebration keeps
  /// title and badge still: the badge fades in gently and nothing swings; it ends at the
  /// same moment.
  void play(bool calm = false);
  /// Removes the group and releases the sound.
  void exit();

  [[nodiscard]] engine::display::Handle<engine::display::Group> Stage() const { return m_stage; }
  [[nodiscard]] engine::display::Handle<engine::display::Image> Tiles() const { return m_tiles; }
  [[nodiscard]] engine::display::Handle<engine::display::Image> Job() const { return m_job; }
  [[nodiscard]] const engine::audio::SoundHandle& sound() const { return m_sound; }

 private:
  void ended();

  app::App& m_app;
  engine::display::Handle<engine::display::Group> m_stage;
  engine::display::Handle<engine::display::Image> m_tiles, m_job;
  engine::audio::SoundHandle m_sound;
  bool m_calm = false;
  engine::core::Lifetime m_lifetime;
};

}  // namespace play
