// SPDX-License-Identifier: MIT
// The store's functions report a failure through an optional message out-parameter.
#pragma once

#include <string>
#include <utility>

namespace engine::store {

/// Writes `text` into `*error` when the caller asked for a message.
inline void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace engine::store
