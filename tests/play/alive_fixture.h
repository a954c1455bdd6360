// SPDX-License-Identifier: MIT
// A sitting cat whose picture comes alive (tail wags, an ear twitches, the head tilts), for
// the tests of the "alive" entry; and a helper that lets any layout hop.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tests/play/model/layout_fixture.h"

namespace play_testing {

inline const char* kCatAlive = R"({
  "sound": "meow",
  "moves": [
    {"targets": [7], "kind": "turn", "pivot": [7, 3], "angle": 14, "swings": 3, "start": 0, "time": 1800},
    {"targets": [1], "kind": "turn", "pivot": [1, 3], "angle": -10, "swings": 2, "start": 300, "time": 900},
    {"targets": [1, 2, 3], "kind": "sway", "angle": 5, "swings": 1, "start": 900, "time": 1000}
  ]
})";

/// The fixture cat with `alive` (JSON text) as its entry.
inline std::string catWithAlive(const std::string& alive) {
  auto j = nlohmann::json::parse(play::model::testing_fixture::kSittingCat);
  j["alive"] = nlohmann::json::parse(alive);
  return j.dump();
}

}  // namespace play_testing
