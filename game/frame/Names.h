#pragma once
// The scenes and the shared objects the game finds by name, as the content names them.
#include <string_view>

namespace game::names {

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

}  // namespace game::names
