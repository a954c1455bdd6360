// SPDX-License-Identifier: MIT
// A file written beside its target and renamed over it only when complete.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store {

/// Writes go to a hidden temporary file in the target's folder; `commit` flushes it to disk
/// and renames it over the target in one step, so readers see the old file or the new one,
/// never a half. Destroying an uncommitted AtomicFile removes the temporary file.
/// One owner at a time (movable, not copyable); any thread, but not two at once.
class AtomicFile {
 public:
  /// Opens a temporary file beside `target`; nullopt (with the reason in `error`) when
  /// the folder is missing or not writable.
  static std::optional<AtomicFile> create(const std::filesystem::path& target, std::string* error);

  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&& other) noexcept;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  /// Appends bytes; false (and every later call fails) on a write error such as a full disk.
  bool write(std::string_view bytes);
  /// Flushes to the disk (fsync) and closes; the target is not touched yet.
  bool finish();
  /// finish() if needed, then renames over the target. False leaves the target as it was.
  /// With `replace` false an existing target is never overwritten (fails with "exists").
  bool commit(bool replace = true);
  /// Drops the temporary file; the target stays as it was.
  void discard();

  [[nodiscard]] const std::filesystem::path& target() const { return m_target; }
  [[nodiscard]] const std::filesystem::path& tempPath() const { return m_temp; }
  [[nodiscard]] std::size_t bytesWritten() const { return m_written; }
  /// Reason of the first failure, empty while all went well.
  [[nodiscard]] const std::string& error() const { return m_error; }

 private:
  AtomicFile(std::filesystem::path target, std::filesystem::path temp, int fd);
  bool fail(std::string reason);

  std::filesystem::path m_target;
  std::filesystem::path m_temp;  // empty once committed or discarded
  int m_fd = -1;
  std::size_t m_written = 0;
  std::string m_error;
};

/// True for a name AtomicFile gives its temporary files: "." + target name + "." + six
/// letters or digits.
[[nodiscard]] bool isAtomicTempName(const std::string& name);

/// Removes temporary files AtomicFile left in `dir` when the process was killed mid-save
/// (regular files of that naming, last written more than `minAgeSeconds` ago, so a save
/// under way in another process is left alone). Returns how many were removed.
int removeStaleTempFiles(const std::filesystem::path& dir, int minAgeSeconds = 10);

/// Writes `bytes` to `path` atomically (see AtomicFile). False leaves any old file intact.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error);

}  // namespace engine::store
