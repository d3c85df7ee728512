/*
 * Writes new contents to a temporary file beside the target, then renames it into place. The
 * object returned by write() owns that temporary file until replace() succeeds, and its destructor
 * removes one that was never renamed. It keeps a pointer to the files service, which must outlive
 * it.
 */
#include "engine/platform/FileReplacement.h"

#include <utility>

namespace engine {

// "save" gives ".", "/save" gives "/".
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

FileReplacement::FileReplacement(Files& files, std::string path, std::string temporary)
    : files_(&files), path_(std::move(path)), temporary_(std::move(temporary)) {}

// Clears the source's flag, or its destructor would delete the file this object now owns.
FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : files_(other.files_),
      path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      pending_(std::exchange(other.pending_, false)) {}

FileReplacement::~FileReplacement() {
  if (pending_) (void)files_->removeIfPresent(temporary_);
}

Result<FileReplacement, IoError> FileReplacement::write(Files& files, const std::string& path,
                                                        std::span<const std::uint8_t> bytes) {
  (void)files.removeTemporaries(path);
  std::string temporary = files.temporaryPathFor(path);
  if (auto written = files.writeNewDurably(temporary, bytes); !written) return Failure{written.error()};
  return FileReplacement(files, path, std::move(temporary));
}

Result<void, IoError> FileReplacement::replace() {
  auto renamed = files_->rename(temporary_, path_);
  if (renamed) pending_ = false;
  return renamed;
}

Result<void, IoError> replaceFile(Files& files, const std::string& path, std::span<const std::uint8_t> bytes) {
  auto replacement = FileReplacement::write(files, path, bytes);
  if (!replacement) return Failure{replacement.error()};
  if (auto replaced = replacement->replace(); !replaced) return replaced;
  // A failure here comes after the rename, so the path already shows the new contents.
  return files.syncDirectory(directoryOf(path));
}

}  // namespace engine
