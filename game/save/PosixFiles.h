// The few file system operations the save file needs, as thin wrappers over POSIX calls
// that report failures as values carrying errno and a message naming the path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/save/Result.h"

namespace game::posix {

struct IoError {
  int code = 0;         // errno
  std::string message;  // names the operation, the path and the system's reason
};

bool isRegularFile(const std::string& path);

// Reads at most maxBytes bytes from the start of the file.
Result<std::vector<std::uint8_t>, IoError> readFilePrefix(const std::string& path, std::size_t maxBytes);

// Creates or truncates the file, writes the bytes and flushes them to the device before
// returning. Refuses to follow a symbolic link at the path.
Result<void, IoError> writeFileDurably(const std::string& path, std::span<const std::uint8_t> bytes);

// Flushes a directory's entries, so that renames and links in it survive a power cut.
Result<void, IoError> syncDirectory(const std::string& path);

Result<void, IoError> renameFile(const std::string& from, const std::string& to);
Result<void, IoError> linkFile(const std::string& existing, const std::string& newPath);
// Whether a file was there to remove; a missing file is not a failure.
Result<bool, IoError> removeFileIfPresent(const std::string& path);

}  // namespace game::posix
