#pragma once
// SDL's keycodes as the engine's keys: one table for every Key, so that whatever the Key list
// names (rebinding, scripts, play) a window and the browser's canvas deliver.
#include <cstdint>
#include <optional>

#include "engine/input/Keys.h"

namespace engine {

// The Key an SDL keycode (SDL_Keycode) stands for (the keypad's Enter is Return); nothing for
// keys the engine does not know.
std::optional<Key> keyFromSdl(int32_t sdlKeycode);

}  // namespace engine
