// Appends MS-NRBF primitives to a byte buffer: little-endian integers and floats whatever
// the host's byte order, and length-prefixed strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/NrbfFormat.h"

namespace engine::nrbf {

class NrbfWriter {
 public:
  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  void writeByte(std::uint8_t value);
  void writeRecordType(RecordType type);
  void writeInt32(std::int32_t value);
  // Stores the bit pattern unchanged, NaN payloads and negative zero included.
  void writeFloat(float value);
  // The caller guarantees the text is UTF-8 no longer than INT32_MAX bytes.
  void writeString(std::string_view text);

  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  void writeUint32(std::uint32_t value);
  void writeLengthPrefix(std::uint32_t length);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::nrbf
