// SPDX-License-Identifier: MIT
// What one visit of the puzzle scene holds: built in create, dropped in the hide clean-up,
// so every visit starts from nothing.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "app/audio_list.h"
#include "engine/anim/timers.h"
#include "engine/audio/sound.h"
#include "engine/core/lifetime.h"
#include "engine/display/text.h"
#include "magic/listener_set.h"
#include "magic/magic_layer.h"
#include "play/alive_show.h"
#include "play/calm_mode.h"
#include "play/congrat.h"
#include "play/game_layout.h"
#include "play/hint_coach.h"
#include "play/key_play.h"
#include "play/level_catalogue.h"
#include "play/level_module.h"
#include "play/piece_names.h"
#include "play/scene_ui.h"
#include "play/tap_place.h"
#include "play/warm_ring.h"
#include "social/social.h"

namespace play {

/// A playable piece: its node and the product fields kept beside it. The piece's `id`
/// (what the ring turns) is the node itself.
struct PieceInfo {
  engine::display::Handle<engine::display::Image> node;
  int Type = 0;
  std::string Shape;
  std::string myName;
  bool isPlaced = false;
  engine::display::NodeHandle img;  // skin laid over the piece by the Magic mode
};

/// One finger dragging one object. Offsets and y in the object's parent coordinates.
struct DragState {
  engine::display::NodeHandle object;
  double dx = 0, dy = 0;
  double startY = 0;
};

struct PuzzleVisit {
  // Expires when the visit ends: every timer, tween and sound callback of the visit holds it.
  engine::core::Lifetime lifetime;
  int level = 1;  // global level number (currentGame) when the visit began
  int pack = 1, local = 1;
  SnapRule rule = SnapRule::Easy;

  std::unique_ptr<LevelModule> levelModule;
  BaseLayout base;
  BackgroundLayout background;
  PiecesLayout pieces;
  UiLayout ui;
  engine::display::Handle<engine::display::Group> baseGroup, bgGroup, magnet, piecesGroup, uiGroup;
  std::unique_ptr<Congrat> congrat;
  std::unique_ptr<magic::MagicLayer> magic;
  std::unique_ptr<social::Social> social;
  std::unique_ptr<HintCoach> hints;
  std::unique_ptr<WarmRing> warm;
  std::unique_ptr<AliveShow> alive;  // only when the level's picture comes alive
  bool calm = false;                     // calm mode for this visit (see calm_mode.h)
  std::unique_ptr<SoftSounds> softSounds;  // calm mode's softer effect channels
  std::unique_ptr<PieceNames> names;      // a called-out piece says its name
  std::unique_ptr<TapPlace> tap;          // only when the parents switched tap to place on
  unsigned warmFrame = 0;  // enterFrame listener that recolours the ring
  std::unique_ptr<app::AudioList> audiolist;
  engine::audio::SoundHandle clockStart;
  engine::audio::SoundHandle keyStep;  // the focus ring's step (key play)
  engine::display::Handle<engine::display::Image> ring, hand;
  engine::display::Handle<engine::display::Text> timerText;

  std::array<PieceInfo, 7> piece;              // piece k at index k - 1
  std::array<int, 8> placed{};                 // piece number on each target position 1..7
  int placedCount = 0;
  int levelSeconds = 0;
  engine::anim::TimerId clock, bannerStep, rateStep;
  bool shapeSounds = false;
  bool levelChange = false;
  bool leaving = false;  // the home button was pressed: the scene is on its way out
  engine::core::Millis lastTapRelease = 0;
  bool GameEnd = false;

  /// True when a piece lies on target i (0 = shape1): under "easy" only its own piece can,
  /// and targets are not marked held under that rule.
  [[nodiscard]] bool spotTaken(size_t i) const {
    return rule == SnapRule::Easy ? i < piece.size() && piece[i].isPlaced
                                  : i < levelModule->targets().size() && levelModule->targets()[i].isHold;
  }

  std::map<int, DragState> drags;          // by touch id
  std::map<int, std::string> pressed;      // touch id -> the button it began on
  magic::ListenerSet listeners;
  std::unique_ptr<KeyPlay> keys;  // keys and controllers; last, so it goes first
};

}  // namespace play
