// The save record: the character's name and colours, health, position, the 27 inventory
// slots and the five equipment places, in the order the save file stores them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Every member as X(type, name), in declaration and file order. The record, its field
// table and forEachField all expand this one list, so the names exist exactly once;
// code that mirrors the record field by field can expand it too.
#define BLOCKSIDE_PLAYER_DATA_FIELDS(X)        \
  X(std::optional<std::string>, characterName) \
  X(std::int32_t, headColourIndex)             \
  X(std::int32_t, upperBodyColourIndex)        \
  X(std::int32_t, lowerBodyColourIndex)        \
  X(std::int32_t, playerHealth)                \
  X(float, playerPosX)                         \
  X(float, playerPosY)                         \
  X(std::int32_t, invId1)                      \
  X(std::int32_t, invId2)                      \
  X(std::int32_t, invId3)                      \
  X(std::int32_t, invId4)                      \
  X(std::int32_t, invId5)                      \
  X(std::int32_t, invId6)                      \
  X(std::int32_t, invId7)                      \
  X(std::int32_t, invId8)                      \
  X(std::int32_t, invId9)                      \
  X(std::int32_t, invId10)                     \
  X(std::int32_t, invId11)                     \
  X(std::int32_t, invId12)                     \
  X(std::int32_t, invId13)                     \
  X(std::int32_t, invId14)                     \
  X(std::int32_t, invId15)                     \
  X(std::int32_t, invId16)                     \
  X(std::int32_t, invId17)                     \
  X(std::int32_t, invId18)                     \
  X(std::int32_t, invId19)                     \
  X(std::int32_t, invId20)                     \
  X(std::int32_t, invId21)                     \
  X(std::int32_t, invId22)                     \
  X(std::int32_t, invId23)                     \
  X(std::int32_t, invId24)                     \
  X(std::int32_t, invId25)                     \
  X(std::int32_t, invId26)                     \
  X(std::int32_t, invId27)                     \
  X(std::int32_t, invAm1)                      \
  X(std::int32_t, invAm2)                      \
  X(std::int32_t, invAm3)                      \
  X(std::int32_t, invAm4)                      \
  X(std::int32_t, invAm5)                      \
  X(std::int32_t, invAm6)                      \
  X(std::int32_t, invAm7)                      \
  X(std::int32_t, invAm8)                      \
  X(std::int32_t, invAm9)                      \
  X(std::int32_t, invAm10)                     \
  X(std::int32_t, invAm11)                     \
  X(std::int32_t, invAm12)                     \
  X(std::int32_t, invAm13)                     \
  X(std::int32_t, invAm14)                     \
  X(std::int32_t, invAm15)                     \
  X(std::int32_t, invAm16)                     \
  X(std::int32_t, invAm17)                     \
  X(std::int32_t, invAm18)                     \
  X(std::int32_t, invAm19)                     \
  X(std::int32_t, invAm20)                     \
  X(std::int32_t, invAm21)                     \
  X(std::int32_t, invAm22)                     \
  X(std::int32_t, invAm23)                     \
  X(std::int32_t, invAm24)                     \
  X(std::int32_t, invAm25)                     \
  X(std::int32_t, invAm26)                     \
  X(std::int32_t, invAm27)                     \
  X(std::int32_t, currentHeadId)               \
  X(std::int32_t, currentTorsoId)              \
  X(std::int32_t, currentRHId)                 \
  X(std::int32_t, currentLHId)                 \
  X(std::int32_t, currentBlockId)              \
  X(std::int32_t, currentHeadAm)               \
  X(std::int32_t, currentTorsoAm)              \
  X(std::int32_t, currentRHAm)                 \
  X(std::int32_t, currentLHAm)                 \
  X(std::int32_t, currentBlockAm)

namespace game {

// A default-constructed record is the empty save: no name (absent, not ""), every number 0.
struct PlayerData {
#define BLOCKSIDE_DECLARE_FIELD(type, name) type name{};
  BLOCKSIDE_PLAYER_DATA_FIELDS(BLOCKSIDE_DECLARE_FIELD)
#undef BLOCKSIDE_DECLARE_FIELD

  // Compares floats by value, so a NaN position never equals itself; compare bit
  // patterns where that matters.
  bool operator==(const PlayerData&) const = default;
};

// The three member kinds the save file can hold.
enum class FieldKind { optionalString, int32, float32 };

template <class T>
inline constexpr FieldKind fieldKindOf = std::is_same_v<T, float>          ? FieldKind::float32
                                         : std::is_same_v<T, std::int32_t> ? FieldKind::int32
                                                                           : FieldKind::optionalString;

struct FieldInfo {
  std::string_view name;
  FieldKind kind;
};

// The members in declaration order, by name and kind.
inline constexpr auto playerDataFields = std::to_array<FieldInfo>({
#define BLOCKSIDE_FIELD_INFO(type, name) {#name, fieldKindOf<type>},
    BLOCKSIDE_PLAYER_DATA_FIELDS(BLOCKSIDE_FIELD_INFO)
#undef BLOCKSIDE_FIELD_INFO
});

inline constexpr std::size_t playerDataFieldCount = 71;
static_assert(playerDataFields.size() == playerDataFieldCount);

// Calls visit(name, member) for each member in declaration order; the member is a
// reference to std::optional<std::string>, std::int32_t or float (const when the record is).
template <class Record, class Visitor>
requires std::is_same_v<std::remove_const_t<Record>, PlayerData>
void forEachField(Record& record, Visitor&& visit) {
#define BLOCKSIDE_VISIT_FIELD(type, name) visit(std::string_view{#name}, record.name);
  BLOCKSIDE_PLAYER_DATA_FIELDS(BLOCKSIDE_VISIT_FIELD)
#undef BLOCKSIDE_VISIT_FIELD
}

}  // namespace game
