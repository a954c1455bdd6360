// SPDX-License-Identifier: MIT
// A target's on-screen box for the rule tables: w x h points around (cx, cy), as
// contentBounds gives it.
#pragma once

#include "engine/core/math.h"

namespace play_testing {

inline engine::core::Bounds box(double cx, double cy, double w = 100, double h = 50) {
  engine::core::Bounds b;
  b.add({cx - w / 2, cy - h / 2});
  b.add({cx + w / 2, cy + h / 2});
  return b;
}

}  // namespace play_testing
