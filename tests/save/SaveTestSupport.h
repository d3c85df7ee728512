// Helpers shared by the save file tests: hand-written byte fixtures, a field-by-field
// description of records that compares floats bit for bit, and where each record of an
// encoded save begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/PlayerData.h"

namespace game::test {

using Bytes = std::vector<std::uint8_t>;

// Reads a fixture under tests/save/data: two-digit hex bytes and "quoted" raw text,
// separated by white space; '#' starts a comment. Fails the current test on bad syntax.
Bytes readHexFixture(const std::string& name);

// One "name=value" line per member; floats as their bit pattern, so that NaN payloads and
// negative zero compare exactly.
std::vector<std::string> describeFields(const PlayerData& record);

// A record with a different value in every member.
PlayerData sampleRecord(std::optional<std::string> name);

// Offsets of the parts of an encoding of a record with this name and library name.
struct SaveLayout {
  std::size_t libraryName;  // length prefix of the library name
  std::size_t classRecord;
  std::size_t className;  // length prefix
  std::size_t memberCount;
  std::size_t memberNames;  // length prefix of the first member name
  std::size_t binaryTypes;
  std::size_t primitiveTypes;
  std::size_t classLibraryId;
  std::size_t nameRecord;
  std::size_t values;  // first value after the name
  std::size_t messageEnd;
  std::size_t size;

  std::size_t memberName(std::string_view member) const;  // its length prefix
  std::size_t value(std::string_view member) const;
};
SaveLayout layoutOf(std::optional<std::string_view> name, std::string_view libraryName);

}  // namespace game::test
