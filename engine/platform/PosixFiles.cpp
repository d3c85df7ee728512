#include "engine/platform/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/platform/FileReplacement.h"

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
  // Hands the descriptor on to a new owner.
  int release() { return std::exchange(fd_, -1); }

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
template <class Buffer>
Result<void, IoError> readUpTo(int fd, std::size_t maxBytes, Buffer& bytes, const std::string& path) {
  typename Buffer::value_type chunk[16 * 1024];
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

Failure<IoError> tooLarge(const std::string& path, std::size_t maxBytes) {
  return Failure{IoError{IoError::Kind::tooLarge,
                         "cannot read " + path + ": larger than the " + std::to_string(maxBytes) + " bytes it may hold"}};
}

// Opening waits for nothing: a FIFO opened for reading would wait for a writer for ever, and a
// device could stall. Only a regular file is read, and only when its size is within the limit;
// one byte more than the limit is asked for, so that a file that grew meanwhile is caught too.
template <class Buffer>
Result<Buffer, IoError> readRegular(const std::string& path, std::size_t maxBytes) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return failure(errno, "cannot open", path);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return failure(errno, "cannot examine", path);
  if (!S_ISREG(status.st_mode))
    return Failure{IoError{IoError::Kind::other, "cannot read " + path + ": not a regular file"}};
  const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
  if (size > maxBytes) return tooLarge(path, maxBytes);
  // A regular file's reads never wait; the flag goes all the same, so that no read can come
  // back short for want of data.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return failure(errno, "cannot read", path);
  Buffer bytes;
  bytes.reserve(size);
  if (auto read = readUpTo(file.get(), maxBytes + 1, bytes, path); !read) return Failure{read.error()};
  if (bytes.size() > maxBytes) return tooLarge(path, maxBytes);
  return bytes;
}

// Files the game copies were read whole before; a copy is limited only by what memory holds.
constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max() - 1;

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Unlinking a link removes the link itself; a directory goes only when empty.
Result<void, IoError> removeEntry(int directory, const char* name, const std::string& shown) {
  if (::unlinkat(directory, name, 0) == 0 || errno == ENOENT) return {};
  if (errno != EISDIR && errno != EPERM) return failure(errno, "cannot remove", shown);
  if (::unlinkat(directory, name, AT_REMOVEDIR) == 0 || errno == ENOENT) return {};
  return failure(errno, "cannot remove", shown);
}

class PosixDirectoryLock final : public DirectoryLock {
 public:
  explicit PosixDirectoryLock(int fd) : file_(fd) {}

 private:
  Descriptor file_;
};

// A folder the player may not write can still be locked through a lock file made before. When
// there is none, errno tells why it could not be made.
int openLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
  const int refused = errno;
  const int readOnly = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (readOnly < 0 && errno == ENOENT) errno = refused;
  return readOnly;
}

}  // namespace

bool PosixFiles::isRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

Result<std::vector<std::uint8_t>, IoError> PosixFiles::read(const std::string& path, std::size_t maxBytes) {
  return readRegularFile(path, maxBytes);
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
  auto bytes = readRegular<std::vector<std::uint8_t>>(from, unlimited);
  if (!bytes) return Failure{bytes.error()};
  return writeDurably(to, *bytes);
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

std::string PosixFiles::temporaryPathFor(const std::string& path) {
  return path + ".tmp." + std::to_string(::getpid());
}

// With O_EXCL the name must be new: an existing link there fails the open rather than be
// followed. A file this call made and could not fill is removed again.
Result<void, IoError> PosixFiles::writeNewDurably(const std::string& path, std::span<const std::uint8_t> bytes) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.valid()) return failure(errno, "cannot create", path);
  Result<void, IoError> written = writeAll(file.get(), bytes, path);
  if (written && ::fsync(file.get()) != 0) written = failure(errno, "cannot flush", path);
  if (written && file.close() != 0) written = failure(errno, "cannot close", path);
  if (!written) ::unlink(path.c_str());
  return written;
}

// Entries that vanish meanwhile are no failure; the first entry that cannot be removed is, but
// the others are still tried.
Result<void, IoError> PosixFiles::removeTemporaries(const std::string& path) {
  const std::string directory = directoryOf(path), target = nameOf(path);
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return failure(errno, "cannot list the directory", directory);
  Result<void, IoError> outcome;
  while (const dirent* entry = ::readdir(listing)) {
    if (!isTemporaryName(entry->d_name, target)) continue;
    auto removed = removeEntry(::dirfd(listing), entry->d_name, directory + "/" + entry->d_name);
    if (!removed && outcome) outcome = removed;
  }
  ::closedir(listing);
  return outcome;
}

Result<void, IoError> PosixFiles::createDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return {};
  const int code = errno;
  struct stat status {};
  if (code == EEXIST && ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {};
  return failure(code, "cannot make the directory", path);
}

Result<std::vector<std::string>, IoError> PosixFiles::listDirectory(const std::string& path) {
  DIR* listing = ::opendir(path.c_str());
  if (!listing) return failure(errno, "cannot list the directory", path);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

Result<std::unique_ptr<DirectoryLock>, IoError> PosixFiles::lockDirectory(const std::string& directory) {
  const std::string path = directory + "/" + directoryLockName;
  Descriptor file(openLockFile(path));
  if (!file.valid()) return failure(errno, "cannot open the lock file", path);
  int locked;
  do locked = ::flock(file.get(), LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK)
    return Failure{IoError{IoError::Kind::busy, "cannot lock " + path + ": another process holds it"}};
  if (locked != 0) return failure(errno, "cannot lock", path);
  return std::unique_ptr<DirectoryLock>(std::make_unique<PosixDirectoryLock>(file.release()));
}

bool isTemporaryName(const std::string& name, const std::string& target) {
  const std::string stem = target + ".tmp";
  return name == stem || (name.size() > stem.size() + 1 && name.starts_with(stem + "."));
}

Result<std::vector<std::uint8_t>, IoError> readRegularFile(const std::string& path, std::size_t maxBytes) {
  return readRegular<std::vector<std::uint8_t>>(path, maxBytes);
}

Result<std::string, IoError> readRegularText(const std::string& path, std::size_t maxBytes) {
  return readRegular<std::string>(path, maxBytes);
}

std::unique_ptr<Files> openRealFiles() {
  const char* refuse = std::getenv(refuseLinksVariable);
  const bool refused = refuse && std::string_view(refuse) == "1";
  return std::make_unique<PosixFiles>(refused ? PosixFiles::Links::refused : PosixFiles::Links::system);
}

}  // namespace engine
