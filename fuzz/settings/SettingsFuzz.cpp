// settings.json as the game reads it at start-up. Whatever the text, a settings file of ours
// yields settings within their ranges, every action keeps a key that may be bound, and no two
// actions share one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/settings/Settings.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "settings read out of bounds: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace game::settings;
  const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded() || !isSettingsJson(json)) return 0;
  std::vector<std::string> repairs;
  const Settings s = fromJson(json, repairs);
  if (s.musicVolume < tunables::minVolume || s.musicVolume > tunables::maxVolume) fail("music volume");
  if (s.effectsVolume < tunables::minVolume || s.effectsVolume > tunables::maxVolume) fail("effects volume");
  if (s.uiScale < tunables::minUiScale || s.uiScale > tunables::maxUiScale) fail("UI scale");
  std::set<engine::Key> keys;
  for (size_t a = 0; a < engine::KeyBindings::actionCount; ++a) {
    const engine::Key key = s.bindings.key(static_cast<engine::Action>(a));
    if (!engine::KeyBindings::refusal(key).empty()) fail("a key that cannot be bound");
    keys.insert(key);
  }
  if (keys.size() != engine::KeyBindings::actionCount) fail("a key bound twice");
  return 0;
}
