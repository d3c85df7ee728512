#pragma once
// Where the character can go in a generated world by walking, jumping and jump pads alone, and
// the places it cannot leave: tools/scenes/reach.py's simulation, frame by frame as the game moves
// the character, over a block section instead of a map.
#include <set>
#include <utility>
#include <vector>

#include "game/worldgen/WorldGenerator.h"

namespace worldgen_test {

// The numbers of the simulation that the world scene holds: the character's capsule, and each
// jump pad's trigger volume (about the pad's cell centre) and throw.
struct SceneRules {
  double halfWidth = 0, height = 0;
  double padHalfWidth = 0, padBottom = 0, padTop = 0, padBounce = 0;
};

// A standing place: the column and the row the feet stand in (on the top of the cell below).
using Place = std::pair<int, int>;

// The place of the spawn point.
Place spawnPlace(const game::worldgen::GeneratedWorld& world);

struct Reach {
  // Where the simulation starts: the spawn point, and beside each tree's trunk, where a player who
  // chopped through it stands.
  std::set<Place> starts;
  // Reachable from the starts, and those of them from which no start can be reached.
  std::set<Place> reached;
  std::vector<Place> trapped;
};

Reach reachOf(const game::worldgen::GeneratedWorld& world, const SceneRules& rules);

// Whether the character at its spawn position stands in a lava pool's volume.
bool inLava(const game::worldgen::GeneratedWorld& world, const SceneRules& rules, double x, double feet);

}  // namespace worldgen_test
