/*
 * Keeps the live settings and carries each change to the engine and to the file. A setter alters
 * the settings, then changed() applies them at once and marks them dirty; the frame step writes
 * them after a quiet spell, and SaveNow() writes them without waiting.
 */
#include "game/settings/Settings_Manager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Systems.h"
#include "engine/ui/Ui.h"
#include "game/frame/ScriptManager.h"
#include "game/settings/SettingsFile.h"

namespace game {

namespace {

// Changes come in bursts (a slider dragged): the file is written once they have settled.
constexpr double saveDelaySeconds = 0.5;

settings::SettingsFile settingsFile(const engine::Systems& s) {
  return settings::SettingsFile(s.files, s.platform.dataDirectory().string());
}

}  // namespace

// Loading does not go through changed(), so repaired values take effect but are not written back
// until something else changes.
void Settings_Manager::onCreate() {
  settings::Loaded loaded = settingsFile(systems()).load();
  for (const std::string& warning : loaded.warnings) systems().log.warning(warning);
  settings_ = loaded.settings;
  apply();
}

// Hands over every setting, whichever one changed. Percent becomes a factor, so 80 gives 0.8, and
// the input's bindings are overwritten whole.
void Settings_Manager::apply() {
  const engine::Systems& s = systems();
  s.audio.setGroupVolume(engine::AudioGroup::music, static_cast<float>(settings_.musicVolume) / 100);
  s.audio.setGroupVolume(engine::AudioGroup::effects, static_cast<float>(settings_.effectsVolume) / 100);
  s.ui.setScale(static_cast<float>(settings_.uiScale) / 100);
  s.input.bindings() = settings_.bindings;
  s.platform.setFullscreen(settings_.fullscreen);
}

void Settings_Manager::changed() {
  apply();
  dirty_ = true;
  // Each change restarts the delay: with changes at 10.0 and 10.3 seconds, the write comes in the
  // first frame at or after 10.8.
  changedAt_ = systems().time.unscaledTime;
}

void Settings_Manager::onFrame() {
  if (dirty_ && systems().time.unscaledTime - changedAt_ >= saveDelaySeconds) SaveNow();
}

void Settings_Manager::SaveNow() {
  if (!dirty_) return;
  // Cleared before the write, so a failing disk is not tried again every frame; the next change
  // brings the next attempt.
  dirty_ = false;
  if (std::string error = settingsFile(systems()).save(settings_); !error.empty())
    systems().log.error("the settings were not saved: " + error);
}

void Settings_Manager::SetMusicVolume(int percent) {
  settings_.musicVolume = std::clamp(percent, settings::tunables::minVolume, settings::tunables::maxVolume);
  changed();
}

void Settings_Manager::SetEffectsVolume(int percent) {
  settings_.effectsVolume = std::clamp(percent, settings::tunables::minVolume, settings::tunables::maxVolume);
  changed();
}

void Settings_Manager::SetUiScale(int percent) {
  settings_.uiScale = std::clamp(percent, settings::tunables::minUiScale, settings::tunables::maxUiScale);
  changed();
}

void Settings_Manager::SetFullscreen(bool on) {
  settings_.fullscreen = on;
  changed();
}

std::string Settings_Manager::Bind(engine::Action action, engine::Key key) {
  // A refusal returns before changed(), so nothing is applied or scheduled for writing.
  if (std::string why = settings_.bindings.bind(action, key); !why.empty()) return why;
  changed();
  return {};
}

void Settings_Manager::ResetBindings() {
  settings_.bindings.reset();
  changed();
}

Settings_Manager* Settings_Manager::find(const engine::Systems& systems) {
  ScriptManager* hub = ScriptManager::find(systems);
  return hub ? hub->gameObject().getComponent<Settings_Manager>() : nullptr;
}

}  // namespace game
