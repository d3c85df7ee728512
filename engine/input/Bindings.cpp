/*
 * Finds actions by name or by key and rebinds them, using the Action value as the index into both
 * the name table and keys_. bind() puts each request through refusal() first, so a refused key
 * leaves the bindings as they were.
 */
#include "engine/input/Bindings.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

constexpr std::string_view actionNames[] = {"left", "right", "jump"};
static_assert(std::size(actionNames) == KeyBindings::actionCount);

}  // namespace

std::string_view actionName(Action action) { return actionNames[static_cast<size_t>(action)]; }

std::optional<Action> actionFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(actionNames); ++i)
    if (actionNames[i] == name) return static_cast<Action>(i);
  return std::nullopt;
}

std::optional<Action> KeyBindings::actionOf(Key key) const {
  const auto it = std::find(keys_.begin(), keys_.end(), key);
  if (it == keys_.end()) return std::nullopt;
  return static_cast<Action>(it - keys_.begin());
}

std::string KeyBindings::bind(Action action, Key key) {
  if (std::string why = refusal(key); !why.empty()) return why;
  Key& slot = keys_[static_cast<size_t>(action)];
  // Must run before the slot is overwritten, since the other action takes the key still in it.
  // From the defaults, binding A to jump gives walkLeft Space, then jump A. Rebinding an action to
  // its own key copies the slot onto itself.
  if (const auto other = actionOf(key)) keys_[static_cast<size_t>(*other)] = slot;
  slot = key;
  return {};
}

std::string KeyBindings::refusal(Key key) {
  const std::string name(keyName(key));
  switch (key) {
    case Key::Escape: return "Escape cannot be bound: it cancels a rebinding";
    case Key::Return:
    case Key::Tab: return name + " cannot be bound: it works the menus from the keyboard";
    case Key::LeftGui:
    case Key::RightGui: return name + " cannot be bound: it belongs to the system";
    default: return {};
  }
}

}  // namespace engine
