// SPDX-License-Identifier: MIT
// Gentle hints for a stuck child, never a penalty (nothing is counted or stored): after a
// while without a touch a fitting piece wiggles (or its thumbnail), later its free spot
// glows, later still a ghost hand shows the drag and the turn once. Any touch starts over.
#pragma once

#include <optional>

#include "engine/anim/timers.h"
#include "engine/anim/transitions.h"
#include "engine/core/lifetime.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "play/hint_stages.h"

namespace app {
class App;
}

namespace play {

struct PuzzleVisit;

class HintCoach {
 public:
  /// Off for the whole visit under "hard". The visit owns the coach and outlives it.
  HintCoach(app::App& app, PuzzleVisit& visit);
  ~HintCoach();
  HintCoach(const HintCoach&) = delete;
  HintCoach& operator=(const HintCoach&) = delete;

  /// Puts the touch watcher on top of `view`: a clear full-screen rectangle whose listener
  /// (see touched) never consumes, so every touch still reaches what lies below.
  void watchTouches(engine::display::Group& view);
  [[nodiscard]] engine::display::Handle<engine::display::Rect> watcher() const { return m_watcher; }

  /// The idle clock starts (scene entry).
  void start();
  /// Any touch: whatever hint shows goes away at once and the stages start again.
  void touched();
  /// The picture is complete, or the visit ends: no hint from now on.
  void finish();

  [[nodiscard]] bool enabled() const { return m_enabled; }
  [[nodiscard]] HintStage stage() const { return m_stage; }
  /// What the current stage is about (empty before the first stage or when nothing fits).
  [[nodiscard]] const std::optional<HintPick>& pick() const { return m_pick; }
  [[nodiscard]] engine::display::Handle<engine::display::Image> glow() const { return m_glow; }
  [[nodiscard]] engine::display::Handle<engine::display::Image> ghostHand() const { return m_hand; }
  [[nodiscard]] engine::display::Handle<engine::display::Image> ghostPiece() const { return m_ghost; }

 private:
  void arm();
  void due();
  [[nodiscard]] bool canHelp() const;
  [[nodiscard]] std::optional<HintPick> choose() const;
  void show(HintStage stage);
  void wiggle(const HintPick& pick);
  void glowSpot(const HintPick& pick);
  void ghostDrag(const HintPick& pick);
  void clear();
  engine::anim::TransitionId tween(const engine::display::NodeHandle& node, engine::anim::Props props,
                                   engine::anim::TransitionSpec spec);

  app::App& m_app;
  PuzzleVisit& m_visit;
  HintSchedule m_schedule;
  bool m_enabled = true;
  bool m_finished = false;
  HintStage m_stage = HintStage::None;
  engine::core::Millis m_since = 0;  // when the idle time began
  std::optional<HintPick> m_pick;
  engine::anim::TimerId m_timer, m_glowTimer;
  std::vector<engine::anim::TransitionId> m_tweens;
  // What a wiggle turned, and the angle it must be back at exactly.
  engine::display::NodeHandle m_wiggled, m_wiggledSkin;
  double m_rest = 0;
  engine::display::Handle<engine::display::Rect> m_watcher;
  engine::display::Handle<engine::display::Image> m_glow, m_hand, m_ghost;
  engine::core::Lifetime m_lifetime;
};

}  // namespace play
