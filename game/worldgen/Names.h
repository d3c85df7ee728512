#pragma once
// The blocks a generated world is made of, by the names the game knows them by: the item a
// broken block gives (hence the object's name) and the material it is drawn with, as the
// authored world's map letters make them (tools/scenes/world.py). Dirt is a grass block under
// its dirt look. Bedrock, the floor and the walls no one can break, is a block off the block
// layer, which the player's rays select.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/blocks/Tunables.h"

namespace game::worldgen::names {

struct Look {
  std::string_view name;
  std::string_view material;
  int layer = game::blocks::tunables::blockLayer;
};

// The layer of bedrock: the default one, off the block layer.
inline constexpr int bedrockLayer = 0;

inline constexpr std::string_view grassItem = "Grass Block";
inline constexpr std::string_view stoneItem = "Stone Block";
inline constexpr std::string_view woodItem = "Wood Block";
inline constexpr std::string_view leavesItem = "Leaves";

// Every generated section has this legend, in this order (the authored world's), so that cells
// of two sections (the whole world and one chunk regenerated alone) compare as numbers.
inline constexpr std::array<Look, 6> legend{{
    {grassItem, "Grass Block"},
    {grassItem, "Materials/Dirt"},
    {stoneItem, "Stone Block"},
    {woodItem, "Wood Block"},
    {leavesItem, "Leaves"},
    {"Bedrock", "Materials/Bedrock", bedrockLayer},
}};

// A cell's value in the section: 0 is air, k is legend[k - 1].
enum Cell : uint16_t { air = 0, grass, dirt, stone, wood, leaves, bedrock };

}  // namespace game::worldgen::names
