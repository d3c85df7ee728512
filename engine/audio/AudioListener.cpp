/*
 * Makes its transform the Audio service's listener while enabled, and on disable clears it only if
 * still current.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::onEnable() {
  audio_ = engine().find<Audio>();
  if (audio_) audio_->setListener(&transform());
}

void AudioListener::onDisable() {
  if (audio_ && audio_->listener() == &transform()) audio_->setListener(nullptr);
  audio_ = nullptr;
}

}  // namespace engine
