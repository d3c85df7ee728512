#pragma once
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Plays clips on its object: one clip of its own (play/stop, optionally looping, as music does)
// and any number of one-shots that overlap freely. Pitch and volume apply to everything it is
// playing, one-shots included, also when changed while they play.
//
// A spatial source is heard from the AudioListener: at its volume within minDistance of it,
// fading linearly to silence at maxDistance. Without a listener it is heard as any other.
class AudioSource : public Component {
 public:
  bool playOnAwake = true;
  // Music is heard at the music volume, everything else at the effects volume.
  bool music = false;

  float volume() const { return volume_; }
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

  // Plays the source's clip from its start (restarting it if it plays).
  void play();
  // Stops the clip and every one-shot.
  void stop();
  // Plays `clip` once over whatever plays, at the source's pitch and its volume times `volumeScale`.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // The source's own clip is playing (one-shots do not count).
  bool isPlaying() const;
  // What the listener hears of the volume, 0 to 1: 1 unless spatial.
  float attenuation() const;
  // What the source's own clip is heard at (its volume times its group's); 0 when not playing.
  float heardVolume() const;

  // From the Audio service when this source or the listener may have moved: the voices follow
  // the distance.
  void followPose();
  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<AudioSource>& b) {
    b.field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("clip", &AudioSource::clip_)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatial", &AudioSource::spatial_)
        .field("minDistance", &AudioSource::minDistance_)
        .field("maxDistance", &AudioSource::maxDistance_)
        .field("music", &AudioSource::music);
    b.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
  }

 private:
  struct OneShot {
    VoiceHandle voice;
    float volumeScale;
  };
  void forgetEnded();
  // Gives the voices the volume as heard now.
  void applyVolume();
  AudioGroup group() const { return music ? AudioGroup::music : AudioGroup::effects; }

  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool spatial_ = false;
  float minDistance_ = 1;
  float maxDistance_ = 20;
  float heard_ = -1;  // the attenuation the voices last got
  // The listener and the poses of both when the distance was last looked at.
  const Transform* heardFrom_ = nullptr;
  uint64_t heardPoses_ = 0;
  std::shared_ptr<AudioClip> clip_;
  Audio* audio_ = nullptr;  // while enabled on an active object
  VoiceHandle main_;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
