#include "game/frame/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Resources.h"

namespace game {

void SoundManager::onCreate() {
  audioSource = gameObject().getComponent<engine::AudioSource>();
  soundEffects = systems().resources.loadAll<engine::AudioClip>("SFX");
}

// The list is small; a walk with a name compare per clip is all it takes.
void SoundManager::PlaySoundOnce(const std::string& soundName) {
  if (!audioSource) return;
  for (const auto& clip : soundEffects)
    if (clip->name() == soundName) audioSource->playOneShot(clip, 1.0f);
}

}  // namespace game
