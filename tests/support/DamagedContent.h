#pragma once
// The real content with a few files damaged, for tests of what faulty content does to the game:
// a folder in which every file is a link to the real one, except those a test rewrote.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

class DamagedContent {
 public:
  DamagedContent() {
    const std::filesystem::path real = std::filesystem::absolute(BLOCKSIDE_CONTENT_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(real)) {
      const auto mirror = dir_.path() / std::filesystem::relative(entry.path(), real);
      if (entry.is_directory()) std::filesystem::create_directories(mirror);
      else std::filesystem::create_symlink(entry.path(), mirror);
    }
  }

  const std::filesystem::path& path() const { return dir_.path(); }

  // The text of a content file (under content/), real or as damaged so far.
  std::string read(const std::string& relative) const {
    std::ifstream in(dir_.path() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces the file (its link) with `text`.
  void write(const std::string& relative, const std::string& text) const {
    const auto file = dir_.path() / relative;
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << text;
  }
  // Replaces the file with what `damage` makes of its text.
  void edit(const std::string& relative, const std::function<std::string(std::string)>& damage) const {
    write(relative, damage(read(relative)));
  }

 private:
  TempDir dir_;
};

}  // namespace testing_support
