/*
 * Turns a save's bytes into a PlayerData in one forward pass, each step consuming its part of the
 * stream in file order: header, library, class description, member values, end mark. The steps
 * share one NrbfReader and return no status of their own; a fault stays in the reader, and
 * decodePlayerData looks for it once, after the last step. Whatever a step returns after a fault
 * is therefore meaningless, and that check discards it.
 */
#include <optional>
#include <type_traits>

#include "engine/serial/NrbfReader.h"
#include "game/save/PlayerDataCodec.h"
#include "game/save/PlayerDataLayout.h"

namespace game {
namespace {

using engine::nrbf::NrbfReader;
using engine::nrbf::RecordType;

void readHeader(NrbfReader& in) {
  in.expectRecordType(RecordType::serializedStreamHeader, "SerializationHeaderRecord");
  in.expectInt32(engine::nrbf::rootId, "root id");
  in.expectInt32(engine::nrbf::headerId, "header id");
  in.expectInt32(engine::nrbf::majorVersion, "major version");
  in.expectInt32(engine::nrbf::minorVersion, "minor version");
}

// Any module name is accepted: the record's class, not its module, identifies a save.
std::string readLibrary(NrbfReader& in) {
  in.expectRecordType(RecordType::binaryLibrary, "BinaryLibrary");
  in.expectInt32(engine::nrbf::libraryId, "library id");
  return in.readString("library name");
}

void expectTypeByte(NrbfReader& in, std::uint8_t expected, std::string_view what, std::string_view member) {
  // Taken before the read, so that a fault names the mismatching byte and not the one after it.
  const std::size_t at = in.offset();
  const std::uint8_t found = in.readByte(what);
  // After a failed read the byte means nothing, and the fault already recorded is the one to
  // report.
  if (in.failed() || found == expected) return;
  in.failAt(at, "expected " + std::string(what) + " " + std::to_string(expected) + " for member \"" +
                    std::string(member) + "\", found " + std::to_string(found));
}

void readClass(NrbfReader& in) {
  in.expectRecordType(RecordType::classWithMembersAndTypes, "ClassWithMembersAndTypes");
  in.expectInt32(engine::nrbf::recordObjectId, "object id");
  in.expectString(playerDataClassName, "class name");
  in.expectInt32(static_cast<std::int32_t>(playerDataFields.size()), "member count");
  for (const FieldInfo& field : playerDataFields) in.expectString(field.name, "member name");
  // The type bytes come in two runs, not in pairs: one binary type for each member, then a
  // primitive type for the primitives alone. Members int32, string, float32 would give three bytes
  // and then two.
  for (const FieldInfo& field : playerDataFields) {
    expectTypeByte(in, binaryTypeOf(field.kind), "binary type", field.name);
  }
  for (const FieldInfo& field : playerDataFields) {
    if (isPrimitive(field.kind))
      expectTypeByte(in, primitiveTypeOf(field.kind), "primitive type", field.name);
  }
  in.expectInt32(engine::nrbf::libraryId, "library id of the class");
}

std::optional<std::string> readName(NrbfReader& in, std::string_view member) {
  const std::size_t at = in.offset();
  const std::uint8_t type = in.readByte("the record of characterName");
  // Null and a failed read both give an empty optional; decodePlayerData tells them apart by the
  // reader's fault.
  if (in.failed() || type == static_cast<std::uint8_t>(RecordType::objectNull)) return std::nullopt;
  if (type != static_cast<std::uint8_t>(RecordType::binaryObjectString)) {
    in.failAt(at, "expected record type 6 (BinaryObjectString) or 10 (ObjectNull) for " +
                      std::string(member) + ", found " + std::to_string(type));
    return std::nullopt;
  }
  in.expectInt32(engine::nrbf::nameStringId, "string object id");
  return in.readString(member);
}

void readValues(NrbfReader& in, PlayerData& record) {
  // Values carry no member names, so the visiting order alone ties a value to its member.
  forEachField(record, [&in](std::string_view name, auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::int32_t>) {
      value = in.readInt32(name);
    } else if constexpr (std::is_same_v<T, float>) {
      value = in.readFloat(name);
    } else {
      value = readName(in, name);
    }
  });
}

}  // namespace

Result<DecodedPlayerData, engine::nrbf::DecodeError> decodePlayerData(std::span<const std::uint8_t> bytes) {
  NrbfReader in(bytes, maxSaveStringBytes);
  DecodedPlayerData decoded;
  readHeader(in);
  decoded.libraryName = readLibrary(in);
  readClass(in);
  readValues(in, decoded.record);
  in.expectRecordType(RecordType::messageEnd, "MessageEnd");
  // Bytes left over after the end mark make the file malformed.
  in.expectEnd();
  if (in.failed()) return Failure{*in.error()};
  return decoded;
}

}  // namespace game
