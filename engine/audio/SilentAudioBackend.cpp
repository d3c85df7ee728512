#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class SilentAudioBackend final : public AudioBackend {
 public:
  SilentAudioBackend(const Time& time, int voices) : time_(time), voices_(static_cast<size_t>(voices)) {}

  int voiceCount() const override { return static_cast<int>(voices_.size()); }

  void start(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch, float, bool loop) override {
    voices_[index(voice)] = {clip->length(), 0, time_.unscaledTime, std::max(pitch, 0.0f), loop, true};
  }
  void stop(int voice) override { voices_[index(voice)].playing = false; }
  bool isPlaying(int voice) const override {
    const Voice& v = voices_[index(voice)];
    return v.playing && (v.loop || position(v) < v.length);
  }
  void setPitch(int voice, float pitch) override {
    Voice& v = voices_[index(voice)];
    // The part played so far went at the old pitch.
    v.position = position(v);
    v.since = time_.unscaledTime;
    v.pitch = std::max(pitch, 0.0f);
  }
  void setGain(int, float) override {}

 private:
  struct Voice {
    double length = 0;    // seconds of clip
    double position = 0;  // seconds of clip played up to `since`
    double since = 0;     // the frame clock's time (sounds play on while the world stands still)
    float pitch = 1;
    bool loop = false;
    bool playing = false;
  };
  size_t index(int voice) const {
    assert(voice >= 0 && static_cast<size_t>(voice) < voices_.size());
    return static_cast<size_t>(voice);
  }
  double position(const Voice& v) const { return v.position + (time_.unscaledTime - v.since) * v.pitch; }

  const Time& time_;
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> createSilentAudioBackend(const Time& time, int voices) {
  return std::make_unique<SilentAudioBackend>(time, voices);
}

}  // namespace engine
