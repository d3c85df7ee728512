/*
 * Decodes WAVE bytes into interleaved 16-bit samples and registers that decoder as a resource
 * loader. decodeWav() walks the RIFF chunks, needs the format chunk before the sample data, and
 * returns at the first data chunk. checkFormat() runs before any sample is read, and sampleAt()
 * relies on it for the widths and codes it handles. Failures travel as a null clip with a message
 * until the loader turns them into a ContentError.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatFloat = 3;
constexpr uint16_t formatExtensible = 0xfffe;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened before its shift, since shifting 0x80 or more by 24 as an int would
// reach the sign bit.
uint32_t u32(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24; }

struct Format {
  uint16_t code = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
};

int16_t sampleAt(const uint8_t* p, const Format& f) {
  switch (f.bits) {
    // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    case 8: return static_cast<int16_t>((p[0] - 128) << 8);
    case 16: return static_cast<int16_t>(u16(p));
    // Little-endian, so skipping the first byte drops the lowest 8 of the 24 bits.
    case 24: return static_cast<int16_t>(u16(p + 1));
    default: break;
  }
  if (f.code == formatFloat) {
    float v;
    const uint32_t bits = u32(p);
    std::memcpy(&v, &bits, sizeof v);
    // Scaling by 32767 keeps full scale within int16_t: 1.0 gives 32767, -1.0 gives -32767 and 0.5
    // rounds to 16384.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  return static_cast<int16_t>(u32(p) >> 16);
}

std::string checkFormat(const Format& f) {
  const bool pcm = f.code == formatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.code == formatFloat && f.bits == 32;
  if (!pcm && !flt) return "unsupported sample format " + std::to_string(f.code) + " with " + std::to_string(f.bits) + " bits";
  if (f.channels != 1 && f.channels != 2) return std::to_string(f.channels) + " channels (only mono and stereo are played)";
  // The upper bound also keeps the rate within int for the cast in decodeWav().
  if (f.rate < 1000 || f.rate > 384000) return "sample rate " + std::to_string(f.rate) + " out of range";
  return {};
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  assert((channels == 1 || channels == 2) && sampleRate > 0 && samples_.size() % static_cast<size_t>(channels) == 0);
}

std::shared_ptr<AudioClip> decodeWav(const std::vector<uint8_t>& bytes, const std::string& file, std::string& error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    error = file + ": " + why;
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  Format format;
  bool haveFormat = false;
  // The condition guarantees a whole 8-byte chunk header. An unknown chunk of size 3 moves the
  // position by 8 + 3 + 1 = 12; a size running past the end simply ends the loop.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const uint32_t size = u32(chunk + 4);
    const uint8_t* body = chunk + 8;
    const size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return fail("truncated format chunk");
      // The offsets are out of order because the braces follow Format's members: code, channels,
      // bits, rate.
      format = {u16(body), u16(body + 2), u16(body + 14), u32(body + 4)};
      // WAVE_FORMAT_EXTENSIBLE keeps the real format code at the start of its sub-format GUID.
      if (format.code == formatExtensible) {
        if (size < 40) return fail("truncated extensible format chunk");
        format.code = u16(body + 24);
      }
      if (std::string why = checkFormat(format); !why.empty()) return fail(why);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return fail("sample data before the format chunk");
      const size_t width = format.bits / 8u;
      // Some writers leave the size of a final data chunk too large: take what is there.
      const size_t length = std::min<size_t>(size, available);
      std::vector<int16_t> samples;
      samples.reserve(length / width);
      // Seven bytes of 16-bit stereo give three samples, the odd byte being left out; the resize
      // below then trims them to two, one whole frame.
      for (size_t i = 0; i + width <= length; i += width) samples.push_back(sampleAt(body + i, format));
      // A cut-off last frame is dropped.
      samples.resize(samples.size() - samples.size() % format.channels);
      return std::make_shared<AudioClip>(std::move(samples), format.channels, static_cast<int>(format.rate));
    }
    // Chunks are padded to an even length.
    at += 8 + static_cast<size_t>(size) + (size & 1u);
  }
  return fail(haveFormat ? "no sample data" : "no format chunk");
}

std::shared_ptr<AudioClip> readWav(const std::filesystem::path& file, std::string& error) {
  auto bytes = readRegularFile(file.string(), maxContentFileBytes);
  if (!bytes) {
    error = bytes.error().message;
    return nullptr;
  }
  return decodeWav(*bytes, file.string(), error);
}

// The loader reports failure by throwing, unlike the null result of readWav().
void installAudioClipLoader(Resources& resources) {
  resources.addLoader<AudioClip>(".wav", [](const Resources::Request& r) {
    std::string error;
    auto clip = readWav(r.file, error);
    if (!clip) throw ContentError(error);
    return clip;
  });
}

}  // namespace engine
