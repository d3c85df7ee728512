// The files service in memory, for tests: files are a map from path to bytes, and a test
// can make any step fail or stop there as if the process were killed. A step is one call
// of a Files operation, counted from 1. A link here copies the bytes: writing to one name
// afterwards leaves the other as it was, unlike a real file system.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/platform/Files.h"

namespace engine {

class MemoryFiles : public Files {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The file system has no hard links: link() fails as unsupported.
  void setLinksUnsupported(bool unsupported) { linksUnsupported_ = unsupported; }
  // Step `step` fails with `kind` and changes nothing.
  void failAt(int step, IoError::Kind kind = IoError::Kind::other) { failures_[step] = kind; }
  // The process dies at step `step`: that step and every later one are refused, and the files
  // stay as they were, except that a write cut off there leaves the first half of its bytes.
  void stopAt(int step) { stopStep_ = step; }
  // Reading the file fails as for a file whose permissions forbid it.
  void denyReading(const std::string& path) { unreadable_.insert(path); }
  // Every change fails as denied, as on a read-only file system; reads still work.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Every write fails as on a full disk, and leaves nothing behind; renames and removals work.
  void setFull(bool full) { full_ = full; }

  // Flushes are written back later, as a browser page writes its data directory back to its
  // storage: writeBack() stays pending after each flush until finishWriteBack() says how the
  // write-back went.
  void setWriteBackLater(bool later) { writeBackLater_ = later; }
  void finishWriteBack(std::optional<IoError> failure = std::nullopt);

  int steps() const { return steps_; }
  // The files as a restarted process finds them: the same contents and rules, no planned
  // failures or stop, the step count back at 0, no lock held, and the next process id.
  MemoryFiles restarted() const;

  void put(const std::string& path, Bytes bytes) { files_[path] = std::move(bytes); }
  void erase(const std::string& path) { files_.erase(path); }
  std::optional<Bytes> contents(const std::string& path) const;
  // Every path, in order, for messages.
  std::string listing() const;
  // The paths of the temporary files writers of `path` left beside it.
  std::vector<std::string> temporariesOf(const std::string& path) const;

  bool isRegularFile(const std::string& path) override;
  Result<Bytes, IoError> read(const std::string& path, std::size_t maxBytes) override;
  Result<void, IoError> writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) override;
  Result<void, IoError> copyDurably(const std::string& from, const std::string& to) override;
  Result<void, IoError> syncDirectory(const std::string& path) override;
  Result<void, IoError> rename(const std::string& from, const std::string& to) override;
  Result<void, IoError> link(const std::string& existing, const std::string& newPath) override;
  Result<bool, IoError> removeIfPresent(const std::string& path) override;
  std::string temporaryPathFor(const std::string& path) override;
  Result<void, IoError> writeNewDurably(const std::string& path, std::span<const std::uint8_t> bytes) override;
  Result<void, IoError> removeTemporaries(const std::string& path) override;
  Result<void, IoError> createDirectory(const std::string& path) override;
  Result<std::vector<std::string>, IoError> listDirectory(const std::string& path) override;
  // Held in memory, not counted as a step: a second lock of the same directory on these files
  // fails as busy while the first is held.
  Result<std::unique_ptr<DirectoryLock>, IoError> lockDirectory(const std::string& directory) override;
  WriteBack writeBack() override { return writeBack_; }

 private:
  // Counts the step; the error it meets, if a failure or the stop is planned for it.
  std::optional<IoError> beginStep(const std::string& operation, const std::string& path);
  // As beginStep, for a step that would change the files.
  std::optional<IoError> beginChange(const std::string& operation, const std::string& path);
  // As beginChange, for a step that writes bytes.
  std::optional<IoError> beginWrite(const std::string& operation, const std::string& path);
  Result<Bytes, IoError> readable(const std::string& operation, const std::string& path) const;
  void writeCutOff(const std::string& path, std::span<const std::uint8_t> bytes);

  std::map<std::string, Bytes> files_;
  // Directories made by createDirectory; any other directory is there while a file is in it.
  std::set<std::string> directories_;
  std::set<std::string> unreadable_;
  std::map<int, IoError::Kind> failures_;
  std::optional<int> stopStep_;
  int steps_ = 0;
  bool stopped_ = false;
  bool linksUnsupported_ = false;
  bool readOnly_ = false;
  bool full_ = false;
  int processId_ = 1;
  // Shared with the locks handed out, which may outlive a move of these files.
  std::shared_ptr<std::set<std::string>> lockedDirectories_ = std::make_shared<std::set<std::string>>();
  bool writeBackLater_ = false;
  WriteBack writeBack_;
};

}  // namespace engine
