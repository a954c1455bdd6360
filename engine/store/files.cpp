// SPDX-License-Identifier: MIT
// File helpers on POSIX calls, so that every failure has an errno-based reason.
#include "engine/store/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "engine/store/atomic_file.h"

namespace engine::store {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

/// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  [[nodiscard]] int get() const { return m_fd; }

 private:
  int m_fd;
};

/// Opens for reading without waiting: a FIFO or a device in place of a file must never block
/// the app (their opens can wait for a writer forever). Callers accept regular files only.
int openForReading(const std::filesystem::path& path, bool followLinks = true) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
}

std::string openFailure(const std::filesystem::path& path) {
  if (errno == ENOENT || errno == ENOTDIR) return "missing";
  if (errno == ELOOP) return "symbolic link: " + path.string();
  return "cannot read " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

bool fileExists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::string* error, bool followLinks) {
  Fd fd(openForReading(path, followLinks));
  if (fd.get() < 0) {
    setError(error, openFailure(path));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    setError(error, "not a file: " + path.string());
    return std::nullopt;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    setError(error, "too large");
    return std::nullopt;
  }
  std::string data;
  // One spare byte, so that a file read in full ends with a short read and no regrowth.
  data.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  // Read to end of file even if it grew since fstat, but never past the limit.
  for (;;) {
    if (got == data.size()) {
      if (data.size() > maxBytes) {
        setError(error, "too large");
        return std::nullopt;
      }
      data.resize(std::min(maxBytes + 1, std::max<std::size_t>(data.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, "cannot read " + path.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) {
    setError(error, "too large");
    return std::nullopt;
  }
  data.resize(got);
  return data;
}

std::optional<std::string> readFileStart(const std::filesystem::path& path, std::size_t maxBytes, std::string* error,
                                         bool followLinks) {
  Fd fd(openForReading(path, followLinks));
  if (fd.get() < 0) {
    setError(error, openFailure(path));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    setError(error, "not a file: " + path.string());
    return std::nullopt;
  }
  std::string data(std::min<std::size_t>(maxBytes, static_cast<std::size_t>(st.st_size)), '\0');
  std::size_t got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, "cannot read " + path.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  return data;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
              CopyMode mode) {
  Fd in(openForReading(from));
  if (in.get() < 0) {
    setError(error, openFailure(from));
    return false;
  }
  struct stat st {};
  if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    setError(error, "not a file: " + from.string());
    return false;
  }
  auto out = AtomicFile::create(to, error);
  if (!out) return false;
  std::array<char, 64 * 1024> buf{};
  for (;;) {
    const ssize_t n = ::read(in.get(), buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, "cannot read " + from.string() + ": " + std::strerror(errno));
      return false;  // `out` removes its temporary file
    }
    if (n == 0) break;
    if (!out->write(std::string_view(buf.data(), static_cast<std::size_t>(n)))) {
      setError(error, out->error());
      return false;
    }
  }
  if (out->commit(mode == CopyMode::Replace)) return true;
  setError(error, out->error());
  return false;
}

bool removeFile(const std::filesystem::path& path, std::string* error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;
    setError(error, "cannot remove " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    setError(error, "not a file: " + path.string());
    return false;
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    setError(error, "cannot remove " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine::store
