#include "engine/platform/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine {
namespace {

IoError::Kind kindOf(int code) {
  switch (code) {
    case ENOENT: return IoError::Kind::missing;
    case EACCES:
    case EPERM: return IoError::Kind::denied;
    default: return IoError::Kind::other;
  }
}

// Takes errno first, before any argument could allocate and disturb it.
Failure<IoError> failure(int code, std::string_view what, const std::string& path) {
  return Failure{IoError{kindOf(code), std::string(what) + " " + path + ": " + std::strerror(code)}};
}

Failure<IoError> failure(int code, std::string_view what, const std::string& from, std::string_view joint,
                         const std::string& to) {
  return Failure{IoError{kindOf(code),
                         std::string(what) + " " + from + std::string(joint) + to + ": " + std::strerror(code)}};
}

// File systems without hard links (FAT on removable storage, some phone storage) say so with
// one of these.
bool linksUnsupported(int code) {
  return code == EPERM || code == EOPNOTSUPP || code == ENOTSUP || code == EMLINK || code == ENOSYS ||
         code == EXDEV;
}

// Owns an open file descriptor; close errors matter only when writing, so close() is explicit.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Linux releases the descriptor even when close fails, so it is never retried.
  int close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

Result<void, IoError> writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return failure(errno, "cannot write", path);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

// Reads up to maxBytes from an open file into `bytes`.
Result<void, IoError> readUpTo(int fd, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                               const std::string& path) {
  std::uint8_t chunk[16 * 1024];
  while (bytes.size() < maxBytes) {
    const std::size_t wanted = std::min(sizeof chunk, maxBytes - bytes.size());
    const ssize_t got = ::read(fd, chunk, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure(errno, "cannot read", path);
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return {};
}

}  // namespace

bool PosixFiles::isRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

Result<std::vector<std::uint8_t>, IoError> PosixFiles::readPrefix(const std::string& path, std::size_t maxBytes) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return failure(errno, "cannot open", path);
  std::vector<std::uint8_t> bytes;
  if (auto read = readUpTo(file.get(), maxBytes, bytes, path); !read) return Failure{read.error()};
  return bytes;
}

Result<void, IoError> PosixFiles::writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (!file.valid()) return failure(errno, "cannot create", path);
  if (auto written = writeAll(file.get(), bytes, path); !written) return written;
  if (::fsync(file.get()) != 0) return failure(errno, "cannot flush", path);
  if (file.close() != 0) return failure(errno, "cannot close", path);
  return {};
}

// The files the game copies are a few hundred bytes, so the copy is read whole first.
Result<void, IoError> PosixFiles::copyDurably(const std::string& from, const std::string& to) {
  Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!source.valid()) return failure(errno, "cannot open", from);
  struct stat status {};
  if (::fstat(source.get(), &status) != 0) return failure(errno, "cannot examine", from);
  std::vector<std::uint8_t> bytes;
  const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
  if (auto read = readUpTo(source.get(), size, bytes, from); !read) return read;
  return writeDurably(to, bytes);
}

// Some file systems cannot flush a directory and say so with EINVAL; there is nothing more
// to do on them, so that is not a failure.
Result<void, IoError> PosixFiles::syncDirectory(const std::string& path) {
  Descriptor directory(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.valid()) return failure(errno, "cannot open the directory", path);
  if (::fsync(directory.get()) != 0 && errno != EINVAL)
    return failure(errno, "cannot flush the directory", path);
  return {};
}

Result<void, IoError> PosixFiles::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return failure(errno, "cannot rename", from, " to ", to);
  return {};
}

Result<void, IoError> PosixFiles::link(const std::string& existing, const std::string& newPath) {
  if (links_ == Links::refused)
    return Failure{IoError{IoError::Kind::unsupported, "cannot link " + existing + " as " + newPath + ": refused"}};
  if (::link(existing.c_str(), newPath.c_str()) == 0) return {};
  const int code = errno;
  auto failed = failure(code, "cannot link", existing, " as ", newPath);
  if (linksUnsupported(code)) failed.error.kind = IoError::Kind::unsupported;
  return failed;
}

Result<bool, IoError> PosixFiles::removeIfPresent(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  return failure(errno, "cannot remove", path);
}

std::unique_ptr<Files> openRealFiles() {
  const char* refuse = std::getenv(refuseLinksVariable);
  const bool refused = refuse && std::string_view(refuse) == "1";
  return std::make_unique<PosixFiles>(refused ? PosixFiles::Links::refused : PosixFiles::Links::system);
}

}  // namespace engine
