// SPDX-License-Identifier: MIT
// The three folders the app works in (resources, documents, temporary) and safe names in them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::core {
class Log;
}

namespace engine::store {

/// Where the folders come from. Empty fields take the defaults: resources = the folder of
/// the executable, documents = the per-user data folder for `org`/`app` (SDL_GetPrefPath),
/// temporary = a fresh per-run folder under the system temp dir, removed again at exit.
struct PathOptions {
  std::string org;  // may be empty
  std::string app;  // names the documents and temp folders; must not be empty
  std::filesystem::path resources;
  std::filesystem::path documents;
  std::filesystem::path temp;
};

/// True for a relative name that stays inside its folder: not empty, not absolute, no ".."
/// or "." component, no NUL. Subfolders ("frames/frame1.png") are allowed.
[[nodiscard]] bool isSafeRelativeName(std::string_view name);

class Paths {
 public:
  /// Creates missing documents/temp folders. ok() tells whether all three are usable;
  /// every problem is logged.
  Paths(const PathOptions& options, core::Log& log);
  ~Paths();  // removes the temp folder if this object created it
  Paths(const Paths&) = delete;
  Paths& operator=(const Paths&) = delete;

  [[nodiscard]] bool ok() const { return m_ok; }
  /// What is wrong when !ok(), naming the folder ("the resources folder ... does not exist").
  [[nodiscard]] const std::string& problem() const { return m_problem; }
  [[nodiscard]] const std::filesystem::path& resourcesDir() const { return m_resources; }
  [[nodiscard]] const std::filesystem::path& documentsDir() const { return m_documents; }
  [[nodiscard]] const std::filesystem::path& tempDir() const { return m_temp; }

  /// Full path of `name` inside the folder, or nullopt (logged) when the name would
  /// escape it (see isSafeRelativeName).
  [[nodiscard]] std::optional<std::filesystem::path> resourceFile(std::string_view name) const;
  [[nodiscard]] std::optional<std::filesystem::path> documentFile(std::string_view name) const;
  [[nodiscard]] std::optional<std::filesystem::path> tempFile(std::string_view name) const;

 private:
  [[nodiscard]] std::optional<std::filesystem::path> inside(const std::filesystem::path& dir,
                                                            std::string_view name, const char* what) const;
  bool prepare(std::filesystem::path& dir, const char* what);
  void fail(std::string problem);

  core::Log& m_log;
  std::filesystem::path m_resources;
  std::filesystem::path m_documents;
  std::filesystem::path m_temp;
  bool m_ownsTemp = false;
  bool m_ok = true;
  std::string m_problem;  // the first problem found
};

}  // namespace engine::store
