// Whatever the encoder accepts comes back from the decoder unchanged, bit for bit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "SaveTestSupport.h"
#include "engine/core/BitCast.h"
#include "game/save/PlayerDataCodec.h"

namespace game::test {
namespace {

using ::testing::HasSubstr;

// A signalling NaN has every exponent bit set, a fraction that is not zero and the top fraction
// bit clear. 0x7fa12345 has the fraction 0x212345, whose top bit 0x400000 is clear, so it counts;
// 0xffc00001 has that bit set and does not. Only the Emscripten branch calls this, hence the
// maybe_unused.
[[maybe_unused]] bool isSignallingNan(std::uint32_t bits) {
  return (bits & 0x7f800000u) == 0x7f800000u && (bits & 0x007fffffu) != 0 && (bits & 0x00400000u) == 0;
}

// Encodes and decodes a record, recording a test failure if either half refuses. It returns a
// value, so it cannot use ASSERT; a failure gives back a default record, and the caller's
// comparisons then run on that. The error texts are evaluated only when a check fails, so error()
// is not called on a success.
DecodedPlayerData roundTrip(const PlayerData& record, std::string_view libraryName = blocksideLibraryName) {
  auto encoded = encodePlayerData(record, libraryName);
  EXPECT_TRUE(encoded) << encoded.error().message;
  // Without this return the decoder would be handed the contents of a failed result.
  if (!encoded) return {};
  auto decoded = decodePlayerData(*encoded);
  EXPECT_TRUE(decoded) << "byte " << decoded.error().offset << ": " << decoded.error().message;
  return decoded ? std::move(*decoded) : DecodedPlayerData{};
}

struct NameCase {
  const char* label;
  std::optional<std::string> name;
  // The length is stored seven bits to a byte, lowest first, with the high bit set while more
  // bytes follow. 300 is 2 * 128 + 44, so it becomes 0x2c | 0x80 = 0xac, then 0x02. It counts
  // bytes, not characters: the non-ASCII name has 17.
  Bytes lengthPrefix;  // as stored before the name's bytes
};

TEST(RoundTrip, KeepsNamesAndWritesTheirLengthPrefix) {
  const NameCase cases[] = {
      {"no name", std::nullopt, {}},
      {"empty name", "", {0x00}},
      {"longest one-byte prefix", std::string(127, 'a'), {0x7f}},
      {"shortest two-byte prefix", std::string(128, 'b'), {0x80, 0x01}},
      {"300 bytes", std::string(300, 'c'), {0xac, 0x02}},
      {"20000 bytes", std::string(20000, 'd'), {0xa0, 0x9c, 0x01}},
      {"non-ASCII", "J\xc3\xb6rg \xe5\x90\x8d\xe5\x89\x8d \xf0\x9f\x99\x82", {0x11}},
      {"longest allowed", std::string(maxSaveStringBytes, 'e'), {0x80, 0x80, 0x40}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    const PlayerData record = sampleRecord(c.name);
    const DecodedPlayerData decoded = roundTrip(record);
    EXPECT_EQ(decoded.record.characterName, c.name);
    EXPECT_EQ(describeFields(decoded.record), describeFields(record));

    const Bytes encoded = *encodePlayerData(record);
    const SaveLayout layout = layoutOf(c.name, blocksideLibraryName);
    // Checked before the layout's offsets are used as indexes into the encoded bytes.
    ASSERT_EQ(encoded.size(), layout.size);
    // A missing name and an empty one are stored differently: the first is a null record, the
    // second a string record whose prefix is a single 0x00. Mixing them up would turn one into the
    // other on loading.
    if (!c.name) {
      EXPECT_EQ(encoded[layout.nameRecord], 0x0a) << "ObjectNull";
    } else {
      EXPECT_EQ(encoded[layout.nameRecord], 0x06) << "BinaryObjectString";
      // The prefix follows the record's type byte and its four-byte object id, five bytes in all.
      const auto prefix = encoded.begin() + static_cast<std::ptrdiff_t>(layout.nameRecord + 5);
      EXPECT_EQ(Bytes(prefix, prefix + static_cast<std::ptrdiff_t>(c.lengthPrefix.size())), c.lengthPrefix);
    }
  }
}

// Values are compared as bits, because a NaN never equals itself and negative zero equals zero, so
// float comparison would reject good results and accept bad ones.
TEST(RoundTrip, KeepsFloatBitPatternsAndStoresThemLittleEndian) {
  const std::uint32_t patterns[] = {
      0x80000000,  // negative zero
      0x7fa12345,  // signalling NaN with a payload
      0xffc00001,  // negative quiet NaN with a payload
      0x00000001,  // smallest denormal
      0x807fffff,  // largest negative denormal
      0x7f800000,  // infinity
      0xff800000,  // negative infinity
      0x7f7fffff,  // largest finite
      0xc1480000,  // -12.5
  };
  const SaveLayout layout = layoutOf("Ann", blocksideLibraryName);
  for (const std::uint32_t bits : patterns) {
    SCOPED_TRACE(bits);
#ifdef __EMSCRIPTEN__
    // wasm may quiet a signalling NaN as soon as it is held as a float, before the codec sees
    // it: a rule of the platform, not of the save.
    if (isSignallingNan(bits) || isSignallingNan(~bits)) continue;
#endif
    PlayerData record = sampleRecord("Ann");
    record.playerPosX = engine::bitCast<float>(bits);
    // The complement gives every pattern a second, different partner: infinity, 0x7f800000, puts
    // 0x807fffff in the other position. Unequal values also show up a swap of the two members.
    record.playerPosY = engine::bitCast<float>(~bits);
    const DecodedPlayerData decoded = roundTrip(record);
    EXPECT_EQ(engine::bitCast<std::uint32_t>(decoded.record.playerPosX), bits);
    EXPECT_EQ(engine::bitCast<std::uint32_t>(decoded.record.playerPosY), ~bits);

    const Bytes encoded = *encodePlayerData(record);
    const std::size_t at = layout.value("playerPosX");
    // Rebuilds the number by hand, lowest byte first, so the check does not depend on the host's
    // byte order: -12.5 is stored as 00 00 48 c1. The top byte is widened to unsigned before its
    // shift, as 0xc1 << 24 does not fit a signed int.
    const std::uint32_t stored = encoded[at] | encoded[at + 1] << 8 | encoded[at + 2] << 16 |
                                 static_cast<std::uint32_t>(encoded[at + 3]) << 24;
    EXPECT_EQ(stored, bits);
  }
}

TEST(RoundTrip, KeepsExtremeIntegers) {
  const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                   std::numeric_limits<std::int32_t>::max()};
  // Each pass starts one value further along the list, so after five passes every integer member
  // has held all five extremes, and neighbours always differ.
  for (std::size_t shift = 0; shift < std::size(extremes); ++shift) {
    PlayerData record;
    std::size_t next = shift;
    forEachField(record, [&](std::string_view, auto& value) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::int32_t>) {
        value = extremes[next++ % std::size(extremes)];
      }
    });
    EXPECT_EQ(describeFields(roundTrip(record).record), describeFields(record));
  }
}

// Encoding the decoded record under the decoded library name must give back the identical file, so
// loading and saving again changes nothing. The names cover an empty string and one of 200 bytes,
// too long for a one-byte length prefix.
TEST(RoundTrip, AcceptsAnyLibraryNameAndReproducesTheBytes) {
  const std::string names[] = {"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "",
                               std::string(200, 'L')};
  for (const std::string& libraryName : names) {
    SCOPED_TRACE(libraryName.size());
    const PlayerData record = sampleRecord("Ann");
    const Bytes encoded = *encodePlayerData(record, libraryName);
    auto decoded = decodePlayerData(encoded);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->libraryName, libraryName);
    EXPECT_EQ(describeFields(decoded->record), describeFields(record));
    EXPECT_EQ(*encodePlayerData(decoded->record, decoded->libraryName), encoded);
  }
}

// The decoder would refuse such files, so writing one would lose the save at the next load.
TEST(RoundTrip, EncoderRefusesWhatTheDecoderWouldReject) {
  struct Case {
    const char* label;
    std::optional<std::string> name;
    std::string libraryName;
    const char* message;
  };
  // Offsets in the messages count from zero and point at the byte where the bad sequence starts:
  // in "Zo\xc3" the lead byte at 2 has no continuation. The oversized name is one byte past the
  // limit, the length just below it being accepted by the name test above.
  const Case cases[] = {
      {"name cut inside a character", "Zo\xc3", std::string(blocksideLibraryName),
       "characterName is not valid UTF-8 at byte 2"},
      {"name over the limit", std::string(maxSaveStringBytes + 1, 'x'), std::string(blocksideLibraryName),
       "over the limit"},
      {"library name not UTF-8", "Ann", "Lib\xff", "library name is not valid UTF-8 at byte 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PlayerData record = sampleRecord(c.name);
    auto encoded = encodePlayerData(record, c.libraryName);
    ASSERT_FALSE(encoded);
    EXPECT_THAT(encoded.error().message, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace game::test
