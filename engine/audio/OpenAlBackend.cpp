#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/QuietSoundLibraries.h"

namespace engine {
namespace {

// OpenAL wants a pitch above 0 and caps it; keep inside what every implementation takes.
float alPitch(float pitch) { return std::clamp(pitch, 0.01f, 16.0f); }

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(std::unique_ptr<QuietSoundLibraries> quiet, ALCdevice* device, ALCcontext* context)
      : quiet_(std::move(quiet)), device_(device), context_(context) {}

  ~OpenAlBackend() override {
    if (!sources_.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
      alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    if (!retired_.empty()) alDeleteBuffers(static_cast<ALsizei>(retired_.size()), retired_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  // Makes up to `count` sources; a device may allow fewer.
  void makeSources(int count) {
    for (int i = 0; i < count; ++i) {
      ALuint source = 0;
      alGetError();
      alGenSources(1, &source);
      if (alGetError() != AL_NO_ERROR) break;
      // Sounds play flat, not placed in space.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
      sources_.push_back(source);
    }
  }

  int voiceCount() const override { return static_cast<int>(sources_.size()); }

  void start(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch, float gain, bool loop) override {
    const ALuint source = sources_[static_cast<size_t>(voice)];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    alSourcef(source, AL_PITCH, alPitch(pitch));
    alSourcef(source, AL_GAIN, std::max(gain, 0.0f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
  }
  void stop(int voice) override { alSourceStop(sources_[static_cast<size_t>(voice)]); }
  bool isPlaying(int voice) const override {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void setPitch(int voice, float pitch) override { alSourcef(sources_[static_cast<size_t>(voice)], AL_PITCH, alPitch(pitch)); }
  void setGain(int voice, float gain) override { alSourcef(sources_[static_cast<size_t>(voice)], AL_GAIN, std::max(gain, 0.0f)); }

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
  };

  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    Buffer& b = buffers_[clip.get()];
    if (b.id && !b.clip.expired() && b.clip.lock() == clip) return b.id;
    // A clip that died may have left its address to this one; its buffer may still be queued on a
    // source, so it is kept until shutdown rather than deleted under a playing voice.
    if (b.id) retired_.push_back(b.id);
    alGenBuffers(1, &b.id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b.id, format, clip->samples().data(), static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)),
                 clip->sampleRate());
    b.clip = clip;
    return b.id;
  }

  // Kept while the device is open: ALSA may still report (an underrun, a lost device) in play.
  std::unique_ptr<QuietSoundLibraries> quiet_;
  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<ALuint> sources_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<ALuint> retired_;
};

}  // namespace

std::unique_ptr<AudioBackend> createOpenAlBackend(int voices, std::string& error) {
  auto quiet = std::make_unique<QuietSoundLibraries>();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no sound device (OpenAL could not open the default device)";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "the sound device refused an OpenAL context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  auto backend = std::make_unique<OpenAlBackend>(std::move(quiet), device, context);
  backend->makeSources(voices);
  if (backend->voiceCount() == 0) {
    error = "the sound device gave no OpenAL sources";
    return nullptr;
  }
  return backend;
}

}  // namespace engine
