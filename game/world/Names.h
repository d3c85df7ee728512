#pragma once
// The files of the world folder, as the data directory names them.
#include <string_view>

namespace game::world::names {

// The folder beside the save, and in it the manifest, its backup and what is set aside.
inline constexpr std::string_view folder = "world";
inline constexpr std::string_view manifest = "world.manifest";
inline constexpr std::string_view backupSuffix = ".bak";
inline constexpr std::string_view damagedSuffix = ".damaged";
// Chunk file N is this stem followed by N.
inline constexpr std::string_view chunkFileStem = "chunks.";

}  // namespace game::world::names
