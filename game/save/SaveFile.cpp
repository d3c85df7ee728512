#include "game/save/SaveFile.h"

#include <cerrno>
#include <utility>
#include <vector>

#include "game/save/PlayerDataCodec.h"
#include "game/save/PosixFiles.h"

namespace game {
namespace {

using Kind = SaveFileError::Kind;

Failure<SaveFileError> failure(Kind kind, std::string message) {
  return Failure{SaveFileError{kind, std::move(message), std::nullopt}};
}

Failure<SaveFileError> ioFailure(std::string_view doing, const posix::IoError& error) {
  return failure(Kind::io, std::string(doing) + ": " + error.message);
}

// File systems without hard links (FAT on removable storage, some phone storage) say so
// with one of these; there the old save is renamed to the backup instead.
bool linksUnsupported(int code) {
  return code == EPERM || code == EOPNOTSUPP || code == ENOTSUP || code == EMLINK || code == ENOSYS ||
         code == EXDEV;
}

}  // namespace

SaveFile::SaveFile(std::string directory)
    : directory_(std::move(directory)), path_(directory_ + "/playerData.dat") {}

bool SaveFile::exists() const { return posix::isRegularFile(path_); }

// Reads one byte more than the longest well-formed save, so an oversized file costs a
// bounded amount of memory and is still reported at its first fault.
Result<PlayerData, SaveFileError> SaveFile::read() const {
  auto bytes = posix::readFilePrefix(path_, maxSaveFileBytes + 1);
  if (!bytes) {
    const Kind kind = bytes.error().code == ENOENT ? Kind::missing : Kind::io;
    return failure(kind, "cannot load the save: " + bytes.error().message);
  }
  auto decoded = decodePlayerData(*bytes);
  if (!decoded) {
    const DecodeError& fault = decoded.error();
    return Failure{SaveFileError{
        Kind::damaged, path_ + ": byte " + std::to_string(fault.offset) + ": " + fault.message, fault}};
  }
  return std::move(decoded->record);
}

Result<SaveFile::Backup, SaveFileError> SaveFile::keepBackup() const {
  if (!posix::isRegularFile(path_)) return Backup::none;
  const std::string backup = backupPath();
  if (auto removed = posix::removeFileIfPresent(backup); !removed) {
    return ioFailure("cannot save", removed.error());
  }
  auto linked = posix::linkFile(path_, backup);
  if (linked) return Backup::linked;
  if (!linksUnsupported(linked.error().code)) return ioFailure("cannot save", linked.error());
  if (auto moved = posix::renameFile(path_, backup); !moved) return ioFailure("cannot save", moved.error());
  return Backup::movedAside;
}

// Until the final rename the save file is untouched (or, where links are unsupported, sits
// under the backup name and is put back on failure), so a failure or a crash at any step
// leaves the previous save readable.
Result<void, SaveFileError> SaveFile::write(const PlayerData& record) const {
  auto bytes = encodePlayerData(record);
  if (!bytes) return failure(Kind::unencodable, "cannot save " + path_ + ": " + bytes.error().message);

  const std::string temporary = temporaryPath();
  if (auto written = posix::writeFileDurably(temporary, *bytes); !written) {
    (void)posix::removeFileIfPresent(temporary);
    return ioFailure("cannot save", written.error());
  }
  auto backup = keepBackup();
  if (!backup) {
    (void)posix::removeFileIfPresent(temporary);
    return Failure{backup.error()};
  }
  if (auto renamed = posix::renameFile(temporary, path_); !renamed) {
    if (*backup == Backup::movedAside) (void)posix::renameFile(backupPath(), path_);
    (void)posix::removeFileIfPresent(temporary);
    return ioFailure("cannot save", renamed.error());
  }
  if (auto synced = posix::syncDirectory(directory_); !synced) {
    return ioFailure("saved, but the save may not survive a power cut", synced.error());
  }
  return {};
}

Result<void, SaveFileError> SaveFile::remove() const {
  bool removedAny = false;
  for (const std::string& file : {path_, backupPath(), temporaryPath()}) {
    auto removed = posix::removeFileIfPresent(file);
    if (!removed) return ioFailure("cannot delete the save", removed.error());
    removedAny = removedAny || *removed;
  }
  if (!removedAny) return {};
  if (auto synced = posix::syncDirectory(directory_); !synced) {
    return ioFailure("deleted the save, but the deletion may not survive a power cut", synced.error());
  }
  return {};
}

Result<void, SaveFileError> SaveFile::moveAsideDamaged() const {
  if (!exists()) return failure(Kind::missing, "cannot move the save aside: " + path_ + " does not exist");
  if (auto moved = posix::renameFile(path_, damagedPath()); !moved) {
    return ioFailure("cannot move the save aside", moved.error());
  }
  if (auto synced = posix::syncDirectory(directory_); !synced) {
    return ioFailure("moved the save aside, but the move may not survive a power cut", synced.error());
  }
  return {};
}

}  // namespace game
