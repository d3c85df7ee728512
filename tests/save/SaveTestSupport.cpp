/*
 * Reads byte fixtures for the save tests, builds and describes records, and computes where each
 * part of an encoded save begins. Records are filled and described through forEachField, so both
 * follow the member list of PlayerData. The offsets come from layoutOf, which adds up part sizes
 * from the front; the SaveLayout methods then find one member by its index in playerDataFields.
 * Problems are reported with ADD_FAILURE, which marks the test failed but lets it run on, so the
 * helpers still return a value.
 */
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "engine/core/BitCast.h"

namespace game::test {
namespace {

// Size of a length prefix that holds seven bits per byte: 127 needs one byte, 128 two and 16384
// three. Zero still takes one byte.
std::size_t prefixBytes(std::size_t length) {
  std::size_t bytes = 1;
  for (; length >= 0x80; length >>= 7) ++bytes;
  return bytes;
}

std::size_t fieldIndex(std::string_view member) {
  for (std::size_t i = 0; i < playerDataFields.size(); ++i) {
    if (playerDataFields[i].name == member) return i;
  }
  ADD_FAILURE() << "no member " << member;
  return 0;
}

// The size and digit checks come first so that std::stoi cannot throw and its result fits in a
// byte.
void parseHexToken(const std::string& token, Bytes& out, const std::string& where) {
  if (token.size() != 2 || !std::isxdigit(token[0]) || !std::isxdigit(token[1])) {
    ADD_FAILURE() << where << ": not a hex byte: " << token;
    return;
  }
  out.push_back(static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
}

// A quote or '#' counts only where a token starts: a '#' inside quotes is text, and 41"ab" is read
// as one token and refused. Text has no escapes and must close on its own line.
void parseHexLine(const std::string& line, Bytes& out, const std::string& where) {
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == '#') return;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (c == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string::npos) {
        ADD_FAILURE() << where << ": unterminated text";
        return;
      }
      out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(at + 1),
                 line.begin() + static_cast<std::ptrdiff_t>(close));
      at = close + 1;
    } else {
      std::size_t end = at;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
      parseHexToken(line.substr(at, end - at), out, where);
      at = end;
    }
  }
}

}  // namespace

Bytes readHexFixture(const std::string& name) {
  const std::string path = std::string(BLOCKSIDE_TEST_DATA_DIR) + "/" + name;
  std::ifstream in(path);
  if (!in) ADD_FAILURE() << "cannot open " << path;
  Bytes bytes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    parseHexLine(line, bytes, path + ":" + std::to_string(number));
  }
  return bytes;
}

// The quotes keep a name that reads none apart from an absent one. Each member gets a new stream,
// so std::hex does not carry over to the integers.
std::vector<std::string> describeFields(const PlayerData& record) {
  std::vector<std::string> lines;
  forEachField(record, [&lines](std::string_view name, const auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    std::ostringstream line;
    line << name << "=";
    if constexpr (std::is_same_v<T, float>) {
      line << "bits 0x" << std::hex << engine::bitCast<std::uint32_t>(value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      line << value;
    } else {
      line << (value ? "\"" + *value + "\"" : "none");
    }
    lines.push_back(line.str());
  });
  return lines;
}

PlayerData sampleRecord(std::optional<std::string> name) {
  PlayerData record;
  std::int32_t next = 1;
  // The counter also advances over the name, so a member's value depends on its position: the
  // second gets 2 * 1001 - 5000 = -2998 if an integer, or -1.5 if a float.
  forEachField(record, [&next](std::string_view, auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::int32_t>) value = next * 1001 - 5000;
    if constexpr (std::is_same_v<T, float>) value = static_cast<float>(next) * -0.75f;
    ++next;
  });
  record.characterName = std::move(name);
  return record;
}

std::size_t SaveLayout::memberName(std::string_view member) const {
  std::size_t at = memberNames;
  // Each name before the member takes a one-byte prefix plus its text, which holds for names
  // shorter than 128 bytes.
  for (std::size_t i = 0; i < fieldIndex(member); ++i) at += 1 + playerDataFields[i].name.size();
  return at;
}

// The name is the first member and the only one stored as a record, so value i of the
// others sits 4 * (i - 1) bytes after `values`.
std::size_t SaveLayout::value(std::string_view member) const { return values + 4 * (fieldIndex(member) - 1); }

// Every offset builds on the one before, so the order of these lines matters. A library name of 10
// bytes puts classRecord at 22 + 1 + 10 = 33 and className at 38.
SaveLayout layoutOf(std::optional<std::string_view> name, std::string_view libraryName) {
  SaveLayout l{};
  l.libraryName = 17 + 1 + 4;
  l.classRecord = l.libraryName + prefixBytes(libraryName.size()) + libraryName.size();
  l.className = l.classRecord + 1 + 4;
  l.memberCount = l.className + 1 + 10;
  l.memberNames = l.memberCount + 4;
  l.binaryTypes = l.memberNames;
  for (const FieldInfo& field : playerDataFields) l.binaryTypes += 1 + field.name.size();
  l.primitiveTypes = l.binaryTypes + 71;
  l.classLibraryId = l.primitiveTypes + 70;
  l.nameRecord = l.classLibraryId + 4;
  // An absent name takes a single byte, while "Ann" takes 1 + 4 + 1 + 3 = 9, which moves all the
  // values after it.
  l.values = l.nameRecord + (name ? 1 + 4 + prefixBytes(name->size()) + name->size() : 1);
  l.messageEnd = l.values + 280;
  l.size = l.messageEnd + 1;
  return l;
}

}  // namespace game::test
