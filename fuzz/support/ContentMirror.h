// The real content in a folder of its own, every file a link to the shipped one, so that a fuzzer
// can put its input in place of a file (or beside the others) and the engine reads the rest of
// the content as shipped.
#pragma once
#include <filesystem>
#include <string>

namespace fuzzing {

class ContentMirror {
 public:
  ContentMirror();
  ~ContentMirror();
  ContentMirror(const ContentMirror&) = delete;
  ContentMirror& operator=(const ContentMirror&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Puts `text` at `relative` (under the content folder), in place of the shipped file if any.
  void write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace fuzzing
