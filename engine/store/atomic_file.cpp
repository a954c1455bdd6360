// SPDX-License-Identifier: MIT
// Temporary-file-then-rename writing with fsync, used by every save of the app.
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/store/set_error.h"

namespace engine::store {
namespace {

std::string errnoText() { return std::strerror(errno); }

}  // namespace

std::optional<AtomicFile> AtomicFile::create(const std::filesystem::path& target, std::string* error) {
  if (target.filename().empty()) {
    setError(error, "bad file name \"" + target.string() + "\"");
    return std::nullopt;
  }
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // Hidden, and in the same folder so that the final rename never crosses file systems.
  std::string templ = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) {
    setError(error, "cannot write in " + dir.string() + ": " + errnoText());
    return std::nullopt;
  }
  return AtomicFile(target, std::filesystem::path(buf.data()), fd);
}

AtomicFile::AtomicFile(std::filesystem::path target, std::filesystem::path temp, int fd)
    : m_target(std::move(target)), m_temp(std::move(temp)), m_fd(fd) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_temp(std::exchange(other.m_temp, {})),
      m_fd(std::exchange(other.m_fd, -1)),
      m_written(other.m_written),
      m_error(std::move(other.m_error)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    discard();
    m_target = std::move(other.m_target);
    m_temp = std::exchange(other.m_temp, {});
    m_fd = std::exchange(other.m_fd, -1);
    m_written = other.m_written;
    m_error = std::move(other.m_error);
  }
  return *this;
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::fail(std::string reason) {
  if (m_error.empty()) m_error = std::move(reason);
  return false;
}

bool AtomicFile::write(std::string_view bytes) {
  if (!m_error.empty()) return false;
  if (m_fd < 0) return fail("file already closed");
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(m_fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write " + m_target.string() + ": " + errnoText());
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    m_written += static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::finish() {
  if (!m_error.empty()) return false;
  if (m_fd < 0) return !m_temp.empty() || fail("file already closed");
  // Keep the permissions of the file we replace; new files get the usual rw-r--r--.
  struct stat st {};
  const mode_t mode = ::stat(m_target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  const bool synced = ::fchmod(m_fd, mode) == 0 && ::fsync(m_fd) == 0;
  const std::string reason = synced ? std::string() : errnoText();
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  if (!synced) return fail("cannot write " + m_target.string() + ": " + reason);
  if (!closed) return fail("cannot write " + m_target.string() + ": " + errnoText());
  return true;
}

bool AtomicFile::commit(bool replace) {
  if (m_temp.empty()) return fail("file already closed");
  if (!finish()) {
    discard();
    return false;
  }
  if (replace) {
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
      fail("cannot replace " + m_target.string() + ": " + errnoText());
      discard();
      return false;
    }
  } else if (::link(m_temp.c_str(), m_target.c_str()) != 0) {
    // link() refuses to overwrite, which makes "create only if new" race-free.
    fail(errno == EEXIST ? std::string("exists") : "cannot create " + m_target.string() + ": " + errnoText());
    discard();
    return false;
  } else {
    ::unlink(m_temp.c_str());
  }
  m_temp.clear();
  return true;
}

void AtomicFile::discard() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temp.empty()) {
    ::unlink(m_temp.c_str());
    m_temp.clear();
  }
}

bool isAtomicTempName(const std::string& name) {
  // "." + at least one character + "." + the six characters mkostemp fills in.
  if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return false;
  for (std::size_t i = name.size() - 6; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

int removeStaleTempFiles(const std::filesystem::path& dir, int minAgeSeconds) {
  std::error_code ec;
  std::vector<std::filesystem::path> stale;
  const std::time_t now = std::time(nullptr);
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (!isAtomicTempName(name)) continue;
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // never a folder or a link
    if (now - st.st_mtime < minAgeSeconds) continue;
    stale.push_back(e.path());
  }
  int removed = 0;
  for (const auto& p : stale) removed += ::unlink(p.c_str()) == 0;
  return removed;
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  auto file = AtomicFile::create(path, error);
  if (!file) return false;
  if (file->write(bytes) && file->commit()) return true;
  setError(error, file->error());
  return false;
}

}  // namespace engine::store
