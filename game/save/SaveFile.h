// The save file in a data directory: whether it exists, reading it, replacing it without
// ever leaving a half-written save behind, deleting it, moving an unusable one aside, and
// restoring the backup each write keeps. Every file operation goes through the platform's
// files service. Nothing here throws; every failure comes back as a SaveFileError.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/serial/DecodeError.h"
#include "game/save/PlayerData.h"
#include "game/save/Result.h"

namespace game {

struct SaveFileError {
  enum class Kind {
    missing,      // there is no save file
    damaged,      // the file exists but is not a well-formed save
    unencodable,  // the record cannot be stored (see encodePlayerData); nothing was written
    io,           // the system refused an operation
  };
  Kind kind;
  std::string message;               // names the file and the fault
  std::optional<engine::nrbf::DecodeError> fault;  // for damaged: where in the file and what
};

class SaveFile {
 public:
  // The save lives at directory + "/playerData.dat"; the directory must exist to write.
  SaveFile(engine::Files& files, std::string directory);

  const std::string& directory() const { return directory_; }
  const std::string& path() const { return path_; }
  // The previous save, kept by each write.
  std::string backupPath() const { return path_ + ".bak"; }
  // Where moveAsideDamaged puts an unusable save.
  std::string damagedPath() const { return path_ + ".damaged"; }
  // Written and flushed before it replaces the save: a name of this process's own, so that no
  // two writers ever rename each other's files.
  std::string temporaryPath() const { return files_->temporaryPathFor(path_); }

  // What tells one save's contents from another's, equal for equal records: a world folder
  // written with a save records it, so that a load pairs the two. Fails as write() would.
  static Result<std::uint64_t, SaveFileError> digestOf(const PlayerData& record);

  bool exists() const;
  bool backupExists() const;
  Result<PlayerData, SaveFileError> read() const;

  // Clears the temporary files earlier writers left, writes a temporary file, flushes it,
  // keeps the current save as backupPath() (a second name for it, or a copy where the file
  // system has no hard links), then renames the temporary file over the save. The save stays
  // readable under its own name until that rename, so a failure or a kill at any step leaves
  // the previous save in place.
  Result<void, SaveFileError> write(const PlayerData& record) const;

  Result<PlayerData, SaveFileError> readBackup() const;
  // Whether what write() wrote has reached lasting storage: nothing yet while the files
  // service still writes it back (a browser page, Files::writeBack), else the outcome.
  std::optional<Result<void, SaveFileError>> lasting() const;

  // Reads the backup and, when it is a well-formed save, makes a copy of it the save again.
  // The backup itself stays.
  Result<PlayerData, SaveFileError> restoreBackup() const;

  // Deletes the temporary files interrupted writes left, the backup and the save, the save
  // last, so that an interrupted delete never leaves a backup to come back in its place; a
  // damaged file moved aside stays. Succeeds when there was nothing to delete.
  Result<void, SaveFileError> remove() const;

  // Renames the save to damagedPath(), replacing an older damaged file, so that a new
  // game can be saved while the bad file stays for inspection.
  Result<void, SaveFileError> moveAsideDamaged() const;

 private:
  Result<std::vector<std::uint8_t>, SaveFileError> bytesOf(const std::string& path) const;
  static Result<PlayerData, SaveFileError> decode(const std::string& path, std::span<const std::uint8_t> bytes);
  Result<PlayerData, SaveFileError> readFrom(const std::string& path) const;
  Result<void, SaveFileError> keepBackup() const;

  engine::Files* files_;
  std::string directory_;
  std::string path_;
};

}  // namespace game
