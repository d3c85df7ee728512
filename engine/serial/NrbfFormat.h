// The pieces of the MS-NRBF binary object-graph format that a save file uses, and the
// fixed identifiers of the one record sequence it holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::nrbf {

// Record type bytes.
enum class RecordType : std::uint8_t {
  serializedStreamHeader = 0,
  classWithMembersAndTypes = 5,
  binaryObjectString = 6,
  objectNull = 10,
  messageEnd = 11,
  binaryLibrary = 12,
};

// Member type bytes of a class record.
enum class BinaryType : std::uint8_t { primitive = 0, string = 1 };

// Primitive type bytes of a class record.
enum class PrimitiveType : std::uint8_t { int32 = 8, single = 11 };

// Header values of a stream with one root object.
inline constexpr std::int32_t rootId = 1;
inline constexpr std::int32_t headerId = -1;
inline constexpr std::int32_t majorVersion = 1;
inline constexpr std::int32_t minorVersion = 0;

// Object ids in the order a writer hands them out: the record, its library, its name string.
inline constexpr std::int32_t recordObjectId = 1;
inline constexpr std::int32_t libraryId = 2;
inline constexpr std::int32_t nameStringId = 3;

// A length prefix is a 7-bit variable-length integer of at most five bytes holding a
// non-negative 32-bit value.
inline constexpr std::size_t maxLengthPrefixBytes = 5;

}  // namespace engine::nrbf
