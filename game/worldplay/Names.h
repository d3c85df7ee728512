#pragma once
// The templates generated worlds place their objects from, and the names those objects take.
#include <string_view>

namespace game::worldplay::names {

inline constexpr const char* jumpPadTemplate = "Prefabs/World/JumpPad";
inline constexpr const char* lootBoxTemplate = "Prefabs/World/LootBox";
inline constexpr const char* lavaTemplate = "Prefabs/World/Lava";
inline constexpr const char* lavaCellTemplate = "Prefabs/World/LavaCell";

// As the authored world's scene names them: the game finds pads and boxes by these names.
inline constexpr std::string_view jumpPad = "JumpPad";
inline constexpr std::string_view lootBox = "LootBox";
// Pool N is this stem followed by N, from 1.
inline constexpr std::string_view lavaStem = "Lava_";

}  // namespace game::worldplay::names
