// SPDX-License-Identifier: MIT
// Small file operations with plain results: existence, bounded reads, atomic copies, removal.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::store {

/// True when `path` names an existing regular file (folders do not count).
[[nodiscard]] bool fileExists(const std::filesystem::path& path);

/// Reads a whole file. nullopt with the reason ("missing", "too large", "not a file: ...")
/// in `error` when it is absent, unreadable, not a regular file or longer than `maxBytes`.
/// Never blocks on a FIFO or device put in the file's place.
/// With `followLinks` false a symbolic link in the file's place is refused ("symbolic link").
std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::string* error, bool followLinks = true);

/// The first `maxBytes` bytes of a regular file (all of a shorter one), with the same
/// refusals as readFile but no "too large".
std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t maxBytes, std::string* error,
                                         bool followLinks = true);

enum class CopyMode {
  Replace,    // an existing destination is replaced atomically
  NoReplace,  // an existing destination makes the copy fail with "exists"
};

/// Copies a regular file (never blocking on anything else, see readFile) through a temporary file beside `to` (see AtomicFile): a failed
/// copy leaves any old destination byte-for-byte intact.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
              CopyMode mode = CopyMode::Replace);

/// Removes a file. True when no file is left at `path` afterwards (including when there was
/// none); folders are refused, so a wrong path can never delete a tree.
bool removeFile(const std::filesystem::path& path, std::string* error);

}  // namespace engine::store
