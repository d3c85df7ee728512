#pragma once
// What a sound device must offer the audio service: a fixed set of voices, each playing one clip
// at a time. The service decides which voice plays what.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct Time;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual int voiceCount() const = 0;
  // Plays `clip` on `voice` from its start, replacing whatever the voice played.
  virtual void start(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch, float gain, bool loop) = 0;
  virtual void stop(int voice) = 0;
  // False once the voice's clip has played out (never, while looping) or it was stopped.
  virtual bool isPlaying(int voice) const = 0;
  virtual void setPitch(int voice, float pitch) = 0;
  virtual void setGain(int voice, float gain) = 0;
};

// No device: voices "play" for their clip's length at their pitch in game time, so that playing,
// reclaiming and stealing behave as with a device.
std::unique_ptr<AudioBackend> createSilentAudioBackend(const Time& time, int voices);

// The default OpenAL device with `voices` sources (library engine_audio_openal, which the desktop
// platform links). Null with a reason when there is no device.
std::unique_ptr<AudioBackend> createOpenAlBackend(int voices, std::string& error);

}  // namespace engine
