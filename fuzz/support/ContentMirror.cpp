/*
 * Builds the linked copy of the content in the temporary directory, under a name with the process
 * id so that fuzzers running side by side keep apart, and removes it at the end.
 */
#include "fuzz/support/ContentMirror.h"

#include <fstream>
#include <unistd.h>

namespace fuzzing {

ContentMirror::ContentMirror()
    : path_(std::filesystem::temp_directory_path() / ("blockside-fuzz-content-" + std::to_string(getpid()))) {
  // Link targets must be absolute: a relative one would be resolved from the link's own folder.
  const std::filesystem::path real = std::filesystem::absolute(BLOCKSIDE_CONTENT_DIR);
  std::filesystem::remove_all(path_);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(real)) {
    const auto mirror = path_ / std::filesystem::relative(entry.path(), real);
    if (entry.is_directory()) std::filesystem::create_directories(mirror);
    else std::filesystem::create_symlink(entry.path(), mirror);
  }
}

ContentMirror::~ContentMirror() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ContentMirror::write(const std::string& relative, const std::string& text) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The file may be a link to the shipped one; writing without removing it first would follow the
  // link and overwrite the real content.
  std::filesystem::remove(file);
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace fuzzing
