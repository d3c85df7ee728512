#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"

namespace engine {

// A sound as 16-bit PCM, mono or stereo, interleaved.
class AudioClip : public Resource {
 public:
  AudioClip(std::vector<int16_t> samples, int channels, int sampleRate);

  const std::vector<int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::vector<int16_t> samples_;
  int channels_;
  int sampleRate_;
};

// Decodes a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits or 32-bit float, one or two channels.
// Null with a message naming the file and the fault when it is anything else or truncated.
std::shared_ptr<AudioClip> decodeWav(const std::vector<uint8_t>& bytes, const std::string& file, std::string& error);
std::shared_ptr<AudioClip> readWav(const std::filesystem::path& file, std::string& error);

// Registers ".wav" clips with the store.
void installAudioClipLoader(Resources& resources);

}  // namespace engine
