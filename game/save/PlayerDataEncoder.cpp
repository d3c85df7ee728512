/*
 * Builds a save's bytes from a PlayerData by appending the records in the order in which the
 * decoder consumes them, so a change to the sequence on one side needs the same change on the
 * other. The strings are checked before the writer exists, and the write steps report no errors of
 * their own. Nothing but the record and the library name varies the output, so the same inputs
 * give the same bytes, and SaveFile::digestOf relies on that.
 */
#include <optional>
#include <type_traits>

#include "engine/serial/NrbfWriter.h"
#include "game/save/PlayerDataCodec.h"
#include "game/save/PlayerDataLayout.h"
#include "engine/core/Utf8.h"

namespace game {
namespace {

using engine::nrbf::NrbfWriter;
using engine::nrbf::RecordType;

std::optional<std::string> findStringProblem(std::string_view text, std::string_view what) {
  // Length goes first, so the UTF-8 scan never walks an overlong string. A string of exactly
  // 1048576 bytes passes.
  if (text.size() > maxSaveStringBytes) {
    return std::string(what) + " is " + std::to_string(text.size()) + " bytes long, over the limit of " +
           std::to_string(maxSaveStringBytes);
  }
  if (const std::optional<std::size_t> bad = engine::findInvalidUtf8(text)) {
    return std::string(what) + " is not valid UTF-8 at byte " + std::to_string(*bad);
  }
  return std::nullopt;
}

void writeHeader(NrbfWriter& out) {
  out.writeRecordType(RecordType::serializedStreamHeader);
  out.writeInt32(engine::nrbf::rootId);
  out.writeInt32(engine::nrbf::headerId);
  out.writeInt32(engine::nrbf::majorVersion);
  out.writeInt32(engine::nrbf::minorVersion);
}

void writeLibrary(NrbfWriter& out, std::string_view libraryName) {
  out.writeRecordType(RecordType::binaryLibrary);
  out.writeInt32(engine::nrbf::libraryId);
  out.writeString(libraryName);
}

void writeClass(NrbfWriter& out) {
  out.writeRecordType(RecordType::classWithMembersAndTypes);
  out.writeInt32(engine::nrbf::recordObjectId);
  out.writeString(playerDataClassName);
  out.writeInt32(static_cast<std::int32_t>(playerDataFields.size()));
  for (const FieldInfo& field : playerDataFields) out.writeString(field.name);
  for (const FieldInfo& field : playerDataFields) out.writeByte(binaryTypeOf(field.kind));
  for (const FieldInfo& field : playerDataFields) {
    // A string member adds nothing to this run; the decoder skips it by the same test, and a stray
    // byte would shift everything after it.
    if (isPrimitive(field.kind)) out.writeByte(primitiveTypeOf(field.kind));
  }
  out.writeInt32(engine::nrbf::libraryId);
}

void writeName(NrbfWriter& out, const std::optional<std::string>& name) {
  // An absent name and an empty one differ in the file: the empty one still gets a string record
  // with its id, so each reads back as it was.
  if (!name) {
    out.writeRecordType(RecordType::objectNull);
    return;
  }
  out.writeRecordType(RecordType::binaryObjectString);
  out.writeInt32(engine::nrbf::nameStringId);
  out.writeString(*name);
}

// Member values follow the class record in member order; the name is the one member
// stored as a record of its own.
void writeValues(NrbfWriter& out, const PlayerData& record) {
  forEachField(record, [&out](std::string_view, const auto& value) {
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::int32_t>) {
      out.writeInt32(value);
    } else if constexpr (std::is_same_v<T, float>) {
      out.writeFloat(value);
    } else {
      writeName(out, value);
    }
  });
}

}  // namespace

Result<std::vector<std::uint8_t>, EncodeError> encodePlayerData(const PlayerData& record,
                                                                std::string_view libraryName) {
  std::optional<std::string> problem = findStringProblem(libraryName, "the library name");
  // Only the first problem is reported, and an absent name has nothing to check.
  if (!problem && record.characterName) {
    problem = findStringProblem(*record.characterName, "characterName");
  }
  if (problem) return Failure{EncodeError{"cannot encode the save record: " + *problem}};

  // The fixed records take under 1 KiB; the two strings are the only variable part.
  NrbfWriter out;
  // With the 64-byte default library name and a 5-byte character name this reserves 1024 + 64 + 5
  // = 1093 bytes.
  out.reserve(1024 + libraryName.size() + (record.characterName ? record.characterName->size() : 0));
  writeHeader(out);
  writeLibrary(out, libraryName);
  writeClass(out);
  writeValues(out, record);
  out.writeRecordType(RecordType::messageEnd);
  return out.take();
}

}  // namespace game
