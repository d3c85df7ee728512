#include "game/world/WorldFolder.h"

#include <algorithm>
#include <utility>

#include "engine/platform/FileReplacement.h"
#include "game/world/Tunables.h"

namespace game::world {

namespace {

using Kind = WorldFolderError::Kind;
using engine::IoError;

Failure<WorldFolderError> ioFailure(std::string_view doing, const IoError& error) {
  return Failure{WorldFolderError{Kind::io, std::string(doing) + ": " + error.message}};
}

std::string chunkCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " chunk" : " chunks"); }

}  // namespace

WorldFolder::WorldFolder(engine::Files& files, const std::string& dataDirectory)
    : files_(&files), path_(dataDirectory + "/" + std::string(names::folder)) {}

Result<WorldManifest, std::string> WorldFolder::readManifestAt(const std::string& file, bool& missing) const {
  missing = false;
  auto bytes = files_->read(file, maxManifestBytes);
  if (!bytes) {
    missing = bytes.error().kind == IoError::Kind::missing;
    if (bytes.error().kind == IoError::Kind::tooLarge) return Failure{file + ": larger than any world's manifest"};
    return Failure{bytes.error().message};
  }
  auto manifest = decodeManifest(*bytes);
  if (!manifest) return Failure{file + ": " + manifest.error()};
  return manifest;
}

namespace {

// A world made before its first save goes with whatever save the creator wrote.
bool goesWith(const WorldManifest& manifest, std::optional<std::uint64_t> saveDigest) {
  return !saveDigest || !manifest.saveDigest || manifest.saveDigest == saveDigest;
}

}  // namespace

Result<std::optional<WorldFolder::ReadManifest>, WorldFolderError> WorldFolder::readManifest(std::optional<std::uint64_t> saveDigest) const {
  using From = ReadManifest::From;
  bool mainMissing = false, backupMissing = false;
  auto main = readManifestAt(manifestPath(), mainMissing);
  if (main && goesWith(*main, saveDigest)) return std::optional<ReadManifest>(ReadManifest{std::move(*main), From::manifest, {}});
  auto backup = readManifestAt(backupPath(), backupMissing);
  if (main) {
    // A kill, or a failure, between the world's commit and the save's: the world goes back to
    // the save the player has. With no backup that goes with it, the newer world is the better.
    if (backup && goesWith(*backup, saveDigest))
      return std::optional<ReadManifest>(ReadManifest{std::move(*backup), From::backupOfUnsaved,
                                                      manifestPath() + " was written for a save that was not; its backup, the world of the save, was loaded"});
    return std::optional<ReadManifest>(ReadManifest{std::move(*main), From::manifest, manifestPath() + " goes with no save on disk; it was loaded all the same"});
  }
  if (backup) {
    const std::string why = mainMissing ? manifestPath() + " is missing" : main.error();
    return std::optional<ReadManifest>(ReadManifest{std::move(*backup), From::backupOfUnusable, why + "; its backup was loaded"});
  }
  if (mainMissing && backupMissing) return std::optional<ReadManifest>();
  return Failure{WorldFolderError{Kind::damaged, main.error() + "; " + backup.error()}};
}

Result<std::optional<GeneratedWorld>, WorldFolderError> WorldFolder::world() const {
  auto read = readManifest();
  if (!read) return Failure{read.error()};
  if (!*read) return std::optional<GeneratedWorld>();
  return std::optional<GeneratedWorld>((*read)->manifest.world);
}

// A file that cannot be used, whether damaged or refused by the system, is set aside whole; the
// chunks that read whole from it are kept all the same.
void WorldFolder::readChunkFile(const ChunkFileEntry& entry, const WorldManifest& manifest, LoadedWorld& loaded,
                                bool& setAside) {
  const std::string file = chunkFilePath(entry.number);
  auto bytes = files_->read(file, maxChunkFileBytes(manifest.world));
  DecodedChunkFile decoded;
  if (bytes) decoded = decodeChunkFile(*bytes, entry.number, manifest);
  else if (bytes.error().kind == IoError::Kind::tooLarge) decoded.fault = "larger than the world's chunks";
  else decoded.fault = bytes.error().message;
  std::size_t lost = 0;
  for (ChunkPos c : entry.chunks) {
    auto found = decoded.chunks.find(c);
    if (found != decoded.chunks.end()) {
      loaded.edits.chunks.insert(*found);
      continue;
    }
    loaded.lostChunks.push_back(c);
    ++lost;
    if (decoded.fault.empty()) decoded.fault = "chunk " + std::to_string(c.x) + "," + std::to_string(c.y) + " is not in it";
  }
  if (decoded.fault.empty()) return;
  setAside = true;
  std::string problem = file + ": " + decoded.fault + "; " + chunkCount(lost) + " made again from the seed";
  if (!bytes && bytes.error().kind == IoError::Kind::missing) {
    loaded.problems.push_back(file + " is missing; " + chunkCount(lost) + " made again from the seed");
    return;
  }
  if (auto moved = files_->rename(file, damagedPath(file)); moved) problem += "; the file was set aside as " + damagedPath(file);
  else problem += "; it could not be set aside: " + moved.error().message;
  loaded.problems.push_back(std::move(problem));
}

Result<LoadedWorld, WorldFolderError> WorldFolder::load(std::optional<std::uint64_t> saveDigest) {
  using From = ReadManifest::From;
  auto read = readManifest(saveDigest);
  if (!read) return Failure{read.error()};
  if (!*read) return Failure{WorldFolderError{Kind::missing, path_ + " holds no world"}};
  const WorldManifest& manifest = (*read)->manifest;
  LoadedWorld loaded;
  loaded.edits.world = manifest.world;
  loaded.edits.legend = manifest.legend;
  loaded.edits.emptiedLootBoxes = manifest.emptiedLootBoxes;
  if (!(*read)->problem.empty()) loaded.problems.push_back((*read)->problem);
  // A damaged manifest is kept aside; one for a save never written is an unfinished save, undone.
  bool rewrite = (*read)->from != From::manifest;
  if ((*read)->from == From::backupOfUnusable && files_->isRegularFile(manifestPath()))
    (void)files_->rename(manifestPath(), damagedPath(manifestPath()));
  if ((*read)->from == From::backupOfUnsaved) (void)files_->removeIfPresent(manifestPath());
  WorldManifest kept = manifest;
  kept.chunkFiles.clear();
  for (const ChunkFileEntry& entry : manifest.chunkFiles) {
    bool setAside = false;
    readChunkFile(entry, manifest, loaded, setAside);
    if (setAside) rewrite = true;
    else kept.chunkFiles.push_back(entry);
  }
  current_ = std::move(kept);
  // The chunks read whole from a file set aside have no file now: this save writes them.
  if (rewrite)
    if (auto saved = save(loaded.edits, {}, manifest.saveDigest); !saved) loaded.problems.push_back("the world could not be written again: " + saved.error().message);
  return loaded;
}

Result<void, WorldFolderError> WorldFolder::create(const GeneratedWorld& world, std::vector<engine::BlockLook> legend) {
  if (auto made = files_->createDirectory(path_); !made) return ioFailure("cannot make the world", made.error());
  WorldManifest manifest;
  manifest.world = world;
  manifest.legend = std::move(legend);
  if (auto committed = commit(manifest, false); !committed) return committed;
  removeStaleChunkFiles(&manifest, nullptr);
  return {};
}

// Chunks keep their file unless they changed; the chunks without one (changed, new, or read
// from a file set aside) go into the new file, with those of the oldest files while there are
// too many. A new world or legend leaves no old file usable.
WorldManifest WorldFolder::nextManifest(const WorldEdits& edits, const std::set<ChunkPos>& changed,
                                        std::vector<ChunkPos>& written, std::optional<std::uint64_t> saveDigest) const {
  WorldManifest next;
  next.saveDigest = saveDigest;
  next.world = edits.world;
  next.legend = edits.legend;
  next.emptiedLootBoxes = edits.emptiedLootBoxes;
  next.generation = current_ ? current_->generation + 1 : 1;
  std::vector<ChunkFileEntry> kept;
  std::set<ChunkPos> placed;
  if (current_ && current_->world == edits.world && current_->legend == edits.legend) {
    for (const ChunkFileEntry& entry : current_->chunkFiles) {
      ChunkFileEntry still{entry.number, {}};
      for (ChunkPos c : entry.chunks)
        if (edits.chunks.contains(c) && !changed.contains(c)) still.chunks.push_back(c), placed.insert(c);
      if (!still.chunks.empty()) kept.push_back(std::move(still));
    }
  }
  for (const auto& [c, cells] : edits.chunks)
    if (!placed.contains(c)) written.push_back(c);
  std::size_t dropped = 0;
  const auto fileCount = [&] { return kept.size() - dropped + (written.empty() ? 0 : 1); };
  while (fileCount() > static_cast<std::size_t>(tunables::maxChunkFiles)) {
    const std::vector<ChunkPos>& oldest = kept[dropped++].chunks;
    written.insert(written.end(), oldest.begin(), oldest.end());
  }
  std::sort(written.begin(), written.end());
  next.chunkFiles.assign(kept.begin() + static_cast<std::ptrdiff_t>(dropped), kept.end());
  if (!written.empty()) next.chunkFiles.push_back({next.generation, written});
  return next;
}

// Flushed under its own name before the manifest names it.
Result<void, WorldFolderError> WorldFolder::writeChunkFile(const WorldEdits& edits, std::uint64_t number,
                                                           const std::vector<ChunkPos>& chunks) {
  std::vector<std::pair<ChunkPos, const ChunkCells*>> records;
  records.reserve(chunks.size());
  for (ChunkPos c : chunks) records.emplace_back(c, &edits.chunks.at(c));
  const std::vector<std::uint8_t> bytes = encodeChunkFile(number, records);
  auto replacement = engine::FileReplacement::write(*files_, chunkFilePath(number), bytes);
  if (!replacement) return ioFailure("cannot save the world", replacement.error());
  if (auto replaced = replacement->replace(); !replaced) return ioFailure("cannot save the world", replaced.error());
  if (auto synced = files_->syncDirectory(path_); !synced) return ioFailure("cannot save the world", synced.error());
  return {};
}

// Without hard links the manifest is copied, never renamed, so that it keeps its name until the
// new one replaces it.
Result<void, WorldFolderError> WorldFolder::keepManifestBackup() {
  if (!files_->isRegularFile(manifestPath())) return {};
  if (auto removed = files_->removeIfPresent(backupPath()); !removed) return ioFailure("cannot save the world", removed.error());
  auto linked = files_->link(manifestPath(), backupPath());
  if (linked) return {};
  if (linked.error().kind != IoError::Kind::unsupported) return ioFailure("cannot save the world", linked.error());
  if (auto copied = files_->copyDurably(manifestPath(), backupPath()); !copied) {
    (void)files_->removeIfPresent(backupPath());
    return ioFailure("cannot save the world", copied.error());
  }
  return {};
}

// The rename is the commit point. A new world keeps no backup: the world before it must never
// come back in its place.
Result<void, WorldFolderError> WorldFolder::commit(const WorldManifest& manifest, bool keepBackup) {
  auto replacement = engine::FileReplacement::write(*files_, manifestPath(), encodeManifest(manifest));
  if (!replacement) return ioFailure("cannot save the world", replacement.error());
  if (keepBackup) {
    if (auto kept = keepManifestBackup(); !kept) return kept;
  } else if (auto removed = files_->removeIfPresent(backupPath()); !removed) {
    return ioFailure("cannot save the world", removed.error());
  }
  if (auto replaced = replacement->replace(); !replaced) return ioFailure("cannot save the world", replaced.error());
  current_ = manifest;
  if (auto synced = files_->syncDirectory(path_); !synced)
    return ioFailure("saved the world, but it may not survive a power cut", synced.error());
  return {};
}

Result<void, WorldFolderError> WorldFolder::save(const WorldEdits& edits, const std::set<ChunkPos>& changed,
                                                 std::optional<std::uint64_t> saveDigest) {
  if (auto made = files_->createDirectory(path_); !made) return ioFailure("cannot save the world", made.error());
  std::vector<ChunkPos> written;
  const WorldManifest next = nextManifest(edits, changed, written, saveDigest);
  if (!written.empty())
    if (auto file = writeChunkFile(edits, next.generation, written); !file) return file;
  // Without a world made or read first, the manifest on disk is none this folder knows the files
  // of: it would make a backup whose files are gone.
  const std::optional<WorldManifest> previous = current_;
  if (auto committed = commit(next, previous.has_value()); !committed) return committed;
  removeStaleChunkFiles(&next, previous ? &*previous : nullptr);
  return {};
}

// A file that cannot be removed now is removed by a later save; it is in nobody's way.
void WorldFolder::removeStaleChunkFiles(const WorldManifest* current, const WorldManifest* backup) {
  auto names = files_->listDirectory(path_);
  if (!names) return;
  std::set<std::uint64_t> named;
  for (const WorldManifest* manifest : {current, backup})
    if (manifest)
      for (const ChunkFileEntry& entry : manifest->chunkFiles) named.insert(entry.number);
  bool removedAny = false;
  for (const std::string& name : *names) {
    std::uint64_t number = 0;
    if (!isChunkFileName(name, number) || named.contains(number)) continue;
    if (auto removed = files_->removeIfPresent(path_ + "/" + name); removed && *removed) removedAny = true;
  }
  if (removedAny) (void)files_->syncDirectory(path_);
}

Result<void, WorldFolderError> WorldFolder::remove() {
  bool removedAny = false;
  for (const std::string& file : {backupPath(), manifestPath()}) {
    auto removed = files_->removeIfPresent(file);
    if (!removed) return ioFailure("cannot delete the world", removed.error());
    removedAny = removedAny || *removed;
  }
  current_.reset();
  if (!removedAny) return {};
  (void)files_->removeTemporaries(manifestPath());
  if (auto synced = files_->syncDirectory(path_); !synced)
    return ioFailure("deleted the world, but the deletion may not survive a power cut", synced.error());
  removeStaleChunkFiles(nullptr, nullptr);
  return {};
}

}  // namespace game::world
