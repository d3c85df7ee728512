#pragma once
// The scenes, the shared objects the game finds by name, and the sounds and cues several
// subsystems share, as the content names them.
#include <string_view>

namespace game::frame::names {

// Scenes of the build, in the order a player meets them.
inline constexpr std::string_view mainMenuScene = "Scene_MainMenu";
inline constexpr std::string_view playerCreationScene = "Scene_PlayerCreation";
inline constexpr std::string_view worldScene = "Scene_World_01";

// The persistent object carrying the managers, made from this template by the main menu.
inline constexpr std::string_view universalObject = "UniversalComponents";
inline constexpr std::string_view universalTemplate = "Prefabs/UniversalComponents";

// The player's character, in the creator and in the world, and the world's camera.
inline constexpr std::string_view character = "Character";
inline constexpr std::string_view mainCamera = "Main Camera";

// Sounds that the windows and buttons of several subsystems share.
namespace sounds {
inline constexpr const char* windowOpen = "Inventory_Open";
inline constexpr const char* windowClose = "Inventory_Close";
// A tap, and what cannot be done.
inline constexpr const char* tick = "Inventory_SlotPress";
inline constexpr const char* menuButton = "MainMenu_Buttons";
}  // namespace sounds

namespace cues {
// A pressed button's own animator state.
inline constexpr const char* buttonPress = "Button_Press";
inline constexpr const char* loadingScreenEnlarge = "LoadingScreen_Enlarge";
}  // namespace cues

}  // namespace game::frame::names
