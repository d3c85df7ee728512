// The file operations the game needs from the platform, on paths spelled as the system spells
// them. Failures are values naming the operation, the path and the reason. The real file
// system is PosixFiles; MemoryFiles stands in for it in tests that need a failure or a kill
// at a chosen step.
#pragma once

#include <cstddef>
#include <cstdint>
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
    other,
  };
  Kind kind = Kind::other;
  std::string message;  // names the operation, the path and the system's reason
};

class Files : public Service {
 public:
  virtual bool isRegularFile(const std::string& path) = 0;

  // At most maxBytes bytes from the start of the file.
  virtual Result<std::vector<std::uint8_t>, IoError> readPrefix(const std::string& path, std::size_t maxBytes) = 0;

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

}  // namespace engine
