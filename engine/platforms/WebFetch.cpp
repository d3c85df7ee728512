/*
 * Downloads one page file into the browser's file system: a heap copy of `done` travels with the
 * request until emscripten's success or error callback hands it to finish, which calls and frees
 * it.
 */
#include "engine/platforms/WebFetch.h"

#include <emscripten/wget.h>

#include <filesystem>
#include <memory>

namespace engine {
namespace {

using Done = std::function<void(bool arrived)>;

// The callbacks own the request's `done`, handed through emscripten as a plain pointer.
void finish(void* request, bool arrived) {
  const std::unique_ptr<Done> done(static_cast<Done*>(request));
  (*done)(arrived);
}

void arrived(unsigned, void* request, const char*) { finish(request, true); }
void failed(unsigned, void* request, int) { finish(request, false); }

}  // namespace

void fetchPageFile(const std::string& path, Done done) {
  const std::filesystem::path file(path);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A directory that cannot be made fails at once, before any request starts.
  if (ec) return done(false);
  const std::string url = "files/" + file.filename().string();
  emscripten_async_wget2(url.c_str(), path.c_str(), "GET", "", new Done(std::move(done)), arrived, failed, nullptr);
}

}  // namespace engine
