/*
 * Plays a source's own clip and its one-shots on voices borrowed from the Audio service, which it
 * holds from onEnable() to onDisable(). The source keeps handles, not voices, so any of them may
 * go stale when a voice ends or is stolen. Each voice's volume is the source's volume times
 * heard_, the last applied attenuation, times the scale for a one-shot.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

void AudioSource::applyVolume() {
  if (!audio_) return;
  heard_ = attenuation();
  audio_->setVolume(main_, volume_ * heard_);
  for (const OneShot& s : oneShots_) audio_->setVolume(s.voice, volume_ * heard_ * s.volumeScale);
}

// With distances 1 and 20, a source 10.5 away gets 1 - 9.5 / 19 = 0.5. The two early returns leave
// the division only for a maximum above the minimum, so it cannot divide by zero.
float AudioSource::attenuation() const {
  const Transform* listener = audio_ ? audio_->listener() : nullptr;
  if (!spatial_ || !listener) return 1;
  const float distance = glm::distance(transform().position(), listener->position());
  if (distance <= minDistance_) return 1;
  if (distance >= maxDistance_) return 0;
  return 1 - (distance - minDistance_) / (maxDistance_ - minDistance_);
}

// Only a change the ear could tell reaches the voices.
void AudioSource::followPose() {
  if (!spatial_ || !audio_) return;
  const Transform* listener = audio_->listener();
  const uint64_t poses = transform().chainVersion() + (listener ? listener->chainVersion() : 0);
  if (listener == heardFrom_ && poses == heardPoses_) return;
  heardFrom_ = listener;
  heardPoses_ = poses;
  // The comparison is with the attenuation last applied, so slow drift adds up until it passes
  // 0.001.
  if (std::abs(attenuation() - heard_) > 1e-3f) applyVolume();
}

void AudioSource::setPitch(float pitch) {
  pitch_ = pitch;
  if (!audio_) return;
  audio_->setPitch(main_, pitch_);
  forgetEnded();
  for (const OneShot& s : oneShots_) audio_->setPitch(s.voice, pitch_);
}

void AudioSource::play() {
  if (!audio_ || !clip_) return;
  // Stopping first releases the old voice; overwriting main_ alone would leave it playing with no
  // handle to stop it.
  audio_->stop(main_);
  heard_ = attenuation();
  main_ = audio_->play(clip_, pitch_, volume_ * heard_, loop_, group());
}

void AudioSource::stop() {
  if (!audio_) return;
  audio_->stop(main_);
  main_ = {};
  for (const OneShot& s : oneShots_) audio_->stop(s.voice);
  oneShots_.clear();
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!audio_ || !clip) return;
  // Dropping ended entries here keeps the list from growing with every shot fired.
  forgetEnded();
  // Refreshes heard_, which the new shot's volume is computed from on the next line.
  applyVolume();
  oneShots_.push_back({audio_->play(clip, pitch_, volume_ * heard_ * volumeScale, false, group()), volumeScale});
}

bool AudioSource::isPlaying() const { return audio_ && audio_->isPlaying(main_); }

float AudioSource::heardVolume() const { return isPlaying() ? audio_->heardVolume(main_) : 0.0f; }

void AudioSource::forgetEnded() {
  // Voices that played out or were stolen by another source are no longer ours.
  std::erase_if(oneShots_, [&](const OneShot& s) { return !audio_->isPlaying(s.voice); });
}

void AudioSource::onEnable() {
  audio_ = engine().find<Audio>();
  if (audio_ && spatial_) audio_->join(*this);
  if (playOnAwake) play();
}

// audio_ is cleared last because both stop() and leave() need it.
void AudioSource::onDisable() {
  stop();
  if (audio_ && spatial_) audio_->leave(*this);
  audio_ = nullptr;
}

}  // namespace engine
