// Encodes a PlayerData record as a save file's bytes and decodes it back: one MS-NRBF
// message holding one "PlayerData" object. The decoder accepts exactly that record
// sequence and reports the first fault with its byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/DecodeError.h"
#include "game/save/PlayerData.h"
#include "game/save/Result.h"

namespace game {

// The module name our writer puts in the file's library record. Other writers name their
// own module; the decoder accepts any name.
inline constexpr std::string_view blocksideLibraryName =
    "Blockside, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view playerDataClassName = "PlayerData";

// Longest character or library name, in bytes, either side will handle: far beyond any
// real name, small enough that a damaged length prefix cannot demand a huge allocation.
inline constexpr std::size_t maxSaveStringBytes = std::size_t{1} << 20;

// No well-formed save file is longer: two strings at their limit with their prefixes, and a
// generous allowance for the fixed records (under 1 KiB).
inline constexpr std::size_t maxSaveFileBytes = 2 * (maxSaveStringBytes + 16) + 4096;

struct EncodeError {
  std::string message;
};

struct DecodedPlayerData {
  PlayerData record;
  std::string libraryName;
};

// Fails, writing nothing, when a name is not UTF-8 or is longer than maxSaveStringBytes, since
// the decoder would refuse such a file.
Result<std::vector<std::uint8_t>, EncodeError> encodePlayerData(
    const PlayerData& record, std::string_view libraryName = blocksideLibraryName);

Result<DecodedPlayerData, engine::nrbf::DecodeError> decodePlayerData(std::span<const std::uint8_t> bytes);

}  // namespace game
