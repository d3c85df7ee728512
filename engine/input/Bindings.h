#pragma once
// Which key does what: the player's actions and the keys bound to them. The keyboard half of the
// actions Input reports (Input.h adds the gamepad's half).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Keys.h"

namespace engine {

enum class Action { walkLeft, walkRight, jump, count };
// "left", "right", "jump": the settings file's and the state dump's names.
std::string_view actionName(Action action);
std::optional<Action> actionFromName(std::string_view name);

class KeyBindings {
 public:
  static constexpr size_t actionCount = static_cast<size_t>(Action::count);
  // A, D and Space: the keys the game has always walked and jumped with.
  static constexpr std::array<Key, actionCount> defaults{Key::A, Key::D, Key::Space};

  Key key(Action action) const { return keys_[static_cast<size_t>(action)]; }
  std::optional<Action> actionOf(Key key) const;

  // Binds `key` to `action`. A key already bound to another action swaps: that action takes
  // this one's old key, so every action keeps a key. "" when done, else why the key cannot be
  // bound (see refusal).
  std::string bind(Action action, Key key);
  void reset() { keys_ = defaults; }

  // Why a key cannot be bound, or "" when it can: Escape cancels a rebinding, Return and Tab
  // work the UI from the keyboard, and the system keys belong to the system.
  static std::string refusal(Key key);

 private:
  std::array<Key, actionCount> keys_ = defaults;
};

}  // namespace engine
