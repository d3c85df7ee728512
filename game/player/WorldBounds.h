// Where in Scene_World_01 a saved position may put the character back. The authored world's
// blocks (content/Worlds/World_01.txt) have their centres from x 0 to 219 and from y 0 to 39; a
// generated world's from 0 to one less than its width and height.
// Beyond them a character can stand only on an edge block, less than one unit past its
// centre, or be in the sky, from where it falls back onto the blocks: a tower of placed blocks
// or a jump pad takes it above the map. Anywhere else it falls out of the world.
#pragma once

#include "game/world/WorldChoice.h"

namespace game {

struct WorldBounds {
  float minX, maxX, minY, maxY;

  // False for a NaN coordinate, which fails every comparison.
  bool contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};

// One unit beyond the outermost blocks at the sides and below, and a hundred above the top.
constexpr WorldBounds restorablePositionsIn(world::WorldSize cells) {
  return {-1, static_cast<float>(cells.width), -1, static_cast<float>(cells.height - 1 + 100)};
}
inline constexpr world::WorldSize authoredWorld{220, 40};
inline constexpr WorldBounds restorablePositions = restorablePositionsIn(authoredWorld);

// The bounds of the world entered for this choice.
constexpr WorldBounds restorablePositionsOf(const world::WorldChoice& entered) {
  return entered.kind == world::WorldChoice::Kind::generated ? restorablePositionsIn(entered.size) : restorablePositions;
}

// The lowest blocks, the floor of bedrock, have their centres at y 0 under every column, so only
// a character that walked off an end of the world gets below them. From there it would fall for
// ever; it dies instead, as in lava.
inline constexpr float fallDeathHeight = restorablePositions.minY;

}  // namespace game
