#pragma once
// The gamepad as the input system sees it: the buttons and axes of a standard controller, named
// as SDL's game controller API names them ("a", "dpleft", "leftx", ...), so that scripts, logs
// and the platform speak of them alike.
#include <optional>
#include <string_view>

namespace engine {

// In SDL's order; "a" is the south face button whatever the pad prints on it.
enum class GamepadButton {
  a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright,
  count
};
enum class GamepadAxis { leftx, lefty, rightx, righty, lefttrigger, righttrigger, count };

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::string_view gamepadButtonName(GamepadButton button);
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);
std::string_view gamepadAxisName(GamepadAxis axis);

// Sticks rest a little off centre: readings within this of 0 count as 0, and beyond it the
// reading is rescaled so that full deflection still reads 1.
inline constexpr float gamepadDeadZone = 0.25f;
float withoutDeadZone(float value);

}  // namespace engine
