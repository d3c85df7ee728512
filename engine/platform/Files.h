// The file operations the game needs from the platform, on paths spelled as the system spells
// them. Failures are values naming the operation, the path and the reason. The real file
// system is PosixFiles; MemoryFiles stands in for it in tests that need a failure or a kill
// at a chosen step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Service.h"

namespace engine {

struct IoError {
  enum class Kind {
    missing,      // no such file or directory
    denied,       // permissions forbid it
    unsupported,  // the file system cannot do it (hard links on FAT and some phone storage)
    tooLarge,     // the file is larger than the reader takes
    busy,         // another process holds the lock
    other,
  };
  Kind kind = Kind::other;
  std::string message;  // names the operation, the path and the system's reason
};

// Held for as long as the object lives; released when it goes, or when the process dies.
class DirectoryLock : public Service {};

class Files : public Service {
 public:
  virtual bool isRegularFile(const std::string& path) = 0;

  // The whole of a regular file of at most maxBytes bytes. Anything else (a directory, a FIFO,
  // a device) fails at once without waiting for a writer, and a larger file fails as tooLarge
  // without being read.
  virtual Result<std::vector<std::uint8_t>, IoError> read(const std::string& path, std::size_t maxBytes) = 0;

  // Creates or truncates the file, writes the bytes and flushes them to the device before
  // returning. Refuses to follow a symbolic link at the path.
  virtual Result<void, IoError> writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) = 0;

  // Writes a copy of a file's bytes as writeDurably writes them.
  virtual Result<void, IoError> copyDurably(const std::string& from, const std::string& to) = 0;

  // Flushes a directory's entries, so that renames and links in it survive a power cut.
  virtual Result<void, IoError> syncDirectory(const std::string& path) = 0;

  // Moves a file to a new name in one step, replacing any file there.
  virtual Result<void, IoError> rename(const std::string& from, const std::string& to) = 0;

  // A second name for an existing file; fails as unsupported where the file system has no
  // hard links.
  virtual Result<void, IoError> link(const std::string& existing, const std::string& newPath) = 0;

  // Whether a file was there to remove; a missing file is not a failure.
  virtual Result<bool, IoError> removeIfPresent(const std::string& path) = 0;

  // Where this process writes the next contents of `path` before they replace it: a name no
  // other process uses (it carries the process id), so that no writer ever renames another's
  // file into place.
  virtual std::string temporaryPathFor(const std::string& path) = 0;

  // As writeDurably, but only for a file that is not there yet: an existing file, directory or
  // link at the path (a planted one, or one a dead writer left) fails the write and is left as
  // it is.
  virtual Result<void, IoError> writeNewDurably(const std::string& path, std::span<const std::uint8_t> bytes) = 0;

  // Removes what writers of `path` left behind: every entry beside it named as a temporary
  // file of it (`path.tmp`, `path.tmp.<anything>`). Links go, never what they point to; a
  // directory goes only when it is empty. Call it only while holding the directory's lock, so
  // that no live writer's file is among them.
  virtual Result<void, IoError> removeTemporaries(const std::string& path) = 0;

  // Makes a directory inside an existing one; one that is there already is no failure (a file
  // of that name is).
  virtual Result<void, IoError> createDirectory(const std::string& path) = 0;

  // The names of the entries in a directory (not "." and ".."), sorted.
  virtual Result<std::vector<std::string>, IoError> listDirectory(const std::string& path) = 0;

  // Takes the exclusive lock of a data directory, held until the returned object goes: fails
  // as busy while another process (or another holder in this one) has it.
  virtual Result<std::unique_ptr<DirectoryLock>, IoError> lockDirectory(const std::string& directory) = 0;
  // Where the files flushed so far stand in lasting storage. A file system has them when the
  // flush returns. A browser page keeps the data directory in memory and writes the flushed
  // files back to its own storage in the background, so there a flush lasts only once that
  // write-back is done, and a write-back can fail after its flush succeeded.
  struct WriteBack {
    bool pending = false;            // the write-back of a flushed file is still under way
    std::optional<IoError> failure;  // why the latest write-back failed; none once one succeeds
  };
  virtual WriteBack writeBack() { return {}; }
};

// The name of the lock file lockDirectory keeps in a directory.
inline constexpr const char* directoryLockName = "blockside.lock";

// Whether `name` (a bare file name) is one of the temporary names of the file named `target`.
bool isTemporaryName(const std::string& name, const std::string& target);

// The whole of a regular file of at most maxBytes bytes, as Files::read reads it: the one way
// the game reads a file, for its data directory (through the files service) and for its content
// and scripts alike.
Result<std::vector<std::uint8_t>, IoError> readRegularFile(const std::string& path, std::size_t maxBytes);
// The same, as text.
Result<std::string, IoError> readRegularText(const std::string& path, std::size_t maxBytes);

}  // namespace engine
