// The field table is what the codec writes and checks member by member, so it must list
// every member once, in declaration order, under the names stored files carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "game/save/PlayerData.h"

namespace game {
namespace {

// Each member must start exactly where the one before it ended, so the walk itself proves order
// and completeness: a swapped, skipped or repeated member breaks the offset match. This relies on
// PlayerData having no padding between members; a new member that brings padding would fail here
// even if the table lists it.
TEST(PlayerDataFields, CoverEveryMemberOnceInDeclarationOrder) {
  const PlayerData record;
  const auto* base = reinterpret_cast<const char*>(&record);
  std::size_t expectedOffset = 0;
  std::size_t visited = 0;
  forEachField(record, [&](std::string_view name, const auto& value) {
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&value) - base);
    EXPECT_EQ(offset, expectedOffset) << name << " is out of order, or a member before it is missing";
    expectedOffset = offset + sizeof value;
    ++visited;
  });
  // A member missing at the very end shifts no later offset, so only the total size can reveal it.
  EXPECT_EQ(expectedOffset, sizeof(PlayerData)) << "a member after the last visited one is missing";
  EXPECT_EQ(visited, playerDataFieldCount);
}

TEST(PlayerDataFields, HaveTheStoredNamesAndKinds) {
  std::vector<std::string> expected = {
      "characterName", "headColourIndex", "upperBodyColourIndex", "lowerBodyColourIndex", "playerHealth",
      "playerPosX",    "playerPosY"};
  // With the seven names above, the two inventory runs of 27 and the two equipment runs of five,
  // the list comes to 71 entries.
  for (int i = 1; i <= 27; ++i) expected.push_back("invId" + std::to_string(i));
  for (int i = 1; i <= 27; ++i) expected.push_back("invAm" + std::to_string(i));
  for (const char* place : {"Head", "Torso", "RH", "LH", "Block"})
    expected.push_back(std::string("current") + place + "Id");
  for (const char* place : {"Head", "Torso", "RH", "LH", "Block"})
    expected.push_back(std::string("current") + place + "Am");

  // This must stop the test on a mismatch, because the loop indexes the table by positions in the
  // expected list.
  ASSERT_EQ(playerDataFields.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(playerDataFields[i].name, expected[i]) << "member " << i + 1;
    // The index counts from zero: 0 is characterName, 5 and 6 are the two positions.
    const FieldKind kind = i == 0               ? FieldKind::optionalString
                           : (i == 5 || i == 6) ? FieldKind::float32
                                                : FieldKind::int32;
    EXPECT_EQ(playerDataFields[i].kind, kind) << expected[i];
  }
}

TEST(PlayerDataFields, DefaultRecordHasNoNameAndZeros) {
  const PlayerData record;
  EXPECT_FALSE(record.characterName.has_value());
  // The name is left out at compile time, since an optional string cannot be compared with 0.
  forEachField(record, [](std::string_view name, const auto& value) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(value)>, std::optional<std::string>>) {
      EXPECT_EQ(value, 0) << name;
    }
  });
}

}  // namespace
}  // namespace game
