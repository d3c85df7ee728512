// The world folder beside the save ("world" in the data directory): what a generated world
// needs to come back. A save writes the chunks it changed into one new chunk file, flushes it,
// then replaces the manifest, which names every chunk file of its generation, keeping the old
// one as a backup; the manifest's rename is the commit point, so a kill at any moment leaves
// the old world or the new one, never a mix. Files no manifest names any more are removed after
// the commit. A damaged or missing chunk file is set aside (renamed, never deleted), and the
// chunks lost with it are reported, to be generated again from the seed. A folder without a
// manifest holds no generated world: the save was made in the authored world.
//
// Every file operation goes through the platform's files service. Nothing here throws.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/core/Result.h"
#include "game/world/Names.h"
#include "game/world/WorldEdits.h"
#include "game/world/WorldFolderFormat.h"

namespace game::world {

struct WorldFolderError {
  enum class Kind {
    missing,  // the folder holds no world
    damaged,  // neither the manifest nor its backup is whole
    io,       // the system refused an operation
  };
  Kind kind;
  std::string message;  // names the file and the fault
};

struct LoadedWorld {
  WorldEdits edits;
  // Chunks whose file was damaged or missing: generate them again from the seed.
  std::vector<ChunkPos> lostChunks;
  // One line for each file set aside or missing, and for a backup loaded in the manifest's place:
  // for the log and the player.
  std::vector<std::string> problems;
};

class WorldFolder {
 public:
  WorldFolder(engine::Files& files, const std::string& dataDirectory);

  const std::string& path() const { return path_; }
  std::string manifestPath() const { return path_ + "/" + std::string(names::manifest); }
  std::string backupPath() const { return manifestPath() + std::string(names::backupSuffix); }
  std::string chunkFilePath(std::uint64_t number) const { return path_ + "/" + chunkFileName(number); }
  // Where an unusable file is set aside.
  static std::string damagedPath(const std::string& file) { return file + std::string(names::damagedSuffix); }

  // The generated world the folder holds, or none.
  Result<std::optional<GeneratedWorld>, WorldFolderError> world() const;

  // Reads the folder's world back and makes it the one the next save writes to. The backup
  // stands in for a damaged or missing manifest, and for one written for a save that never
  // followed it: `saveDigest` is SaveFile::digestOf the save loaded, none without one. What was
  // set aside is written again at once without it, so that the next start finds a whole folder.
  Result<LoadedWorld, WorldFolderError> load(std::optional<std::uint64_t> saveDigest = std::nullopt);

  // Makes the folder hold a new world with no edits, and no backup of the world before.
  Result<void, WorldFolderError> create(const GeneratedWorld& world, std::vector<engine::BlockLook> legend);

  // Writes `edits` after the last create, load or save: `changed` names the chunks whose cells
  // changed since. Chunks no longer among the edits are dropped. `saveDigest` is that of the
  // save to be written next, which the world goes with. Fails before the commit with the old
  // world in place, or after it (a flush) with the new one.
  Result<void, WorldFolderError> save(const WorldEdits& edits, const std::set<ChunkPos>& changed,
                                      std::optional<std::uint64_t> saveDigest = std::nullopt);

  // Removes the world (the backup first, so that it never comes back in the manifest's
  // place), then its chunk files. What was set aside stays.
  Result<void, WorldFolderError> remove();

 private:
  struct ReadManifest {
    WorldManifest manifest;
    enum class From { manifest, backupOfUnusable, backupOfUnsaved } from = From::manifest;
    std::string problem;
  };
  // The manifest, or its backup when it is damaged or missing or when only the backup goes with
  // the save; none when neither is there.
  Result<std::optional<ReadManifest>, WorldFolderError> readManifest(std::optional<std::uint64_t> saveDigest = std::nullopt) const;
  Result<WorldManifest, std::string> readManifestAt(const std::string& file, bool& missing) const;
  void readChunkFile(const ChunkFileEntry& entry, const WorldManifest& manifest, LoadedWorld& loaded, bool& setAside);
  WorldManifest nextManifest(const WorldEdits& edits, const std::set<ChunkPos>& changed, std::vector<ChunkPos>& written,
                             std::optional<std::uint64_t> saveDigest) const;
  Result<void, WorldFolderError> writeChunkFile(const WorldEdits& edits, std::uint64_t number, const std::vector<ChunkPos>& chunks);
  Result<void, WorldFolderError> commit(const WorldManifest& manifest, bool keepBackup);
  Result<void, WorldFolderError> keepManifestBackup();
  // Chunk files neither manifest names: those of older saves and of saves a kill cut short.
  void removeStaleChunkFiles(const WorldManifest* current, const WorldManifest* backup);

  engine::Files* files_;
  std::string path_;
  // The manifest on disk, as the last create, load or save left it.
  std::optional<WorldManifest> current_;
};

}  // namespace game::world
