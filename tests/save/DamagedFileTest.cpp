// Damaged or foreign files are rejected at their first fault, with its byte offset and
// what was expected there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SaveTestSupport.h"
#include "game/save/PlayerDataCodec.h"

namespace game::test {
namespace {

using ::testing::HasSubstr;

// One way to spoil the sample file, with the error that decoding must then report.
struct DamageCase {
  const char* label;
  std::function<void(Bytes&)> damage;
  // Position in the damaged bytes, not in the original file.
  std::size_t offset;
  // Needs to be only a part of the reported message, so a single telling word such as "overlong"
  // will do.
  const char* message;
};

// The sample file stores the name "Ann" under our own library name.
const SaveLayout at = layoutOf("Ann", blocksideLibraryName);
// Skips the record type (1 byte) and the object id (4 bytes) to reach the length prefix of the
// name. For "Ann" the prefix is one byte, so the letters start at nameLength + 1. Must stay below
// the layout it is computed from, since these constants are initialised in order.
const std::size_t nameLength = at.nameRecord + 5;

// Builds the file anew on each call, so one case's damage never reaches the next.
Bytes sampleFile() { return *encodePlayerData(sampleRecord("Ann")); }

// The size must not exceed the file's, as resize() would then append zeros instead of cutting.
std::function<void(Bytes&)> cutTo(std::size_t size) {
  return [size](Bytes& bytes) { bytes.resize(size); };
}

// Changes one byte, even inside a wider number. The header id -1 is stored as ff ff ff ff from
// offset 5; clearing its low byte gives 00 ff ff ff, which reads as -256. The offset must lie
// inside the file.
std::function<void(Bytes&)> setByte(std::size_t offset, std::uint8_t value) {
  return [offset, value](Bytes& bytes) { bytes[offset] = value; };
}

// Swaps count bytes for others, perhaps more or fewer. Everything behind them then shifts, so
// layout offsets hold only up to the replaced place. The length prefix 0x81 0x80 0x40, for
// example, lengthens the file by 2 and reads as 1 + 0 * 128 + 64 * 16384 = 1048577, just over the
// limit.
std::function<void(Bytes&)> replace(std::size_t offset, std::size_t count, Bytes with) {
  return [offset, count, with](Bytes& bytes) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    bytes.erase(first, first + static_cast<std::ptrdiff_t>(count));
    // The position is worked out again because erase() invalidates the iterator first.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), with.begin(), with.end());
  };
}

// Adds no length prefix, so callers write it into the string: "\x08Settings" is the length 8 and
// eight letters. A hex escape swallows any hex digits after it, so a name starting with a to f
// would need a split literal.
Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A field that is cut short is reported at its start, not at the cut: 3 bytes leave the record
// type and two bytes of the root id, so the offset is 1. Where the data ends between fields, the
// offset is the end itself. Bad UTF-8 is reported at the offending byte, not at the start of the
// string.
std::vector<DamageCase> damageCases() {
  return {
      // Cut short.
      {"empty file", cutTo(0), 0, "expected SerializationHeaderRecord, but the data ends here"},
      {"cut inside the root id", cutTo(3), 1, "expected root id (4 bytes), but the data ends after 2"},
      {"cut after the header", cutTo(17), 17, "expected BinaryLibrary, but the data ends here"},
      {"cut inside the library name", cutTo(40), at.libraryName,
       "library name claims 64 bytes, but only 17 follow"},
      {"cut inside a member name", cutTo(at.memberNames + 5), at.memberNames,
       "member name claims 13 bytes, but only 4 follow"},
      {"cut inside the type bytes", cutTo(at.primitiveTypes + 9), at.primitiveTypes + 9,
       "expected primitive type, but the data ends here"},
      {"cut inside a length prefix",
       [](Bytes& b) {
         b.resize(nameLength);
         // The high bit says that another length byte follows, but the data ends here.
         b.push_back(0x81);
       },
       nameLength, "length prefix of characterName, but the data ends after 1"},
      {"cut inside a value", cutTo(at.value("invId3") + 2), at.value("invId3"),
       "expected invId3 (4 bytes), but the data ends after 2"},
      {"cut before MessageEnd", cutTo(at.messageEnd), at.messageEnd,
       "expected MessageEnd, but the data ends here"},
      // Wrong header or library record.
      {"header record type", setByte(0, 1), 0, "expected record type 0 (SerializationHeaderRecord), found 1"},
      {"header id", setByte(5, 0), 5, "expected header id -1, found -256"},
      {"major version", setByte(9, 2), 9, "expected major version 1, found 2"},
      {"minor version", setByte(13, 1), 13, "expected minor version 0, found 1"},
      {"library record type", setByte(17, 13), 17, "expected record type 12 (BinaryLibrary), found 13"},
      {"library id", setByte(18, 3), 18, "expected library id 2, found 3"},
      {"library name not UTF-8", setByte(at.libraryName + 6, 0x80), at.libraryName + 6,
       "library name is not valid UTF-8 here (byte 0x80)"},
      // Wrong class record.
      {"class record type", setByte(at.classRecord, 4), at.classRecord,
       "expected record type 5 (ClassWithMembersAndTypes), found 4"},
      {"class object id", setByte(at.classRecord + 1, 7), at.classRecord + 1,
       "expected object id 1, found 7"},
      {"another class", replace(at.className, 11, text("\x08Settings")), at.className,
       "expected class name \"PlayerData\", found \"Settings\""},
      {"member count", setByte(at.memberCount, 70), at.memberCount, "expected member count 71, found 70"},
      {"member name", replace(at.memberName("invId3"), 7, text("\x06invAm3")), at.memberName("invId3"),
       "expected member name \"invId3\", found \"invAm3\""},
      {"string member typed primitive", setByte(at.binaryTypes, 0), at.binaryTypes,
       "expected binary type 1 for member \"characterName\", found 0"},
      {"integer member typed string", setByte(at.binaryTypes + 7, 1), at.binaryTypes + 7,
       "expected binary type 0 for member \"invId1\", found 1"},
      {"integer typed double", setByte(at.primitiveTypes, 6), at.primitiveTypes,
       "expected primitive type 8 for member \"headColourIndex\", found 6"},
      {"float typed integer", setByte(at.primitiveTypes + 4, 8), at.primitiveTypes + 4,
       "expected primitive type 11 for member \"playerPosX\", found 8"},
      {"class library id", setByte(at.classLibraryId, 5), at.classLibraryId,
       "expected library id of the class 2, found 5"},
      // Wrong name record.
      {"name as a member reference", setByte(at.nameRecord, 9), at.nameRecord,
       "expected record type 6 (BinaryObjectString) or 10 (ObjectNull) for characterName, found 9"},
      {"name object id", setByte(at.nameRecord + 1, 4), at.nameRecord + 1,
       "expected string object id 3, found 4"},
      {"length prefix over five bytes", replace(nameLength, 1, {0x83, 0x80, 0x80, 0x80, 0x80, 0x00}),
       nameLength, "runs past 5 bytes"},
      {"length prefix not shortest", replace(nameLength, 1, {0x83, 0x00}), nameLength, "overlong"},
      {"length prefix past 31 bits", replace(nameLength, 1, {0xff, 0xff, 0xff, 0xff, 0x0f}), nameLength,
       "exceeds 2147483647"},
      {"name over the limit", replace(nameLength, 1, {0x81, 0x80, 0x40}), nameLength,
       "claims 1048577 bytes, but the limit is 1048576"},
      {"name past the end", replace(nameLength, 1, {0xff, 0x0f}), nameLength,
       "claims 2047 bytes, but only 284 follow"},
      {"name not UTF-8", setByte(nameLength + 2, 0xff), nameLength + 2,
       "characterName is not valid UTF-8 here (byte 0xff)"},
      {"name with an overlong form", replace(nameLength + 1, 2, {0xc0, 0xae}), nameLength + 1, "(byte 0xc0)"},
      {"name with a surrogate", replace(nameLength + 1, 3, {0xed, 0xa0, 0x80}), nameLength + 1,
       "(byte 0xed)"},
      // Wrong end.
      {"MessageEnd replaced", setByte(at.messageEnd, 10), at.messageEnd,
       "expected record type 11 (MessageEnd), found 10"},
      {"trailing bytes",
       [](Bytes& bytes) {
         // The first added byte, 11, is itself the type of a MessageEnd record, so even a second
         // end marker counts as surplus.
         bytes.insert(bytes.end(), {0x0b, 0x00});
       },
       at.size, "expected the end of the data, found 2 more bytes"},
  };
}

TEST(DamagedFile, IsRejectedAtItsFirstFault) {
  for (const DamageCase& c : damageCases()) {
    SCOPED_TRACE(c.label);
    Bytes bytes = sampleFile();
    c.damage(bytes);
    auto decoded = decodePlayerData(bytes);
    // Stops the whole test, not just this case, since there is no error to read from a successful
    // result.
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().offset, c.offset);
    EXPECT_THAT(decoded.error().message, HasSubstr(c.message));
  }
}

TEST(DamagedFile, EveryTruncationIsRejectedWithinTheData) {
  const Bytes whole = sampleFile();
  // Starts with the empty file and stops one byte short of the whole one, which is valid.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    auto decoded = decodePlayerData(cut);
    ASSERT_FALSE(decoded) << "accepted a file cut to " << size << " bytes";
    // May equal the size, as when a cut falls exactly between two records.
    EXPECT_LE(decoded.error().offset, size);
  }
}

}  // namespace
}  // namespace game::test
