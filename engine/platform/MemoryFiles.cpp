/*
 * Keeps a file system in memory whose failures a test can plan by step number. Operations that
 * count as a step pass one of three nested gates before touching the map: beginStep counts the
 * call and applies the planned stop or failure, beginChange adds the read-only rule, and
 * beginWrite adds the full disk. The gate an operation picks therefore decides which simulated
 * conditions can refuse it. Each such call must pass exactly one gate, or the step numbers given
 * to failAt and stopAt would shift.
 */
#include "engine/platform/MemoryFiles.h"

namespace engine {
namespace {

// Holds a directory's entry in the shared set for as long as the lock object lives. Sharing
// ownership of the set lets the destructor erase the entry even after the MemoryFiles that made
// the lock is gone.
class MemoryDirectoryLock final : public DirectoryLock {
 public:
  MemoryDirectoryLock(std::shared_ptr<std::set<std::string>> held, std::string directory)
      : held_(std::move(held)), directory_(std::move(directory)) {}
  ~MemoryDirectoryLock() override { held_->erase(directory_); }

 private:
  std::shared_ptr<std::set<std::string>> held_;
  std::string directory_;
};

Failure<IoError> failure(IoError::Kind kind, const std::string& operation, const std::string& path,
                         const char* reason) {
  return Failure{IoError{kind, operation + " " + path + ": " + reason}};
}

const char* reasonFor(IoError::Kind kind) {
  // Kinds without a text of their own leave the switch and get the generic one below.
  switch (kind) {
    case IoError::Kind::missing: return "No such file or directory";
    case IoError::Kind::denied: return "Permission denied";
    case IoError::Kind::unsupported: return "Operation not supported";
    case IoError::Kind::tooLarge: return "File too large";
    case IoError::Kind::busy: return "Resource temporarily unavailable";
    case IoError::Kind::other: break;
  }
  return "Input/output error";
}

}  // namespace

// Builds a fresh object and copies fields one by one, so whatever is not named here starts at its
// default. The lock set is left out on purpose: copying its pointer would make the new process see
// the old one's locks. A new field that should survive a restart must be added here.
MemoryFiles MemoryFiles::restarted() const {
  MemoryFiles next;
  next.files_ = files_;
  next.directories_ = directories_;
  next.unreadable_ = unreadable_;
  next.linksUnsupported_ = linksUnsupported_;
  next.readOnly_ = readOnly_;
  next.full_ = full_;
  next.processId_ = processId_ + 1;
  next.writeBackLater_ = writeBackLater_;
  return next;
}

// Goes to the map without a gate, so a test can inspect the files after a stop and without moving
// the step count.
std::optional<MemoryFiles::Bytes> MemoryFiles::contents(const std::string& path) const {
  auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

std::string MemoryFiles::listing() const {
  std::string out;
  for (const auto& [path, bytes] : files_) out += path + " (" + std::to_string(bytes.size()) + " bytes)\n";
  return out.empty() ? "no files\n" : out;
}

std::vector<std::string> MemoryFiles::temporariesOf(const std::string& path) const {
  const std::size_t slash = path.rfind('/');
  // Without a slash, rfind gives npos and slash + 1 wraps to 0: the directory is empty and the
  // target is the whole path. For "data/save" they are "data/" and "save", so "data/save.tmp.1" is
  // found.
  const std::string directory = path.substr(0, slash + 1), target = path.substr(slash + 1);
  std::vector<std::string> found;
  for (const auto& [file, bytes] : files_)
    if (file.starts_with(directory) && isTemporaryName(file.substr(directory.size()), target)) found.push_back(file);
  return found;
}

std::optional<IoError> MemoryFiles::beginStep(const std::string& operation, const std::string& path) {
  ++steps_;
  // The flag stays set once raised, and is tested before the planned failures, so a stop wins over
  // a failure planned for the same step. Because of >=, a stop set for a step already passed takes
  // effect at the next one.
  if (stopStep_ && steps_ >= *stopStep_) stopped_ = true;
  if (stopped_) return IoError{IoError::Kind::other, operation + " " + path + ": the process was stopped"};
  auto planned = failures_.find(steps_);
  if (planned == failures_.end()) return std::nullopt;
  return IoError{planned->second, operation + " " + path + ": " + reasonFor(planned->second)};
}

std::optional<IoError> MemoryFiles::beginChange(const std::string& operation, const std::string& path) {
  // A failure planned for this step is reported ahead of the read-only one.
  if (auto refused = beginStep(operation, path)) return refused;
  if (readOnly_) return IoError{IoError::Kind::denied, operation + " " + path + ": Read-only file system"};
  return std::nullopt;
}

std::optional<IoError> MemoryFiles::beginWrite(const std::string& operation, const std::string& path) {
  if (auto refused = beginChange(operation, path)) return refused;
  if (full_) return IoError{IoError::Kind::other, operation + " " + path + ": No space left on device"};
  return std::nullopt;
}

Result<MemoryFiles::Bytes, IoError> MemoryFiles::readable(const std::string& operation,
                                                          const std::string& path) const {
  auto found = files_.find(path);
  if (found == files_.end()) return failure(IoError::Kind::missing, operation, path, reasonFor(IoError::Kind::missing));
  // Comes after the lookup, so a path marked unreadable that has no file is reported as missing.
  if (unreadable_.contains(path)) return failure(IoError::Kind::denied, operation, path, reasonFor(IoError::Kind::denied));
  return found->second;
}

// Only the step the process is stopped at is cut off; a refused later write does nothing.
void MemoryFiles::writeCutOff(const std::string& path, std::span<const std::uint8_t> bytes) {
  // With no stop planned the optional is empty and compares unequal, so nothing is written.
  if (steps_ != stopStep_) return;
  // The old contents are replaced, not kept: 5 new bytes leave a file of 2.
  files_[path] = Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}

bool MemoryFiles::isRegularFile(const std::string& path) {
  // A bool carries no error, so a refused step looks the same as an absent file.
  if (beginStep("cannot examine", path)) return false;
  return files_.contains(path);
}

Result<MemoryFiles::Bytes, IoError> MemoryFiles::read(const std::string& path, std::size_t maxBytes) {
  if (auto refused = beginStep("cannot read", path)) return Failure{*refused};
  auto bytes = readable("cannot open", path);
  // A file of exactly maxBytes is still returned.
  if (bytes && bytes->size() > maxBytes)
    return failure(IoError::Kind::tooLarge, "cannot read", path,
                   ("larger than the " + std::to_string(maxBytes) + " bytes it may hold").c_str());
  return bytes;
}

Result<void, IoError> MemoryFiles::writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (auto refused = beginWrite("cannot write", path)) {
    // Only a stop leaves half a file; a planned failure, a read-only system or a full disk leaves
    // the old contents alone.
    if (stopped_) writeCutOff(path, bytes);
    return Failure{*refused};
  }
  files_[path] = Bytes(bytes.begin(), bytes.end());
  return {};
}

Result<void, IoError> MemoryFiles::copyDurably(const std::string& from, const std::string& to) {
  if (auto refused = beginWrite("cannot copy", from + " to " + to)) {
    // A missing source has no bytes to cut off, and at() would throw for it.
    if (stopped_ && files_.contains(from)) writeCutOff(to, files_.at(from));
    return Failure{*refused};
  }
  auto bytes = readable("cannot open", from);
  if (!bytes) return Failure{bytes.error()};
  // readable() returned a copy, so moving from it leaves the source file intact.
  files_[to] = std::move(*bytes);
  return {};
}

Result<void, IoError> MemoryFiles::syncDirectory(const std::string& path) {
  if (auto refused = beginStep("cannot flush the directory", path)) return Failure{*refused};
  if (writeBackLater_) writeBack_.pending = true;
  return {};
}

void MemoryFiles::finishWriteBack(std::optional<IoError> failure) {
  writeBack_.pending = false;
  // No failure means the write-back succeeded, which also clears an earlier failure.
  writeBack_.failure = std::move(failure);
}

Result<void, IoError> MemoryFiles::rename(const std::string& from, const std::string& to) {
  if (auto refused = beginChange("cannot rename", from + " to " + to)) return Failure{*refused};
  auto found = files_.find(from);
  if (found == files_.end()) return failure(IoError::Kind::missing, "cannot rename", from, reasonFor(IoError::Kind::missing));
  // The bytes are taken out and the old entry erased before the new one is written, so renaming a
  // file to its own name keeps it. Erasing last would lose it.
  Bytes bytes = std::move(found->second);
  files_.erase(found);
  files_[to] = std::move(bytes);
  return {};
}

Result<void, IoError> MemoryFiles::link(const std::string& existing, const std::string& newPath) {
  if (auto refused = beginChange("cannot link", existing + " as " + newPath)) return Failure{*refused};
  if (linksUnsupported_) return failure(IoError::Kind::unsupported, "cannot link", existing, reasonFor(IoError::Kind::unsupported));
  if (!files_.contains(existing)) return failure(IoError::Kind::missing, "cannot link", existing, reasonFor(IoError::Kind::missing));
  // Unlike rename, a link never replaces an existing file.
  if (files_.contains(newPath)) return failure(IoError::Kind::other, "cannot link", newPath, "File exists");
  files_[newPath] = files_.at(existing);
  return {};
}

Result<bool, IoError> MemoryFiles::removeIfPresent(const std::string& path) {
  if (auto refused = beginChange("cannot remove", path)) return Failure{*refused};
  // An absent file is a success with the value false, not an error.
  return files_.erase(path) > 0;
}

// The process id tells writers apart: "save.tmp.1" left by the first process is not reused after
// restarted(), which writes "save.tmp.2".
std::string MemoryFiles::temporaryPathFor(const std::string& path) { return path + ".tmp." + std::to_string(processId_); }

Result<void, IoError> MemoryFiles::writeNewDurably(const std::string& path, std::span<const std::uint8_t> bytes) {
  // Looks before counting, so each path through here takes one step: beginStep for an existing
  // file, or the gate inside writeDurably. An existing file is never cut off by a stop.
  if (files_.contains(path)) {
    if (auto refused = beginStep("cannot create", path)) return Failure{*refused};
    return failure(IoError::Kind::other, "cannot create", path, "File exists");
  }
  return writeDurably(path, bytes);
}

Result<void, IoError> MemoryFiles::removeTemporaries(const std::string& path) {
  if (auto refused = beginChange("cannot remove the temporary files of", path)) return Failure{*refused};
  // Iterates over a separate list of names, so erasing from the map is harmless to the loop.
  // However many files go, it is one step.
  for (const std::string& temporary : temporariesOf(path)) files_.erase(temporary);
  return {};
}

Result<void, IoError> MemoryFiles::createDirectory(const std::string& path) {
  if (auto refused = beginChange("cannot make the directory", path)) return Failure{*refused};
  if (files_.contains(path)) return failure(IoError::Kind::other, "cannot make the directory", path, "File exists");
  // Making a directory that was already made succeeds and changes nothing.
  directories_.insert(path);
  return {};
}

Result<std::vector<std::string>, IoError> MemoryFiles::listDirectory(const std::string& path) {
  if (auto refused = beginStep("cannot list the directory", path)) return Failure{*refused};
  const std::string prefix = path + "/";
  std::vector<std::string> names;
  for (const auto& [file, bytes] : files_)
    if (file.starts_with(prefix) && file.find('/', prefix.size()) == std::string::npos)
      names.push_back(file.substr(prefix.size()));
  // A directory made by createDirectory and still empty gives an empty list instead of an error.
  if (names.empty() && !directories_.contains(path))
    return failure(IoError::Kind::missing, "cannot list the directory", path, reasonFor(IoError::Kind::missing));
  return names;
}

Result<std::unique_ptr<DirectoryLock>, IoError> MemoryFiles::lockDirectory(const std::string& directory) {
  // The insertion is both the test and the claim: it reports false when the directory is already
  // in the set.
  if (!lockedDirectories_->insert(directory).second)
    return failure(IoError::Kind::busy, "cannot lock", directory + "/" + directoryLockName, "another process holds it");
  return std::unique_ptr<DirectoryLock>(std::make_unique<MemoryDirectoryLock>(lockedDirectories_, directory));
}

}  // namespace engine
