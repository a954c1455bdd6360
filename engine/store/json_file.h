// SPDX-License-Identifier: MIT
// JSON documents on disk: bounded loading with a reason on failure, atomic saving.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/json_depth.h"

namespace engine::store {

/// Largest JSON file read unless the caller says otherwise (records and configs are KBs).
inline constexpr std::size_t kMaxJsonBytes = 16 * 1024 * 1024;

/// Parses JSON text that came from outside. nullopt with the reason ("invalid JSON: ...",
/// "nested too deeply") for text that is not one valid document nested at most `maxDepth`.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string* error = nullptr,
                                        int maxDepth = core::kMaxJsonDepth);

/// Reads and parses a JSON file (see parseJson). nullopt with the reason in `error` when the file is
/// missing ("missing"), unreadable, over `maxBytes` ("too large") or not valid JSON
/// ("invalid JSON: ..."; an empty file counts as invalid) or nested more than core::kMaxJsonDepth
/// ("nested too deeply").
std::optional<nlohmann::json> loadJsonFile(const std::filesystem::path& path, std::string* error = nullptr,
                                           std::size_t maxBytes = kMaxJsonBytes);

/// Writes `value` as compact JSON through a temporary file, fsync and rename (see
/// AtomicFile). A failed save returns false with the reason and leaves the old file intact.
/// Strings that are not valid UTF-8 are written with U+FFFD instead of failing.
bool saveJsonFile(const std::filesystem::path& path, const nlohmann::json& value, std::string* error = nullptr);

}  // namespace engine::store
