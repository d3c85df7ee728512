// Where in Scene_World_01 a saved position may put the character back. The world's blocks
// (content/Worlds/World_01.txt) have their centres from x 0 to 219 and from y 0 to 39.
// Beyond them a character can stand only on an edge block, less than one unit past its
// centre, or be in the sky, from where it falls back onto the blocks: a tower of placed blocks
// or a jump pad takes it above the map. Anywhere else it falls out of the world.
#pragma once

namespace game {

struct WorldBounds {
  float minX, maxX, minY, maxY;

  // False for a NaN coordinate, which fails every comparison.
  bool contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

// One unit beyond the outermost blocks at the sides and below, and a hundred above the top.
inline constexpr WorldBounds restorablePositions{-1, 220, -1, 139};

// The lowest blocks, the floor of bedrock, have their centres at y 0 under every column, so only
// a character that walked off an end of the world gets below them. From there it would fall for
// ever; it dies instead, as in lava.
inline constexpr float fallDeathHeight = restorablePositions.minY;

}  // namespace game
