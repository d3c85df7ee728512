// How each member kind of PlayerData is described in the file's class record. Shared by
// the encoder and the decoder.
#pragma once

#include <cstdint>

#include "engine/serial/NrbfFormat.h"
#include "game/save/PlayerData.h"

namespace game {

constexpr bool isPrimitive(FieldKind kind) { return kind != FieldKind::optionalString; }

constexpr std::uint8_t binaryTypeOf(FieldKind kind) {
  return static_cast<std::uint8_t>(isPrimitive(kind) ? engine::nrbf::BinaryType::primitive
                                                     : engine::nrbf::BinaryType::string);
}

constexpr std::uint8_t primitiveTypeOf(FieldKind kind) {
  return static_cast<std::uint8_t>(kind == FieldKind::float32 ? engine::nrbf::PrimitiveType::single
                                                              : engine::nrbf::PrimitiveType::int32);
}

// The file gives the name string a fixed object id, which holds only while the record has
// a single string member.
constexpr bool hasOneStringMember() {
  int strings = 0;
  for (const FieldInfo& field : playerDataFields) strings += isPrimitive(field.kind) ? 0 : 1;
  return strings == 1;
}
static_assert(hasOneStringMember());

}  // namespace game
