// The files service on the real file system, as thin wrappers over POSIX calls.
#pragma once

#include <memory>

#include "engine/platform/Files.h"

namespace engine {

class PosixFiles : public Files {
 public:
  // Whether link() asks the file system, or refuses as unsupported the way FAT does, so that
  // the game's fallback without hard links can be tried on any disk.
  enum class Links { system, refused };
  explicit PosixFiles(Links links = Links::system) : links_(links) {}

  bool isRegularFile(const std::string& path) override;
  Result<std::vector<std::uint8_t>, IoError> read(const std::string& path, std::size_t maxBytes) override;
  Result<void, IoError> writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) override;
  Result<void, IoError> copyDurably(const std::string& from, const std::string& to) override;
  Result<void, IoError> syncDirectory(const std::string& path) override;
  Result<void, IoError> rename(const std::string& from, const std::string& to) override;
  Result<void, IoError> link(const std::string& existing, const std::string& newPath) override;
  Result<bool, IoError> removeIfPresent(const std::string& path) override;
  std::string temporaryPathFor(const std::string& path) override;
  Result<void, IoError> writeNewDurably(const std::string& path, std::span<const std::uint8_t> bytes) override;
  Result<void, IoError> removeTemporaries(const std::string& path) override;
  Result<void, IoError> createDirectory(const std::string& path) override;
  Result<std::vector<std::string>, IoError> listDirectory(const std::string& path) override;
  // An flock on the directory's lock file, which stays when the lock is released. Fails as busy
  // while another holds it; any other failure means no lock could be taken at all (a read-only
  // folder, a file system without locks).
  Result<std::unique_ptr<DirectoryLock>, IoError> lockDirectory(const std::string& directory) override;

 private:
  Links links_;
};

// Set to 1, links are refused (PosixFiles::Links::refused) by the files that platforms open:
// a test option for the game binary.
inline constexpr const char* refuseLinksVariable = "BLOCKSIDE_FILES_REFUSE_LINKS";

// The real file system as a platform opens it, following refuseLinksVariable.
std::unique_ptr<Files> openRealFiles();

}  // namespace engine
