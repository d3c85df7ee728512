// The files of a world folder. The manifest (JSON) says which generated world the folder holds
// and in which chunk file each kept chunk lies; it is the folder's commit point, replaced whole
// by each save. A chunk file holds the chunks one save wrote, each record with its own
// checksum, so that damage loses only the chunks it touches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/world/WorldEdits.h"

namespace game::world {

inline constexpr int worldFolderFormat = 1;

struct ChunkFileEntry {
  // The generation of the save that wrote the file, which names it.
  std::uint64_t number = 0;
  // The chunks whose latest cells it holds.
  std::vector<ChunkPos> chunks;
  bool operator==(const ChunkFileEntry&) const = default;
};

struct WorldManifest {
  GeneratedWorld world;
  // Counts the saves; each writes its chunk file under its own generation.
  std::uint64_t generation = 0;
  std::vector<engine::BlockLook> legend;
  std::set<CellPos> emptiedLootBoxes;
  // Oldest first.
  std::vector<ChunkFileEntry> chunkFiles;
  // The digest of the save written with this world (SaveFile::digestOf), none for a world made
  // before its first save: a kill between the two commits leaves the one manifest that goes
  // with the save on disk.
  std::optional<std::uint64_t> saveDigest;
  bool operator==(const WorldManifest&) const = default;
};

std::vector<std::uint8_t> encodeManifest(const WorldManifest& manifest);
// Fails with what is wrong and where, for a message naming the file.
Result<WorldManifest, std::string> decodeManifest(std::span<const std::uint8_t> bytes);
// The largest manifest a world can need, with room to spare.
inline constexpr std::size_t maxManifestBytes = 16u << 20;

// The name of chunk file `number` in the folder.
std::string chunkFileName(std::uint64_t number);
// Whether a name is one chunkFileName gives, and its number.
bool isChunkFileName(const std::string& name, std::uint64_t& number);

std::vector<std::uint8_t> encodeChunkFile(std::uint64_t number, const std::vector<std::pair<ChunkPos, const ChunkCells*>>& chunks);

struct DecodedChunkFile {
  // The records that are whole and fit the world.
  std::map<ChunkPos, ChunkCells> chunks;
  // Why a record was refused, or the file as a whole; empty when all was well.
  std::string fault;
};
// The chunks of chunk file `number` of the world in `manifest`. A file that is not one at all
// (cut short, another file's header) gives no chunks.
DecodedChunkFile decodeChunkFile(std::span<const std::uint8_t> bytes, std::uint64_t number, const WorldManifest& manifest);
// The size of a chunk file holding every chunk of the world: the most a read takes.
std::size_t maxChunkFileBytes(const GeneratedWorld& world);

}  // namespace game::world
