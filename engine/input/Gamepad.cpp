/*
 * Converts gamepad buttons and axes to and from their names through tables indexed by enum value,
 * and filters raw axis readings. Both lookups by name go through byName(), which gives nullopt for
 * a name not in the table.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr std::string_view buttonNames[] = {"a",         "b",          "x",            "y",             "back",
                                            "guide",     "start",      "leftstick",    "rightstick",    "leftshoulder",
                                            "rightshoulder", "dpup",   "dpdown",       "dpleft",        "dpright"};
// Checks the count only: the names must also stand in the enum's order, or a button answers to
// another's name.
static_assert(std::size(buttonNames) == static_cast<size_t>(GamepadButton::count));

constexpr std::string_view axisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(axisNames) == static_cast<size_t>(GamepadAxis::count));

template <class E, size_t N>
std::optional<E> byName(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) { return byName<GamepadButton>(buttonNames, name); }
std::string_view gamepadButtonName(GamepadButton button) { return buttonNames[static_cast<size_t>(button)]; }
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name) { return byName<GamepadAxis>(axisNames, name); }
std::string_view gamepadAxisName(GamepadAxis axis) { return axisNames[static_cast<size_t>(axis)]; }

float withoutDeadZone(float value) {
  // Without this a NaN would come out of std::min as 1 and read as full deflection.
  if (!std::isfinite(value)) return 0;
  const float magnitude = std::min(1.0f, std::abs(value));
  if (magnitude <= gamepadDeadZone) return 0;
  // Output grows from 0 at the zone's edge, without a jump: -0.625 gives 0.375 / 0.75 with the
  // sign put back, so -0.5.
  return std::copysign((magnitude - gamepadDeadZone) / (1 - gamepadDeadZone), value);
}

}  // namespace engine
