/*
 * Builds WAV files byte by byte in memory and checks what engine::decodeWav makes of them: the
 * samples as 16-bit PCM, the clip's length, and the error text for files it refuses. The helpers
 * stack up: little-endian numbers go into a format body, chunk wraps a body in its id and size,
 * and wave puts the chunks behind a RIFF header. The chunks stay in the order given, which lets a
 * test put them in a wrong order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
// The size field holds the body's length without the padding byte: a 3-byte body is written as
// size 3 but takes 4 bytes, which keeps the next chunk on an even offset.
void chunk(Bytes& b, const char* id, const Bytes& body) {
  b.insert(b.end(), id, id + 4);
  put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}
// The 16-byte body of a format chunk. Bytes per second and bytes per frame are derived: 44100 Hz,
// 2 channels and 16 bits give 176400 and 4.
Bytes format(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes f;
  put16(f, code);
  put16(f, channels);
  put32(f, rate);
  put32(f, rate * channels * bits / 8);
  put16(f, static_cast<uint16_t>(channels * bits / 8));
  put16(f, bits);
  return f;
}
Bytes wave(const std::vector<std::pair<const char*, Bytes>>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (auto& [id, data] : chunks) chunk(body, id, data);
  Bytes file{'R', 'I', 'F', 'F'};
  // The RIFF size counts the WAVE tag and the chunks, but not the 8 bytes of the RIFF header
  // itself.
  put32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(WavTest, SampleFormatsBecomeSixteenBitPcm) {
  Bytes float32;
  for (float v : {0.5f, -1.0f}) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(float32, bits);
  }
  // The code 0xfffe says that the real sample format stands in an extension, which the lines below
  // append: its size of 22, the valid bits, the channel mask and the sub-format.
  Bytes extensible = format(0xfffe, 1, 8000, 16);
  put16(extensible, 22);
  put16(extensible, 16);
  put32(extensible, 4);
  put16(extensible, 1);  // sub-format: PCM
  // 26 bytes are written so far; zeros fill the chunk up to 16 + 2 + 22 = 40.
  extensible.resize(40, 0);
  // 8-bit samples are unsigned around 0x80, so 0x80 becomes 0 and 0x00 becomes -32768. Floats
  // scale by 32767: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767.
  struct Case {
    const char* what;
    Bytes file;
    int channels, rate;
    std::vector<int16_t> samples;
  } cases[] = {
      {"8-bit mono", wave({{"fmt ", format(1, 1, 11025, 8)}, {"data", {0x80, 0xff, 0x00}}}), 1, 11025, {0, 127 << 8, -32768}},
      {"16-bit stereo", wave({{"fmt ", format(1, 2, 44100, 16)}, {"data", {1, 0, 0xff, 0xff, 0, 0x80, 0xff, 0x7f}}}), 2, 44100,
       {1, -1, -32768, 32767}},
      {"24-bit keeps the top bits", wave({{"fmt ", format(1, 1, 48000, 24)}, {"data", {0x55, 0x34, 0x12}}}), 1, 48000, {0x1234}},
      {"32-bit float", wave({{"fmt ", format(3, 1, 22050, 32)}, {"data", float32}}), 1, 22050, {16384, -32767}},
      {"extensible PCM", wave({{"fmt ", extensible}, {"data", {7, 0}}}), 1, 8000, {7}},
      {"odd chunks before the data are padded",
       wave({{"fmt ", format(1, 1, 8000, 16)}, {"LIST", {1, 2, 3}}, {"data", {2, 0, 3, 0}}}), 1, 8000, {2, 3}},
      {"a cut-off last frame is dropped", wave({{"fmt ", format(1, 2, 8000, 16)}, {"data", {1, 0, 2, 0, 3, 0}}}), 2, 8000, {1, 2}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = engine::decodeWav(c.file, "clip.wav", error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->sampleRate(), c.rate) << c.what;
    EXPECT_EQ(clip->samples(), c.samples) << c.what;
  }
}

TEST(WavTest, ClipLengthIsFramesOverRate) {
  std::string error;
  // A 16-bit stereo frame takes 4 bytes, so this is 8000 frames at 8000 Hz. Counting samples
  // instead of frames would give 2 s.
  auto clip = engine::decodeWav(wave({{"fmt ", format(1, 2, 8000, 16)}, {"data", Bytes(8000 * 4, 0)}}), "a.wav", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_DOUBLE_EQ(clip->length(), 1.0);
}

TEST(WavTest, FaultsNameTheFileAndTheProblem) {
  Bytes truncatedFormat = wave({{"fmt ", format(1, 1, 8000, 16)}});
  // Cuts into the format body: 10 of its 16 bytes remain, while the chunk header still promises
  // 16.
  truncatedFormat.resize(truncatedFormat.size() - 6);
  struct Case {
    Bytes file;
    const char* message;
  } cases[] = {
      {Bytes{'O', 'g', 'g', 'S'}, "not a RIFF WAVE file"},
      {truncatedFormat, "truncated format chunk"},
      {wave({{"fmt ", format(1, 3, 8000, 16)}, {"data", Bytes(6)}}), "3 channels"},
      {wave({{"fmt ", format(2, 1, 8000, 4)}, {"data", Bytes(6)}}), "unsupported sample format 2"},
      {wave({{"data", Bytes(4)}}), "sample data before the format chunk"},
      {wave({{"fmt ", format(1, 1, 8000, 16)}}), "no sample data"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::decodeWav(c.file, "SFX/Broken.wav", error));
    EXPECT_NE(error.find("SFX/Broken.wav: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
