#pragma once
// The player's settings and their JSON form, as settings.json holds them:
//   {"format": "blockside-settings", "musicVolume": 80, "effectsVolume": 100, "uiScale": 125,
//    "fullscreen": false, "bindings": {"left": "A", "right": "D", "jump": "Space"}}
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Bindings.h"
#include "game/settings/Tunables.h"

namespace game::settings {

struct Settings {
  int musicVolume = tunables::defaultVolume;
  int effectsVolume = tunables::defaultVolume;
  int uiScale = tunables::defaultUiScale;
  bool fullscreen = tunables::defaultFullscreen;
  engine::KeyBindings bindings;
};

nlohmann::json toJson(const Settings& settings);

// The settings a file's JSON holds. Values out of range are clamped, and values of the wrong
// kind, keys that cannot be bound or a key bound twice are put back to their defaults; each
// repair is added to `repairs`, naming the value.
Settings fromJson(const nlohmann::json& json, std::vector<std::string>& repairs);

// Whether the JSON is a settings file of ours at all (an object with our format tag).
bool isSettingsJson(const nlohmann::json& json);

}  // namespace game::settings
