// SPDX-License-Identifier: MIT
// The global state: run-time values one screen sets and another reads, handles of the
// shared modules, the pack music, and the three stashes of timers, transitions and tweens
// that a screen cancels together when it hides. Nothing here is saved.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/timers.h"
#include "engine/anim/transitions.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/display/handle.h"

namespace magic {
class MagicLayer;
}

namespace app {

struct Profile;
class AdModule;
class Database;
class Analytics;
class AppEvent;
class ScreenTransition;
class AudioList;

/// Named handles; storing under a used name replaces the entry (the old one keeps running).
template <class Id>
class Stash {
 public:
  void set(const std::string& name, Id id) { m_items[name] = id; }
  [[nodiscard]] std::optional<Id> get(const std::string& name) const {
    auto it = m_items.find(name);
    return it == m_items.end() ? std::nullopt : std::optional<Id>(it->second);
  }
  void erase(const std::string& name) { m_items.erase(name); }
  [[nodiscard]] const std::map<std::string, Id>& items() const { return m_items; }
  [[nodiscard]] size_t size() const { return m_items.size(); }
  void clear() { m_items.clear(); }

 private:
  std::map<std::string, Id> m_items;
};

/// The object the rotation ring turns, and its skin image (if any) that follows it.
struct ActiveObject {
  engine::display::NodeHandle object;
  engine::display::NodeHandle img;
  /// Which thing the ring turns in texture mode: the object's mask (texture editor).
  [[nodiscard]] bool alive() const { return object.alive(); }
};

class GlobalState {
 public:
  GlobalState(engine::anim::Timers& timers, engine::anim::Transitions& transitions, engine::core::Log& log)
      : m_timers(timers), m_transitions(transitions), m_log(log) {}

  // Handles and constants --------------------------------------------------------------
  Profile* orvel = nullptr;
  std::string appname;
  app::ScreenTransition* ScreenTransition = nullptr;
  const std::string imgDir = "assets/shared/images/";
  const std::string audioDir = "assets/shared/audio/";
  double scaleX = 1;
  engine::core::Vec2 admobposition;  // left edge of the visible screen, y 768
  engine::audio::SoundHandle musicbgmarimbaa_1, musicbgmarimbaa_2, musicbgmarimbaa_3;
  Stash<engine::anim::TimerId> timerStash;
  Stash<engine::anim::TransitionId> transitionStash;
  Stash<engine::anim::TransitionId> gtStash;

  // Run-time fields --------------------------------------------------------------------
  int pack = 1;
  std::optional<int> partID;
  int bannerShow = 0;
  std::vector<int> puzzlestat = std::vector<int>(12, 0);  // index = level number - 1
  ActiveObject ActiveImage;
  bool isDrag = false;
  bool isTexture = false;
  bool congratsend = false;
  ::magic::MagicLayer* magic = nullptr;
  engine::display::NodeHandle orb;
  AudioList* audiolist = nullptr;
  std::optional<int> BgId, AcessId, ParId, TextureId;
  std::optional<nlohmann::json> orveldata;
  int levelslidev = 1;
  int paintk = 1;  // number of the next flattened Magic painting ("paint" + k + ".png")
  AdModule* ad = nullptr;
  Database* database = nullptr;
  Analytics* analytics = nullptr;
  AppEvent* appevent = nullptr;
  engine::display::NodeHandle DeletePanel;

  // Stashes ----------------------------------------------------------------------------
  void cancelAllTimers();
  void cancelAllTransitions();
  void cancelAllTweens();

  /// Entry of `puzzlestat` for level `level` (1-based), growing the list when needed.
  int& puzzleStat(int level);
  /// Pack music handle for pack 1..3.
  [[nodiscard]] const engine::audio::SoundHandle& packMusic(int pack) const;

 private:
  engine::anim::Timers& m_timers;
  engine::anim::Transitions& m_transitions;
  engine::core::Log& m_log;
};

}  // namespace app
