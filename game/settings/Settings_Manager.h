#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "game/settings/Settings.h"

namespace game {

// The player's settings, on the universal object so that they last the whole game: read from
// settings.json when the universal object is made, handed to the engine (the music and effects
// volumes to the audio, the UI scale to the UI, the key bindings to the input, fullscreen to
// the platform), and written back a moment after each change, when the settings window closes,
// and when the game ends.
class Settings_Manager : public engine::Component {
 public:
  const settings::Settings& current() const { return settings_; }

  // Each takes whole percent, clamped to its range (settings/Tunables.h).
  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);
  void SetUiScale(int percent);
  void SetFullscreen(bool on);
  // "" when bound (a key bound elsewhere swaps), else why the key was refused.
  std::string Bind(engine::Action action, engine::Key key);
  void ResetBindings();
  // Writes the settings now if anything changed since they were last written.
  void SaveNow();

  void onCreate() override;
  void onFrame() override;
  void onDestroy() override { SaveNow(); }
  static void reflect(engine::TypeBuilder<Settings_Manager>&) {}

  // The universal object's, when it has been made.
  static Settings_Manager* find(const engine::Systems& systems);

 private:
  void apply();
  void changed();

  settings::Settings settings_;
  bool dirty_ = false;
  double changedAt_ = 0;
};

}  // namespace game
