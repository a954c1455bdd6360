// SPDX-License-Identifier: MIT
// Folder defaults from SDL and the system temp dir; name checks for every file request.
#include "engine/store/paths.h"

#include <SDL.h>
#include <stdlib.h>

#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine::store {
namespace {

struct SdlFree {
  void operator()(char* p) const { SDL_free(p); }
};

std::filesystem::path executableDir() {
  std::unique_ptr<char, SdlFree> base(SDL_GetBasePath());
  if (base) return std::filesystem::path(base.get());
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path prefDir(const std::string& org, const std::string& app) {
  std::unique_ptr<char, SdlFree> pref(SDL_GetPrefPath(org.c_str(), app.c_str()));
  return pref ? std::filesystem::path(pref.get()) : std::filesystem::path();
}

/// A new, private folder under the system temp dir (mkdtemp: unique even across runs).
std::filesystem::path makeRunTempDir(const std::string& app) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::string templ = (base / ((app.empty() ? std::string("app") : app) + "-XXXXXX")).string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return {};
  return std::filesystem::path(buf.data());
}

/// Absolute, without "." parts or a trailing separator, so that joined names read cleanly.
std::filesystem::path normalized(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec).lexically_normal();
  if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
  return p;
}

}  // namespace

bool isSafeRelativeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path p{std::string(name)};
  if (p.is_absolute() || p.has_root_path()) return false;
  for (const auto& part : p) {
    const std::string s = part.string();
    if (s == ".." || s == ".") return false;
  }
  return !p.filename().empty();  // "dir/" names a folder, not a file
}

Paths::Paths(const PathOptions& options, core::Log& log) : m_log(log) {
  m_resources = options.resources.empty() ? executableDir() : options.resources;
  m_documents = options.documents.empty() ? prefDir(options.org, options.app) : options.documents;
  if (options.temp.empty()) {
    m_temp = makeRunTempDir(options.app);
    m_ownsTemp = !m_temp.empty();
  } else {
    m_temp = options.temp;
  }

  std::error_code ec;
  if (!std::filesystem::is_directory(m_resources, ec)) {
    m_log.line("store: resources folder missing: " + m_resources.string());
    fail("the resources folder " + m_resources.string() + " does not exist");
  }
  m_resources = normalized(m_resources);
  if (!prepare(m_documents, "documents")) m_ok = false;
  if (!prepare(m_temp, "temporary")) m_ok = false;
}

void Paths::fail(std::string problem) {
  m_ok = false;
  if (m_problem.empty()) m_problem = std::move(problem);
}

Paths::~Paths() {
  if (!m_ownsTemp) return;  // a folder given by the user is theirs to keep
  std::error_code ec;
  std::filesystem::remove_all(m_temp, ec);
}

bool Paths::prepare(std::filesystem::path& dir, const char* what) {
  if (dir.empty()) {
    m_log.line(std::string("store: no ") + what + " folder");
    fail(std::string("there is no ") + what + " folder");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    m_log.line(std::string("store: cannot create ") + what + " folder " + dir.string());
    fail(std::string("the ") + what + " folder " + dir.string() + " cannot be created");
    return false;
  }
  dir = normalized(dir);
  return true;
}

std::optional<std::filesystem::path> Paths::inside(const std::filesystem::path& dir, std::string_view name,
                                                   const char* what) const {
  if (!isSafeRelativeName(name)) {
    m_log.line(std::string("store: refused ") + what + " name \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  return dir / std::filesystem::path(std::string(name));
}

std::optional<std::filesystem::path> Paths::resourceFile(std::string_view name) const {
  return inside(m_resources, name, "resource");
}

std::optional<std::filesystem::path> Paths::documentFile(std::string_view name) const {
  return inside(m_documents, name, "document");
}

std::optional<std::filesystem::path> Paths::tempFile(std::string_view name) const {
  return inside(m_temp, name, "temporary");
}

}  // namespace engine::store
