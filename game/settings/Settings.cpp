/*
 * Converts between the settings structure and its JSON form. Reading starts from a default-built
 * structure, and each reader overwrites its value only when the key is there and usable. A missing
 * key therefore keeps its default silently, while an unusable or out-of-range one adds a line to
 * the repairs. Percentages and the switch are judged one by one, the key bindings only as a set.
 */
#include "game/settings/Settings.h"

#include <algorithm>
#include <array>

#include "game/settings/Names.h"

namespace game::settings {

using nlohmann::json;

namespace {

// On entry `out` holds the default, which is why the message for a wrong kind can print it as the
// value in force.
void readPercent(const json& j, const char* key, int lo, int hi, int& out, std::vector<std::string>& repairs) {
  if (!j.contains(key)) return;
  const json& v = j[key];
  if (!v.is_number()) {
    repairs.push_back(std::string(key) + " is not a number; it is " + std::to_string(out));
    return;
  }
  // Clamping happens in double because casting a double too big for int is undefined. With the
  // range 0..100, 1e12 becomes 100 with a repair, while 79.6 is in range and is cut to 79 without
  // one.
  const double read = v.get<double>();
  const int clamped = static_cast<int>(std::clamp(read, static_cast<double>(lo), static_cast<double>(hi)));
  if (read < lo || read > hi)
    repairs.push_back(std::string(key) + " " + v.dump() + " is outside " + std::to_string(lo) + ".." +
                      std::to_string(hi) + "; it is " + std::to_string(clamped));
  out = clamped;
}

// Strict about the kind: 1 or "true" in quotes is reported and leaves `out` as it was.
void readBool(const json& j, const char* key, bool& out, std::vector<std::string>& repairs) {
  if (!j.contains(key)) return;
  if (j[key].is_boolean()) out = j[key].get<bool>();
  else repairs.push_back(std::string(key) + " is not true or false; it is " + (out ? "true" : "false"));
}

// Each action's key; a key that is unknown, refused, or bound twice puts every binding back.
void readBindings(const json& j, engine::KeyBindings& out, std::vector<std::string>& repairs) {
  if (!j.contains("bindings")) return;
  const json& b = j["bindings"];
  // Keys gather in this local copy, so a fault found late leaves `out` untouched. An action
  // missing from the file keeps its default key, and that key still counts in the duplicate check
  // below.
  std::array<engine::Key, engine::KeyBindings::actionCount> keys = engine::KeyBindings::defaults;
  std::string fault = b.is_object() ? "" : "bindings is not an object";
  for (size_t i = 0; i < keys.size() && fault.empty(); ++i) {
    const std::string action(engine::actionName(static_cast<engine::Action>(i)));
    if (!b.contains(action)) continue;
    // A value that is not a string ends up as no key, just like an unknown name, so both give the
    // same message.
    const auto key = b[action].is_string() ? engine::keyFromName(b[action].get<std::string>()) : std::nullopt;
    if (!key) fault = "the key " + b[action].dump() + " for " + action + " is no key";
    else if (std::string why = engine::KeyBindings::refusal(*key); !why.empty()) fault = why;
    else keys[i] = *key;
  }
  // This waits until every key is read, so a file that merely swaps two defaults passes.
  for (size_t i = 0; i < keys.size() && fault.empty(); ++i)
    if (std::count(keys.begin(), keys.end(), keys[i]) > 1) fault = std::string(engine::keyName(keys[i])) + " is bound twice";
  if (!fault.empty()) {
    repairs.push_back(fault + "; the keys are the defaults");
    return;
  }
  // Binding a key held elsewhere swaps the two actions. As the keys are all different here, a
  // later bind cannot take a key from an action already set.
  for (size_t i = 0; i < keys.size(); ++i) out.bind(static_cast<engine::Action>(i), keys[i]);
}

}  // namespace

json toJson(const Settings& s) {
  json bindings = json::object();
  for (size_t i = 0; i < engine::KeyBindings::actionCount; ++i) {
    const auto action = static_cast<engine::Action>(i);
    bindings[std::string(engine::actionName(action))] = std::string(engine::keyName(s.bindings.key(action)));
  }
  return {{"format", std::string(names::format)}, {"musicVolume", s.musicVolume}, {"effectsVolume", s.effectsVolume},
          {"uiScale", s.uiScale},                  {"fullscreen", s.fullscreen},   {"bindings", bindings}};
}

// The order of the tests matters: indexing a const JSON value needs an object that has the key. A
// tag that is not a string simply compares unequal.
bool isSettingsJson(const json& j) {
  return j.is_object() && j.contains("format") && j["format"] == std::string(names::format);
}

Settings fromJson(const json& j, std::vector<std::string>& repairs) {
  Settings s;
  readPercent(j, "musicVolume", tunables::minVolume, tunables::maxVolume, s.musicVolume, repairs);
  readPercent(j, "effectsVolume", tunables::minVolume, tunables::maxVolume, s.effectsVolume, repairs);
  readPercent(j, "uiScale", tunables::minUiScale, tunables::maxUiScale, s.uiScale, repairs);
  readBool(j, "fullscreen", s.fullscreen, repairs);
  readBindings(j, s.bindings, repairs);
  return s;
}

}  // namespace game::settings
