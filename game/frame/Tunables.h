#pragma once
// The numbers of the game frame.

namespace game::frame::tunables {

// Seconds the loading screen grows before the next scene starts loading.
inline constexpr double loadingScreenSeconds = 1.0;

}  // namespace game::frame::tunables
