// SPDX-License-Identifier: MIT
// The finished picture comes alive: for about two seconds the pieces named by the level's
// "alive" entry move (a tail wags, a hen pecks, a rabbit hops) with a little animal call,
// then every piece is set back exactly where it lies in the picture.
#pragma once

#include <array>
#include <functional>

#include "engine/audio/sound.h"
#include "engine/core/lifetime.h"
#include "engine/display/node.h"
#include "play/model/alive_motion.h"

namespace app {
class App;
}

namespace play {

class AliveShow {
 public:
  /// Loads the call named by `alive`. `layout` is the level's and outlives the show.
  AliveShow(app::App& app, const model::LevelLayout& layout, model::Alive alive);
  ~AliveShow();
  AliveShow(const AliveShow&) = delete;
  AliveShow& operator=(const AliveShow&) = delete;

  /// The piece (and its skin, when it has one) lying on each target, shape1 first.
  struct Placed {
    engine::display::NodeHandle piece, skin;
  };
  /// Starts the animation and the call; `done` runs once every piece is back at rest.
  void play(const std::array<Placed, 7>& placed, std::function<void()> done);
  /// Puts every piece back at rest at once, without `done` (the scene is leaving).
  void stop();

  [[nodiscard]] bool running() const { return m_frame != 0; }
  [[nodiscard]] double duration() const { return m_duration; }
  [[nodiscard]] const model::Alive& alive() const { return m_alive; }

 private:
  void step(double t);
  void end();

  app::App& m_app;
  const model::LevelLayout& m_layout;
  model::Alive m_alive;
  double m_duration = 0;
  engine::audio::SoundHandle m_call;
  std::array<Placed, 7> m_placed{};
  std::array<bool, 7> m_moves{};  // which targets any move names
  std::array<double, 7> m_restRotation{};  // each piece's own angle (a - 360 stays a - 360)
  std::function<void()> m_done;
  double m_began = 0;
  unsigned m_frame = 0;  // enterFrame listener while running
  engine::core::Lifetime m_lifetime;
};

}  // namespace play
