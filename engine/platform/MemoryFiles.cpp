#include "engine/platform/MemoryFiles.h"

namespace engine {
namespace {

Failure<IoError> failure(IoError::Kind kind, const std::string& operation, const std::string& path,
                         const char* reason) {
  return Failure{IoError{kind, operation + " " + path + ": " + reason}};
}

const char* reasonFor(IoError::Kind kind) {
  switch (kind) {
    case IoError::Kind::missing: return "No such file or directory";
    case IoError::Kind::denied: return "Permission denied";
    case IoError::Kind::unsupported: return "Operation not supported";
    case IoError::Kind::other: break;
  }
  return "Input/output error";
}

}  // namespace

MemoryFiles MemoryFiles::restarted() const {
  MemoryFiles next;
  next.files_ = files_;
  next.unreadable_ = unreadable_;
  next.linksUnsupported_ = linksUnsupported_;
  next.readOnly_ = readOnly_;
  next.writeBackLater_ = writeBackLater_;
  return next;
}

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

std::optional<IoError> MemoryFiles::beginStep(const std::string& operation, const std::string& path) {
  ++steps_;
  if (stopStep_ && steps_ >= *stopStep_) stopped_ = true;
  if (stopped_) return IoError{IoError::Kind::other, operation + " " + path + ": the process was stopped"};
  auto planned = failures_.find(steps_);
  if (planned == failures_.end()) return std::nullopt;
  return IoError{planned->second, operation + " " + path + ": " + reasonFor(planned->second)};
}

std::optional<IoError> MemoryFiles::beginChange(const std::string& operation, const std::string& path) {
  if (auto refused = beginStep(operation, path)) return refused;
  if (readOnly_) return IoError{IoError::Kind::denied, operation + " " + path + ": Read-only file system"};
  return std::nullopt;
}

Result<MemoryFiles::Bytes, IoError> MemoryFiles::readable(const std::string& operation,
                                                          const std::string& path) const {
  auto found = files_.find(path);
  if (found == files_.end()) return failure(IoError::Kind::missing, operation, path, reasonFor(IoError::Kind::missing));
  if (unreadable_.contains(path)) return failure(IoError::Kind::denied, operation, path, reasonFor(IoError::Kind::denied));
  return found->second;
}

// Only the step the process is stopped at is cut off; a refused later write does nothing.
void MemoryFiles::writeCutOff(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (steps_ != stopStep_) return;
  files_[path] = Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}

bool MemoryFiles::isRegularFile(const std::string& path) {
  if (beginStep("cannot examine", path)) return false;
  return files_.contains(path);
}

Result<MemoryFiles::Bytes, IoError> MemoryFiles::readPrefix(const std::string& path, std::size_t maxBytes) {
  if (auto refused = beginStep("cannot read", path)) return Failure{*refused};
  auto bytes = readable("cannot open", path);
  if (bytes && bytes->size() > maxBytes) bytes->resize(maxBytes);
  return bytes;
}

Result<void, IoError> MemoryFiles::writeDurably(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (auto refused = beginChange("cannot write", path)) {
    if (stopped_) writeCutOff(path, bytes);
    return Failure{*refused};
  }
  files_[path] = Bytes(bytes.begin(), bytes.end());
  return {};
}

Result<void, IoError> MemoryFiles::copyDurably(const std::string& from, const std::string& to) {
  if (auto refused = beginChange("cannot copy", from + " to " + to)) {
    if (stopped_ && files_.contains(from)) writeCutOff(to, files_.at(from));
    return Failure{*refused};
  }
  auto bytes = readable("cannot open", from);
  if (!bytes) return Failure{bytes.error()};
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
  writeBack_.failure = std::move(failure);
}

Result<void, IoError> MemoryFiles::rename(const std::string& from, const std::string& to) {
  if (auto refused = beginChange("cannot rename", from + " to " + to)) return Failure{*refused};
  auto found = files_.find(from);
  if (found == files_.end()) return failure(IoError::Kind::missing, "cannot rename", from, reasonFor(IoError::Kind::missing));
  Bytes bytes = std::move(found->second);
  files_.erase(found);
  files_[to] = std::move(bytes);
  return {};
}

Result<void, IoError> MemoryFiles::link(const std::string& existing, const std::string& newPath) {
  if (auto refused = beginChange("cannot link", existing + " as " + newPath)) return Failure{*refused};
  if (linksUnsupported_) return failure(IoError::Kind::unsupported, "cannot link", existing, reasonFor(IoError::Kind::unsupported));
  if (!files_.contains(existing)) return failure(IoError::Kind::missing, "cannot link", existing, reasonFor(IoError::Kind::missing));
  if (files_.contains(newPath)) return failure(IoError::Kind::other, "cannot link", newPath, "File exists");
  files_[newPath] = files_.at(existing);
  return {};
}

Result<bool, IoError> MemoryFiles::removeIfPresent(const std::string& path) {
  if (auto refused = beginChange("cannot remove", path)) return Failure{*refused};
  return files_.erase(path) > 0;
}

}  // namespace engine
