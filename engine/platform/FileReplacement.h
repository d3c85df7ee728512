// Replacing a file whole, so that a crash or a power cut at any moment leaves its old contents
// or its new ones, never part of either: the new contents are written and flushed under a name
// of this process's own beside the file, then take the file's name in one rename. The consent
// record, the settings and the save all replace their files so.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/platform/Files.h"

namespace engine {

// New contents of a file, flushed under their temporary name until replace() renames them over
// the file. The temporary file goes with the object unless it took the file's name.
class FileReplacement {
 public:
  // First clears the temporary files earlier writers of `path` left (a file, a link or an
  // empty directory of such a name is no writer's any more while the data directory is locked),
  // then writes the temporary file. Were one left that cannot be cleared, it is in nobody's way:
  // this process's name is its own.
  static Result<FileReplacement, IoError> write(Files& files, const std::string& path, std::span<const std::uint8_t> bytes);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  ~FileReplacement();

  const std::string& temporaryPath() const { return temporary_; }
  // Renames the temporary file over the file. The directory still has to be flushed for the
  // rename to survive a power cut.
  Result<void, IoError> replace();

 private:
  FileReplacement(Files& files, std::string path, std::string temporary);

  Files* files_;
  std::string path_, temporary_;
  bool pending_ = true;  // the temporary file is still there
};

// The whole replace of a file that needs nothing done between the write and the rename: write,
// rename, and flush the directory the file is in.
Result<void, IoError> replaceFile(Files& files, const std::string& path, std::span<const std::uint8_t> bytes);

// The directory of a path as the files service spells paths ("a/b" for "a/b/c").
std::string directoryOf(const std::string& path);

}  // namespace engine
