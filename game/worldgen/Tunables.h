#pragma once
// The generated worlds' numbers in one place: their sizes, the shape of the ground, caves, trees,
// lava pools, pits and loot boxes, and what the character can climb, which keeps every pit one
// it can leave. The tree, the lava pool, the pad and the box are the authored world's
// (tools/scenes/world.py, worldgen.py, loot.py and world_scene.py hold the same numbers; the
// world generator's tests check them against the world scene those tools write).
#include "game/player/Tunables.h"
#include "game/world/Tunables.h"
#include "game/world/WorldEdits.h"

namespace game::worldgen {

// The sizes the character creator offers, and the chunks the world folder keeps.
using world::WorldSize;

namespace tunables {

inline constexpr WorldSize small = world::tunables::smallWorld;
inline constexpr WorldSize medium = world::tunables::mediumWorld;
inline constexpr WorldSize large = world::tunables::largeWorld;
// Smaller worlds have no room for the spawn's flat ground, the hills and the sky over them.
inline constexpr WorldSize minimum{64, 64};
// Larger ones are refused rather than allocated: a size read from a damaged file must not ask for
// gigabytes.
inline constexpr WorldSize maximum{16384, 4096};

// Chunks are this many cells on a side; chunk (i, j) starts at cell (16 i, 16 j).
inline constexpr int chunkCells = world::chunkSize;

// The character, as the world scene makes its controller: the capsule's height and the height of
// its centre over the feet, where a spawn point puts it.
inline constexpr float characterHeight = 1.6f;
inline constexpr float characterRadius = 0.3f;
inline constexpr float spawnLift = 0.8f;
// Blocks are cubes a unit across centred on whole coordinates: a cell's top is half a unit up.
inline constexpr float halfCell = 0.5f;

// How high a jump and a pad's throw lift the feet: the speed (scaled by the walking speed, as
// the controller moves) squared over twice the gravity (scaled the same way).
inline constexpr float riseOf(float verticalSpeed) {
  return verticalSpeed * verticalSpeed * game::player::tunables::movementSpeed / (2 * game::player::tunables::gravity);
}
// Every jump pad's throw, as the world scene sets its JumpPadInfo.
inline constexpr float padBounce = 5.0f;
// Steps of the ground a jump climbs (1.73 units high: one block), and the deepest pit a pad
// throws the character out of (8.9 units: eight blocks, of which one is kept as a margin for the
// way over the rim).
inline constexpr int climbableStep = static_cast<int>(riseOf(game::player::tunables::jumpHeight));
inline constexpr int deepestPit = static_cast<int>(riseOf(padBounce)) - 1;
static_assert(climbableStep >= 1, "a jump must climb a one-block step, or the hills trap");
static_assert(deepestPit >= 3, "a pad must throw the character out of the shallowest pit");

// The ground: its level as a share of the height, kept this many rows off the floor and the top,
// and hills of value noise, octaves of (spacing in columns, amplitude in rows either way). The
// octaves' steepest slopes (1.5 x 2 x amplitude / spacing each) add up to 0.84 rows a column, under
// one, so neighbouring columns never differ by more than the one row a jump climbs.
inline constexpr int groundPercent = 62;
inline constexpr int groundMargin = 16;
struct HillOctave {
  int spacingShift;  // spacing = 1 << spacingShift columns
  int amplitudeQuarters;
};
inline constexpr HillOctave hills[] = {{11, 256}, {9, 96}, {7, 32}, {5, 10}, {3, 2}};

// The spawn point stands at the middle column, on flat bare ground this many columns either way.
inline constexpr int spawnFlat = 6;

// Under the grass, this many rows of dirt, then stone down to the floor of bedrock at row 0.
inline constexpr int dirtDepth = 3;

// Caves: winding tunnels where a value noise runs near its middle, and caverns where a coarser
// one runs high; never within the dirt, the lowest two rows or near a pit, so that they stay
// closed: a player reaches them only by digging.
inline constexpr int caveLowestRow = 2;
inline constexpr int tunnelShift = 5;      // lattice spacing 32
inline constexpr int tunnelFineShift = 4;  // lattice spacing 16
inline constexpr int tunnelBand = 2600;    // of the noise's 0..65280
inline constexpr int cavernShift = 6;      // lattice spacing 64
inline constexpr int cavernAbove = 53000;

// Features sit in slots of this many columns, at most one per slot and a column clear of the slot's
// edges, so that no two touch. Chances per slot, in thousandths, tried in this order.
inline constexpr int slotColumns = 16;
inline constexpr int treePerMille = 260;
inline constexpr int lavaPerMille = 120;
inline constexpr int pitPerMille = 90;
inline constexpr int boxPerMille = 90;

// A tree: a trunk of wood three high on flat ground, leaves over its top (world.tree).
inline constexpr int trunkHeight = 3;
struct Offset {
  int dx, dy;
};
inline constexpr Offset leafOffsets[] = {{-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}};

// A lava pool: three cells of the grass row turned to lava on ground flat a column beyond it, so
// that a character that walks in hops out on either side. Its volume reaches over the rows
// (world.lava_volume).
inline constexpr int lavaWidth = 3;
inline constexpr float lavaHeadroom = 1.6f;
inline constexpr float lavaSink = 0.2f;

// A pit: a shaft two columns wide, 3 to deepestPit rows below its highest rim, a jump pad on its
// floor, and sometimes a chamber running off its foot with a loot box at the end; cave-free rock
// around it, so that it keeps its floor and walls.
inline constexpr int pitWidth = 2;
inline constexpr int shallowestPit = 3;
inline constexpr int chamberLength = 3;
inline constexpr int chamberHeight = 2;
inline constexpr int pitRockMargin = 2;
static_assert(characterHeight <= chamberHeight, "the character must stand up in a chamber");

// A loot box stands on the ground of an air cell, its origin on the floor (loot.box).
inline constexpr float boxSink = 0.5f;

}  // namespace tunables
}  // namespace game::worldgen
