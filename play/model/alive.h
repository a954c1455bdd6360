// SPDX-License-Identifier: MIT
// A level's optional "alive" entry: when the picture is complete, some of its pieces move
// for about two seconds (a tail wags, a head nods, a rabbit hops) and come back to rest
// exactly where they lie in the picture. Only the form is here; see alive_motion.h.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace play::model {

enum class AliveKind {
  Turn,  // swings about a vertex of one of its pieces (a tail, an ear, a head on its neck)
  Hop,   // jumps straight up and lands again
  Sway,  // rocks about its lowest point (a hen, a sitting cat)
};

struct AliveMove {
  std::vector<int> targets;  // 1..7: the pieces lying on these targets move as one
  AliveKind kind = AliveKind::Turn;
  int pivotTarget = 0;       // turn: the target whose outline holds the pivot...
  int pivotVertex = 0;       // ...and which of its vertices (1-based, as pieceOutline lists them)
  double angle = 0;          // turn, sway: the widest swing in degrees; its sign the first direction
  double height = 0;         // hop: points
  int swings = 1;            // turn, sway: full swings there and back; hop: hops
  double start = 0;          // ms after the animation begins
  double time = 1000;        // ms the move lasts
};

struct Alive {
  std::string sound;  // one of kAliveCalls: "assets/shared/audio/alive/<sound>.mp3"
  std::vector<AliveMove> moves;
};

/// The animal calls there are sounds for.
inline constexpr std::array<std::string_view, 13> kAliveCalls = {
    "woof", "meow", "cluck", "moo", "baa", "quack", "oink", "neigh", "boing", "crow", "honk", "heehaw", "hum"};

/// Reads an "alive" object; on a malformed one returns false with a sentence in `error`.
bool parseAlive(const nlohmann::json& j, Alive& out, std::string* error);

}  // namespace play::model
