// SPDX-License-Identifier: MIT
// The readers of level and motion files stop at the first fault, saying why.
#pragma once

#include <string>

namespace play::model {

/// Writes `why` into `*error` when the caller asked for a message; always false.
inline bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace play::model
