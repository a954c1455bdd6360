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
#include "engine/store/set_error.h"

namespace engine::store {
namespace {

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

/// Opens a regular file for reading without blocking; fd -1 with the reason otherwise.
/// `size` gets its length.
Fd openRegular(const std::filesystem::path& path, bool followLinks, std::string* error, std::size_t& size) {
  const int fd = openForReading(path, followLinks);
  if (fd < 0) {
    setError(error, openFailure(path));
    return Fd(-1);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    setError(error, "not a file: " + path.string());
    return Fd(-1);
  }
  size = static_cast<std::size_t>(st.st_size);
  return Fd(fd);
}

/// read() that retries when a signal interrupts it; -1 (errno set) on a real error.
ssize_t readSome(int fd, char* into, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd, into, n);
    if (got >= 0 || errno != EINTR) return got;
  }
}

/// Reads into data[got, size) until it is full or the file ends (`ended`); false with the
/// reason on a read error.
bool fill(int fd, std::string& data, std::size_t& got, bool& ended, const std::filesystem::path& path,
          std::string* error) {
  ended = false;
  while (got < data.size()) {
    const ssize_t n = readSome(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      setError(error, "cannot read " + path.string() + ": " + std::strerror(errno));
      return false;
    }
    if (n == 0) {
      ended = true;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool fileExists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::string* error, bool followLinks) {
  std::size_t size = 0;
  const Fd fd = openRegular(path, followLinks, error, size);
  if (fd.get() < 0) return std::nullopt;
  if (size > maxBytes) {
    setError(error, "too large");
    return std::nullopt;
  }
  std::string data;
  // One spare byte, so that a file read in full ends with a short read and no regrowth.
  data.resize(size + 1);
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
    bool ended = false;
    if (!fill(fd.get(), data, got, ended, path, error)) return std::nullopt;
    if (ended) break;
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
  std::size_t size = 0;
  const Fd fd = openRegular(path, followLinks, error, size);
  if (fd.get() < 0) return std::nullopt;
  std::string data(std::min(maxBytes, size), '\0');
  std::size_t got = 0;
  bool ended = false;
  if (!fill(fd.get(), data, got, ended, path, error)) return std::nullopt;
  data.resize(got);
  return data;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
              CopyMode mode) {
  std::size_t size = 0;
  const Fd in = openRegular(from, true, error, size);
  if (in.get() < 0) return false;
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
