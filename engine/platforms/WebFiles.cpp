#include "engine/platforms/WebFiles.h"

#include <emscripten.h>

#include <array>
#include <set>

#include "engine/platform/PosixFiles.h"

namespace engine {
namespace {

// Hands the page's script (app/web/pre.js) the files to write back to IndexedDB, one path a
// line; each is written there as it is in memory then, or deleted there when it is gone from
// memory. Returns the write-back's number, counted from 1.
EM_JS(int, writeBackFiles, (const char* paths), {
  return Module.writeBackDataFiles ? Module.writeBackDataFiles(UTF8ToString(paths).split('\n')) : 0;
});

// A page's data directory is its own copy of IndexedDB's, read at the page's start: no other
// program can write into it while the game runs, so its lock has nothing to keep out. Two tabs
// of the page over one IndexedDB are kept apart by the page itself, with a Web Lock.
class NoDirectoryLock final : public DirectoryLock {};

// Whether write-back number `upTo` and every one before it have finished (0: still running),
// and with the latest finished one's failure in `failure` ("" when it succeeded).
EM_JS(int, writeBackFinished, (int upTo, char* failure, int size), {
  var state = Module.dataWriteBack ? Module.dataWriteBack() : {finished : upTo, failure : ""};
  stringToUTF8(state.failure, failure, size);
  return state.finished >= upTo ? 1 : 0;
});

// The data directory in memory, written back to IndexedDB file by file: only the files this
// page changed or removed, each when a flush of its directory makes the change lasting. So the
// write-back never replaces what it did not touch.
class WebFiles final : public PosixFiles {
 public:
  WebFiles() : PosixFiles(Links::refused) {}

  Result<std::unique_ptr<DirectoryLock>, IoError> lockDirectory(const std::string&) override {
    return std::unique_ptr<DirectoryLock>(std::make_unique<NoDirectoryLock>());
  }
  Result<void, IoError> writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) override {
    changed_.insert(path);
    return PosixFiles::writeDurably(path, bytes);
  }
  Result<void, IoError> writeNewDurably(const std::string& path, std::span<const std::uint8_t> bytes) override {
    changed_.insert(path);
    return PosixFiles::writeNewDurably(path, bytes);
  }
  Result<void, IoError> copyDurably(const std::string& from, const std::string& to) override {
    changed_.insert(to);
    return PosixFiles::copyDurably(from, to);
  }
  Result<void, IoError> rename(const std::string& from, const std::string& to) override {
    changed_.insert(from);
    changed_.insert(to);
    return PosixFiles::rename(from, to);
  }
  Result<bool, IoError> removeIfPresent(const std::string& path) override {
    auto removed = PosixFiles::removeIfPresent(path);
    if (removed && *removed) changed_.insert(path);
    return removed;
  }

  Result<void, IoError> syncDirectory(const std::string& path) override {
    auto synced = PosixFiles::syncDirectory(path);
    if (synced) writeBackChangesIn(path);
    return synced;
  }

  WriteBack writeBack() override {
    if (latest_ == 0) return {};
    std::array<char, 512> failure{};
    const bool finished = writeBackFinished(latest_, failure.data(), static_cast<int>(failure.size())) != 0;
    if (!finished) return {.pending = true};
    if (failure[0] == '\0') return {};
    return {.failure = IoError{IoError::Kind::other, failure.data()}};
  }

 private:
  void writeBackChangesIn(const std::string& directory) {
    std::string paths;
    for (auto it = changed_.begin(); it != changed_.end();) {
      const bool inDirectory = it->size() > directory.size() && it->compare(0, directory.size(), directory) == 0 &&
                               (*it)[directory.size()] == '/' && it->find('/', directory.size() + 1) == std::string::npos;
      if (!inDirectory) {
        ++it;
        continue;
      }
      paths += (paths.empty() ? "" : "\n") + *it;
      it = changed_.erase(it);
    }
    if (!paths.empty()) latest_ = writeBackFiles(paths.c_str());
  }

  // Files changed since their directory was last flushed.
  std::set<std::string> changed_;
  // The number of the latest write-back asked for (0: none yet).
  int latest_ = 0;
};

}  // namespace

std::unique_ptr<Files> openWebFiles() { return std::make_unique<WebFiles>(); }

}  // namespace engine
