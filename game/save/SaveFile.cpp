/*
 * Keeps one player save on disk through the files service, with PlayerDataCodec turning records
 * into bytes and back. Reads of the save and of its backup take the same path: fetch the bytes
 * under a size limit, then decode them. Writes and restores put the new content in a temporary
 * file first, swap it in for the save, then flush the directory so that the swap lasts.
 */
#include "game/save/SaveFile.h"

#include <utility>
#include <vector>

#include "engine/core/Fnv1a.h"
#include "engine/platform/FileReplacement.h"
#include "game/save/PlayerDataCodec.h"

namespace game {
namespace {

using Kind = SaveFileError::Kind;
using engine::IoError;

Failure<SaveFileError> failure(Kind kind, std::string message) {
  return Failure{SaveFileError{kind, std::move(message), std::nullopt}};
}

Failure<SaveFileError> ioFailure(std::string_view doing, const IoError& error) {
  return failure(Kind::io, std::string(doing) + ": " + error.message);
}

}  // namespace

// The parameter is already moved from when path_ is built, so path_ reads directory_, which must
// stay declared before it. The files service is not owned and must outlive this object.
SaveFile::SaveFile(engine::Files& files, std::string directory)
    : files_(&files), directory_(std::move(directory)), path_(directory_ + "/playerData.dat") {}

bool SaveFile::exists() const { return files_->isRegularFile(path_); }

bool SaveFile::backupExists() const { return files_->isRegularFile(backupPath()); }

Result<PlayerData, SaveFileError> SaveFile::read() const { return readFrom(path_); }

// An oversized file costs no more than a look at its size.
Result<std::vector<std::uint8_t>, SaveFileError> SaveFile::bytesOf(const std::string& path) const {
  auto bytes = files_->read(path, maxSaveFileBytes);
  if (bytes) return std::move(*bytes);
  // A missing file keeps its own kind, so that callers can tell having no save from failing to
  // read one.
  switch (bytes.error().kind) {
    case IoError::Kind::missing: return failure(Kind::missing, bytes.error().message);
    case IoError::Kind::tooLarge: return failure(Kind::damaged, path + ": larger than any save");
    default: return failure(Kind::io, bytes.error().message);
  }
}

Result<PlayerData, SaveFileError> SaveFile::decode(const std::string& path, std::span<const std::uint8_t> bytes) {
  auto decoded = decodePlayerData(bytes);
  if (!decoded) {
    const engine::nrbf::DecodeError& fault = decoded.error();
    return Failure{SaveFileError{
        Kind::damaged, path + ": byte " + std::to_string(fault.offset) + ": " + fault.message, fault}};
  }
  return std::move(decoded->record);
}

Result<PlayerData, SaveFileError> SaveFile::readFrom(const std::string& path) const {
  auto bytes = bytesOf(path);
  if (!bytes) return Failure{bytes.error()};
  return decode(path, *bytes);
}

// Without hard links the save is copied, never renamed: renaming it would leave no save under
// its own name until the new one is in place.
Result<void, SaveFileError> SaveFile::keepBackup() const {
  // With no current save there is nothing to keep, and an older backup stays as it is.
  if (!files_->isRegularFile(path_)) return {};
  const std::string backup = backupPath();
  // A hard link cannot be made over an existing name, so the old backup has to go first.
  if (auto removed = files_->removeIfPresent(backup); !removed) return ioFailure("cannot save", removed.error());
  auto linked = files_->link(path_, backup);
  if (linked) return {};
  if (linked.error().kind != IoError::Kind::unsupported) return ioFailure("cannot save", linked.error());
  // A failed copy may be partial and must not pass for a backup; its error is reported whatever
  // the removal does.
  if (auto copied = files_->copyDurably(path_, backup); !copied) {
    (void)files_->removeIfPresent(backup);
    return ioFailure("cannot save", copied.error());
  }
  return {};
}

Result<std::uint64_t, SaveFileError> SaveFile::digestOf(const PlayerData& record) {
  auto bytes = encodePlayerData(record);
  if (!bytes) return failure(Kind::unencodable, "cannot save: " + bytes.error().message);
  // Hashes the encoded bytes, so the digest also covers the member names and the default library
  // name, and a change of layout changes it.
  return engine::fnv1a(*bytes);
}

Result<void, SaveFileError> SaveFile::write(const PlayerData& record) const {
  auto bytes = encodePlayerData(record);
  if (!bytes) return failure(Kind::unencodable, "cannot save " + path_ + ": " + bytes.error().message);

  auto replacement = engine::FileReplacement::write(*files_, path_, *bytes);
  if (!replacement) return ioFailure("cannot save", replacement.error());
  // The backup is touched only once the new content is in its temporary file, so failing to write
  // that leaves the old backup alone. With save A and backup Z, writing B ends with B as the save
  // and A as the backup.
  if (auto backup = keepBackup(); !backup) return backup;
  if (auto replaced = replacement->replace(); !replaced) return ioFailure("cannot save", replaced.error());
  // The new save is already in place here, so this error does not mean that the old one still is.
  if (auto synced = files_->syncDirectory(directory_); !synced) {
    return ioFailure("saved, but the save may not survive a power cut", synced.error());
  }
  return {};
}

Result<PlayerData, SaveFileError> SaveFile::readBackup() const { return readFrom(backupPath()); }
std::optional<Result<void, SaveFileError>> SaveFile::lasting() const {
  const engine::Files::WriteBack state = files_->writeBack();
  if (state.pending) return std::nullopt;
  if (state.failure) return Result<void, SaveFileError>(ioFailure("saved, but the save was lost", *state.failure));
  return Result<void, SaveFileError>();
}

// The backup is copied, not renamed, so that it stays should the save be lost again.
Result<PlayerData, SaveFileError> SaveFile::restoreBackup() const {
  auto bytes = bytesOf(backupPath());
  if (!bytes) return Failure{bytes.error()};
  // Decoding first keeps a malformed backup from replacing the save.
  auto record = decode(backupPath(), *bytes);
  if (!record) return record;
  // The backup's own bytes are written, not a fresh encoding, which would lose another writer's
  // library name. keepBackup is not called, since it would replace the good backup with the
  // current save.
  auto replacement = engine::FileReplacement::write(*files_, path_, *bytes);
  if (!replacement) return ioFailure("cannot restore the backup", replacement.error());
  if (auto replaced = replacement->replace(); !replaced) return ioFailure("cannot restore the backup", replaced.error());
  // A flush that fails loses nothing: after a power cut the backup is restored again.
  (void)files_->syncDirectory(directory_);
  return record;
}

Result<void, SaveFileError> SaveFile::remove() const {
  if (auto cleared = files_->removeTemporaries(path_); !cleared) return ioFailure("cannot delete the save", cleared.error());
  bool removedAny = false;
  for (const std::string& file : {backupPath(), path_}) {
    auto removed = files_->removeIfPresent(file);
    // A backup that cannot be removed ends the loop before the save is touched.
    if (!removed) return ioFailure("cannot delete the save", removed.error());
    removedAny = removedAny || *removed;
  }
  if (!removedAny) return {};
  if (auto synced = files_->syncDirectory(directory_); !synced) {
    return ioFailure("deleted the save, but the deletion may not survive a power cut", synced.error());
  }
  return {};
}
Result<void, SaveFileError> SaveFile::moveAsideDamaged() const {
  // Only the save's presence is checked; whether it is damaged is for the caller to have decided.
  if (!exists()) return failure(Kind::missing, "cannot move the save aside: " + path_ + " does not exist");
  if (auto moved = files_->rename(path_, damagedPath()); !moved) {
    return ioFailure("cannot move the save aside", moved.error());
  }
  if (auto synced = files_->syncDirectory(directory_); !synced) {
    return ioFailure("moved the save aside, but the move may not survive a power cut", synced.error());
  }
  return {};
}

}  // namespace game
