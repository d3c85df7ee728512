#pragma once
// The keyboard's keys the engine knows, by the names scripts, logs and the settings file use.
#include <optional>
#include <string_view>

namespace engine {

// The first twenty keep their places (older code and data count on none of the numbers, but
// keeping them costs nothing); the rest follow.
enum class Key {
  A, D, S, W, Space, O, P, Num1, Left, Right, Up, Down, Escape, Return, Backspace, Delete, Home, End, Tab, F12,
  B, C, E, F, G, H, I, J, K, L, M, N, Q, R, T, U, V, X, Y, Z,
  Num0, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftGui, RightGui,
  count
};
// Script and log names: "A", "Space", "1", "Left", "LeftShift", ...
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace engine
