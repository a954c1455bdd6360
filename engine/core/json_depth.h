// SPDX-License-Identifier: MIT
// A nesting bound for JSON text from outside, checked before any document is built.
#pragma once

#include <string_view>

namespace engine::core {

/// Deepest nesting of arrays and objects accepted from outside. Our own files nest four
/// levels; copying, comparing and writing a document recurses once per level, so a much
/// deeper one could overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

/// False when brackets outside strings nest deeper than `limit` (stops at the first level
/// too many). Text that is not JSON at all is left to the parser to refuse.
inline bool jsonNestingWithin(std::string_view text, int limit = kMaxJsonDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace engine::core
