#include "engine/platform/WebFiles.h"

#include <emscripten.h>

#include "engine/platform/PosixFiles.h"

namespace engine {
namespace {

// Writes the in-memory data directory back to IndexedDB. The page's script (app/web/pre.js)
// runs one write-back at a time and queues one more for flushes that come while it runs, so no
// flush is lost and none overlaps another.
EM_JS(void, persistDataDirectory, (), {
  if (Module.persistDataDirectory) Module.persistDataDirectory();
});

// A page's data directory is its own copy of IndexedDB's, read at the page's start and written
// back whole: no other program can write into it while the game runs, so its lock has nothing to
// keep out. (Two tabs of the page over one IndexedDB are another matter, which a file lock in
// the page's memory could not settle.)
class NoDirectoryLock final : public DirectoryLock {};

class WebFiles final : public PosixFiles {
 public:
  WebFiles() : PosixFiles(Links::refused) {}

  Result<std::unique_ptr<DirectoryLock>, IoError> lockDirectory(const std::string&) override {
    return std::unique_ptr<DirectoryLock>(std::make_unique<NoDirectoryLock>());
  }

  Result<void, IoError> syncDirectory(const std::string& path) override {
    auto synced = PosixFiles::syncDirectory(path);
    persistDataDirectory();
    return synced;
  }
};

}  // namespace

std::unique_ptr<Files> openWebFiles() { return std::make_unique<WebFiles>(); }

}  // namespace engine
