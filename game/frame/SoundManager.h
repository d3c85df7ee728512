#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// Sound effects by name, all played as overlapping one-shots on the universal object's source.
class SoundManager : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> soundEffects;
  engine::AudioSource* audioSource = nullptr;

  void onCreate() override;
  // Plays every loaded clip of exactly this name once; an unknown name plays nothing.
  void PlaySoundOnce(const std::string& soundName);

  static void reflect(engine::TypeBuilder<SoundManager>& b) { b.op("PlaySoundOnce", &SoundManager::PlaySoundOnce); }
};

}  // namespace game
