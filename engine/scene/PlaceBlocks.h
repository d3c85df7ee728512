#pragma once
#include "engine/core/World.h"
#include "engine/scene/BlockSection.h"

namespace engine {

// The template every block of a section is made from, and where a look's material goes on it.
inline constexpr const char* blockTemplate = "Prefabs/Block_Instantiatable";
inline constexpr const char* blockLookComponent = "MeshRenderer";
inline constexpr const char* blockLookField = "material";

// Makes the section's blocks in the world's active scene, awake: one object per cell, from
// blockTemplate, named after its look and drawn with the look's material, bottom row first and
// left to right, as a scene of one template instance per block made them. A template or material
// that cannot be used throws ContentError naming the look, leaving no block behind.
void placeBlocks(World& world, const BlockSection& section);

}  // namespace engine
