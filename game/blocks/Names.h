#pragma once
// Block building's names in one place: the modes, the templates and tags it finds, the input
// axis that cancels a destroy, and the routine, sounds and cues it starts or plays by name.

namespace game::blocks::names {

// The block manipulation modes.
inline constexpr const char* modeNone = "None";
inline constexpr const char* modePlusMinus = "PlusMinus";
inline constexpr const char* modeMinus = "Minus";

inline constexpr const char* tempPlacementTemplate = "Prefabs/Block_TempPlacement";
inline constexpr const char* instantiatableTemplate = "Prefabs/Block_Instantiatable";
inline constexpr const char* pickupTemplate = "Prefabs/Block_Pickup";
inline constexpr const char* tempPlacementTag = "TempPlacementBlock";
// The world's floor: blocks of this name stand off the block layer, so that none is ever
// selected and broken.
inline constexpr const char* bedrockName = "Bedrock";
// Pick-ups carry this tag, so that the state dump finds them.
inline constexpr const char* pickupTag = "Pickup";

// A reading of this input axis cancels a running destroy.
inline constexpr const char* cancelAxisName = "Horizontal";

inline constexpr const char* destroyRoutine = "DestroyBlock";

namespace sounds {
inline constexpr const char* placements = "Block_BlockPlacements";
inline constexpr const char* place = "Block_PlaceBlock";
inline constexpr const char* destroy = "Block_Destroy";
}  // namespace sounds

namespace cues {
inline constexpr const char* windowOpen = "BlockManipulation_Open";
inline constexpr const char* windowClose = "BlockManipulation_Close";
}  // namespace cues

}  // namespace game::blocks::names
