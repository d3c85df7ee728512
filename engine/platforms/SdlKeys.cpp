#include "engine/platforms/SdlKeys.h"

#include <SDL2/SDL.h>

#include <array>
#include <utility>

namespace engine {
namespace {

// In the Key list's order. One too many does not compile; one too few leaves the last entry
// unset, which the assertion catches.
constexpr std::array<SDL_Keycode, static_cast<size_t>(Key::count)> keycodes{
    SDLK_a, SDLK_d, SDLK_s, SDLK_w, SDLK_SPACE, SDLK_o, SDLK_p, SDLK_1, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN,
    SDLK_ESCAPE, SDLK_RETURN, SDLK_BACKSPACE, SDLK_DELETE, SDLK_HOME, SDLK_END, SDLK_TAB, SDLK_F12,
    SDLK_b, SDLK_c, SDLK_e, SDLK_f, SDLK_g, SDLK_h, SDLK_i, SDLK_j, SDLK_k, SDLK_l, SDLK_m, SDLK_n, SDLK_q, SDLK_r,
    SDLK_t, SDLK_u, SDLK_v, SDLK_x, SDLK_y, SDLK_z,
    SDLK_0, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_7, SDLK_8, SDLK_9,
    SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11,
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_LGUI, SDLK_RGUI};
static_assert(keycodes.back() == SDLK_RGUI);

// Other keys that arrive as one of the list's.
constexpr std::pair<SDL_Keycode, Key> aliases[] = {{SDLK_KP_ENTER, Key::Return}};

}  // namespace

std::optional<Key> keyFromSdl(int32_t sdlKeycode) {
  for (size_t k = 0; k < keycodes.size(); ++k)
    if (keycodes[k] == sdlKeycode) return static_cast<Key>(k);
  for (const auto& [code, key] : aliases)
    if (code == sdlKeycode) return key;
  return std::nullopt;
}

}  // namespace engine
