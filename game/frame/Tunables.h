#pragma once
// The numbers of the game frame.

namespace game::tunables {

// Seconds the loading screen grows before the next scene starts loading.
inline constexpr double loadingScreenSeconds = 1.0;

}  // namespace game::tunables
