#pragma once
// The settings' ranges and defaults, in whole percent. The defaults are how the game always
// sounded and looked: full volume, the UI at the size the window gives it, in a window.
namespace game::settings::tunables {

inline constexpr int minVolume = 0, maxVolume = 100, defaultVolume = 100;
inline constexpr int minUiScale = 75, maxUiScale = 150, defaultUiScale = 100;
inline constexpr bool defaultFullscreen = false;

}  // namespace game::settings::tunables
