// Save files written out by hand from the record table (data/golden_*.hex), so that the
// decoder and encoder are checked against the format rather than against each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "SaveTestSupport.h"
#include "game/save/PlayerDataCodec.h"

namespace game::test {
namespace {

// The values the fixtures' comments describe: integer member #n holds 0x01020300 + n.
PlayerData goldenRecord(std::optional<std::string> name) {
  PlayerData record;
  std::int32_t number = 1;
  forEachField(record, [&number](std::string_view, auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::int32_t>)
      value = 0x01020300 + number;
    ++number;
  });
  record.characterName = std::move(name);
  record.playerHealth = -2;
  record.playerPosX = -12.5f;
  record.playerPosY = 3.25f;
  record.invAm27 = std::numeric_limits<std::int32_t>::max();
  record.currentBlockAm = std::numeric_limits<std::int32_t>::min();
  return record;
}

struct GoldenCase {
  const char* fixture;
  std::optional<std::string> name;
};

const GoldenCase goldenCases[] = {
    {"golden_named.hex", "Zo\xc3\xab"},
    {"golden_unnamed.hex", std::nullopt},
};

TEST(GoldenFile, DecodesToTheRecordItDescribes) {
  for (const GoldenCase& golden : goldenCases) {
    SCOPED_TRACE(golden.fixture);
    const Bytes bytes = readHexFixture(golden.fixture);
    auto decoded = decodePlayerData(bytes);
    ASSERT_TRUE(decoded) << "byte " << decoded.error().offset << ": " << decoded.error().message;
    EXPECT_EQ(describeFields(decoded->record), describeFields(goldenRecord(golden.name)));
    EXPECT_EQ(decoded->libraryName, blocksideLibraryName);
    // A few members by name, so that a consistent shift of the table cannot pass unnoticed.
    EXPECT_EQ(decoded->record.headColourIndex, 0x01020302);
    EXPECT_EQ(decoded->record.invId1, 0x01020308);
    EXPECT_EQ(decoded->record.invAm1, 0x01020300 + 35);
    EXPECT_EQ(decoded->record.currentHeadId, 0x01020300 + 62);
    EXPECT_EQ(decoded->record.currentLHAm, 0x01020300 + 70);
  }
}

TEST(GoldenFile, EncoderWritesTheSameBytes) {
  for (const GoldenCase& golden : goldenCases) {
    SCOPED_TRACE(golden.fixture);
    auto encoded = encodePlayerData(goldenRecord(golden.name));
    ASSERT_TRUE(encoded) << encoded.error().message;
    EXPECT_EQ(*encoded, readHexFixture(golden.fixture));
  }
}

TEST(GoldenFile, LayoutHelperAgreesWithTheFixture) {
  const SaveLayout layout = layoutOf("Zo\xc3\xab", blocksideLibraryName);
  EXPECT_EQ(layout.classRecord, 87u);
  EXPECT_EQ(layout.binaryTypes, 764u);
  EXPECT_EQ(layout.nameRecord, 909u);
  EXPECT_EQ(layout.value("invId1"), 943u);
  EXPECT_EQ(layout.size, readHexFixture("golden_named.hex").size());
}

}  // namespace
}  // namespace game::test
