/*
 * Maps keys to names and back through one table whose positions are the Key values.
 */
#include "engine/input/Keys.h"

#include <iterator>

namespace engine {
namespace {

// Keep this in the order of Key: Num1 has value 7, so the eighth name is "1". The assertion below
// catches a missing name but not two swapped ones.
constexpr std::string_view keyNames[] = {
    "A", "D", "S", "W", "Space", "O", "P", "1", "Left", "Right", "Up", "Down", "Escape", "Return", "Backspace",
    "Delete", "Home", "End", "Tab", "F12",
    "B", "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "Q", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "LeftGui", "RightGui"};
static_assert(std::size(keyNames) == static_cast<size_t>(Key::count));

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(keyNames); ++i)
    if (keyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

// Key::count is no key and would index past the table.
std::string_view keyName(Key key) { return keyNames[static_cast<size_t>(key)]; }

}  // namespace engine
