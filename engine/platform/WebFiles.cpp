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

class WebFiles final : public PosixFiles {
 public:
  WebFiles() : PosixFiles(Links::refused) {}

  Result<void, IoError> syncDirectory(const std::string& path) override {
    auto synced = PosixFiles::syncDirectory(path);
    persistDataDirectory();
    return synced;
  }
};

}  // namespace

std::unique_ptr<Files> openWebFiles() { return std::make_unique<WebFiles>(); }

}  // namespace engine
