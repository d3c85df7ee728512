// The save file in a data directory: whether it exists, reading it, replacing it without
// ever leaving a half-written save behind, deleting it, and moving a damaged one aside.
// Nothing here throws; every failure comes back as a SaveFileError.
#pragma once

#include <optional>
#include <string>

#include "game/save/DecodeError.h"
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
  std::optional<DecodeError> fault;  // for damaged: where in the file and what
};

class SaveFile {
 public:
  // The save lives at directory + "/playerData.dat"; the directory must exist to write.
  explicit SaveFile(std::string directory);

  const std::string& directory() const { return directory_; }
  const std::string& path() const { return path_; }
  // The previous save, kept by each write.
  std::string backupPath() const { return path_ + ".bak"; }
  // Where moveAsideDamaged puts an unreadable save.
  std::string damagedPath() const { return path_ + ".damaged"; }
  // Written and flushed before it replaces the save.
  std::string temporaryPath() const { return path_ + ".tmp"; }

  bool exists() const;
  Result<PlayerData, SaveFileError> read() const;

  // Writes a temporary file, flushes it, keeps the current save as backupPath(), then renames
  // the temporary file over the save. On failure the current save is left as it was.
  Result<void, SaveFileError> write(const PlayerData& record) const;

  // Deletes the save, its backup and any temporary file an interrupted write left; a
  // damaged file moved aside stays. Succeeds when there was nothing to delete.
  Result<void, SaveFileError> remove() const;

  // Renames the save to damagedPath(), replacing an older damaged file, so that a new
  // game can be saved while the bad file stays for inspection.
  Result<void, SaveFileError> moveAsideDamaged() const;

 private:
  enum class Backup { none, linked, movedAside };
  Result<Backup, SaveFileError> keepBackup() const;

  std::string directory_;
  std::string path_;
};

}  // namespace game
