// SPDX-License-Identifier: MIT
// Two big round buttons beside the rotation ring that turn the selected piece by -15 and
// +15 degrees, for a child who cannot circle the ring yet. They follow the ring; where the
// screen ends beside it they sit below or above it instead.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/anim/transitions.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/display/group.h"
#include "engine/display/image.h"

namespace app {
class App;
}

namespace play {

/// Centres of the -15 and the +15 button for a ring centred on (x, y) of half-size
/// `ringHalf`, with the buttons' centres kept within [left, right] x [top, bottom], and,
/// where a place on screen allows, clear of the points `keepClear` (the spots the piece
/// may be tapped onto).
struct TurnPlaces {
  engine::core::Vec2 minus, plus;
};
TurnPlaces turnPlaces(double x, double y, double ringHalf, double left, double right, double top, double bottom,
                      std::span<const engine::core::Vec2> keepClear = {});

class TurnButtons {
 public:
  static constexpr double kSize = 96;  // points: a button a small hand hits without aiming
  static constexpr int kStep = 15;     // degrees, the ring's own step

  explicit TurnButtons(app::App& app);
  ~TurnButtons();
  TurnButtons(const TurnButtons&) = delete;
  TurnButtons& operator=(const TurnButtons&) = delete;

  /// The buttons' layer, for the scene to insert right above the ring (once).
  std::unique_ptr<engine::display::Group> takeLayer();
  /// The button of `step` (-15 or +15): "kwkturnminus" or "kwkturnplus".
  [[nodiscard]] engine::display::Handle<engine::display::Image> button(int step) const {
    return step < 0 ? m_minus : m_plus;
  }

  /// Shows the pair beside `ring`, inside the canvas between `left` and `right` (the
  /// thumbnail column beyond `right` stays free), off the points `keepClear` if it can.
  void showBeside(const engine::display::Node& ring, double left, double right,
                  std::span<const engine::core::Vec2> keepClear = {});
  void hide();
  [[nodiscard]] bool showing() const;

  /// A short squeeze of the pressed button.
  void press(int step);
  /// Both buttons bob once: "turn me first". Nothing moves in calm mode.
  void nudge(bool calm);

 private:
  void squeeze(const engine::display::Handle<engine::display::Image>& b, double scale, engine::core::Millis ms);

  app::App& m_app;
  std::unique_ptr<engine::display::Group> m_owned;
  engine::display::Handle<engine::display::Group> m_layer;
  engine::display::Handle<engine::display::Image> m_minus, m_plus;
  std::vector<engine::anim::TransitionId> m_tweens;
  engine::core::Lifetime m_lifetime;
};

}  // namespace play
