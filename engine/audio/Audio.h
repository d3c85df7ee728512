#pragma once
// The audio service: a fixed pool of voices shared by every audio source, and the log of what
// was played (the state dump's "log.sounds").
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource;
class GameObject;
class Transform;

// A voice lent to a source; it stops being the holder's once the voice is reclaimed or stolen.
struct VoiceHandle {
  int voice = -1;
  uint32_t generation = 0;
  explicit operator bool() const { return voice >= 0; }
};

struct SoundRecord {
  uint64_t frame = 0;
  std::string name;  // the clip's name
  float pitch = 1;
  float volume = 1;
  bool loop = false;
};

// The two volumes a player sets: the music's, and every other sound's.
enum class AudioGroup { effects, music, count };

class Audio : public Service {
 public:
  static constexpr int defaultVoices = 32;

  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend, bool device);

  // Starts `clip` on a free voice. When every voice is busy the oldest one-shot is stolen (a
  // looping voice only when all are looping). Every play is logged.
  // The voice is heard at `volume` times its group's volume.
  VoiceHandle play(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume, bool loop,
                   AudioGroup group = AudioGroup::effects);
  void stop(VoiceHandle handle);
  bool isPlaying(VoiceHandle handle) const;
  void setPitch(VoiceHandle handle, float pitch);
  void setVolume(VoiceHandle handle, float volume);
  // 0..1 (clamped; 1 by default), heard at once on the voices playing in the group.
  void setGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return groupVolumes_[static_cast<size_t>(group)]; }
  // What the voice is heard at: its volume times its group's; 0 when it is no longer the holder's.
  float heardVolume(VoiceHandle handle) const;

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // Voices still playing; ones that played out are reclaimed first.
  int busyVoices();
  // False when playing silently, without a sound device.
  bool hasDevice() const { return device_; }

  // Where spatial sources are heard from: the position of the live AudioListener, if any.
  void setListener(const Transform* listener) { listener_ = listener; }
  const Transform* listener() const { return listener_; }

  // Spatial sources, from AudioSource::onEnable/onDisable.
  void join(AudioSource& source);
  void leave(AudioSource& source);
  // Once a frame: spatial sources that moved, or all of them when the listener did, take their
  // new distance. A still world costs nothing here.
  void followMoves();

  // Every play since the last clear, in order: the dump's "log.sounds".
  const EventLog<SoundRecord>& playLog() const { return log_; }
  void clearPlayLog() { log_.clear(); }

 private:
  struct Voice {
    uint32_t generation = 0;
    bool busy = false;
    bool loop = false;
    uint64_t started = 0;  // order of starting, to find the oldest
    AudioGroup group = AudioGroup::effects;
    float volume = 1;
  };
  float gainOf(const Voice& voice) const { return voice.volume * groupVolume(voice.group); }
  bool holds(VoiceHandle handle) const;
  void reclaim();
  int freeVoice();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  bool device_;
  std::vector<Voice> voices_;
  uint64_t starts_ = 0;
  std::array<float, static_cast<size_t>(AudioGroup::count)> groupVolumes_{1, 1};
  EventLog<SoundRecord> log_;
  const Transform* listener_ = nullptr;
  std::vector<AudioSource*> spatial_;
  MotionJournal::Reader motionReader_;
  const Transform* heardFrom_ = nullptr;  // the listener at the last followMoves
  uint64_t listenerPoses_ = 0;            // its chain version then
  std::vector<GameObject*> walk_;         // scratch for followMoves
};

}  // namespace engine
