// SPDX-License-Identifier: MIT
// Tap to place, for a child who cannot drag yet: tap a piece (or call it out of its
// thumbnail) to select it, then tap its place on the silhouette. Where it fits by the drop's
// own rule (same shape, the tap strictly inside the target's box, an accepted angle, a free
// target) it flies there and snaps; two big buttons beside the ring turn it in 15-degree
// steps. A tap on a wrong spot costs nothing: a soft sound, and the piece stays selected.
// Dragging and the ring keep working as always.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/anim/transitions.h"
#include "engine/core/lifetime.h"
#include "engine/display/events.h"
#include "engine/display/group.h"
#include "play/snap_rules.h"
#include "play/turn_buttons.h"

namespace app {
class App;
}
namespace magic {
class ListenerSet;
}

namespace play {

struct PieceInfo;
struct PuzzleVisit;
struct TargetInfo;

/// What a tap at a spot means for the selected piece.
enum class TapVerdict {
  Fits,   // it goes to `target`
  Turn,   // right place, wrong angle: `target` takes it once turned
  Wrong,  // nothing of its shape is free there
};
struct TapOutcome {
  TapVerdict verdict = TapVerdict::Wrong;
  int target = -1;  // 0 = shape1
  friend bool operator==(const TapOutcome&, const TapOutcome&) = default;
};
/// `atTap` is the selected piece with its centre moved to the tap point.
TapOutcome tapOutcome(const SnapPiece& atTap, std::span<const SnapTarget> targets, SnapRule rule);

/// What the scene does for the tap play: the same steps a drag uses.
struct TapActions {
  std::function<void(PieceInfo&)> select;              // make it the ring's piece, ring around it
  std::function<void(PieceInfo&, TargetInfo&)> place;  // the snap of a dropped piece
  std::function<void(int)> sound;                      // plays an audio list entry
};

class TapPlace {
 public:
  static constexpr int kWrongSpotSound = 2;  // the low short tap: soft, never a buzzer
  static constexpr int kTickSound = 10;

  /// The visit owns this and outlives it.
  TapPlace(app::App& app, PuzzleVisit& visit, TapActions actions);
  ~TapPlace();
  TapPlace(const TapPlace&) = delete;
  TapPlace& operator=(const TapPlace&) = delete;

  /// The turn buttons' layer, for the scene to insert right above the ring.
  std::unique_ptr<engine::display::Group> takeLayer() { return m_buttons.takeLayer(); }
  /// The touch and tap handling of the turn buttons and of the spots, and the per-frame
  /// follow of the ring; detached with the scene's other handlers.
  void attach(magic::ListenerSet& listeners);

  /// Piece `p` was called out of its thumbnail: it is the selected piece now.
  void select(PieceInfo& p);
  /// A finger came down on piece `p`. False while it flies: the finger leaves it alone.
  bool pressed(const PieceInfo& p);
  /// A tap on a piece; true when the tap play took it (the scene then does nothing more).
  bool tap(const engine::display::TapEvent& e);
  /// Turns the selected piece by `step` degrees, as one step of the ring.
  void turn(int step);

  /// The selected piece: the ring's piece while the ring shows around it, loose and out.
  [[nodiscard]] PieceInfo* selected() const;
  [[nodiscard]] bool flying() const { return static_cast<bool>(m_flying); }
  [[nodiscard]] const TurnButtons& buttons() const { return m_buttons; }

  /// Once a frame: the ring stays with the selected piece and the buttons beside it.
  void update();

 private:
  [[nodiscard]] PieceInfo* pieceOf(const engine::display::Node* node) const;
  /// A tap at (x, y) for the selected piece; `onPiece`: the tap landed on the piece itself,
  /// which is no wrong spot. True when the piece flies.
  bool spot(PieceInfo& p, double x, double y, bool onPiece);
  void fly(PieceInfo& p, int target);
  bool buttonTouch(int step, const engine::display::TouchEvent& e);

  app::App& m_app;
  PuzzleVisit& m_visit;
  TapActions m_actions;
  TurnButtons m_buttons;
  unsigned m_frame = 0;
  engine::display::NodeHandle m_flying;
  bool m_pressedSelected = false;  // the last finger came down on the piece already selected
  std::map<int, int> m_buttonPress;  // touch id -> step of the button it began on
  std::vector<engine::anim::TransitionId> m_flight;
  engine::core::Lifetime m_lifetime;
};

}  // namespace play
