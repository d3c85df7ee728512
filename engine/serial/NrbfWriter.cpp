#include "engine/serial/NrbfWriter.h"

#include <cassert>
#include <cstring>
#include <limits>

#include "engine/core/BitCast.h"

namespace engine::nrbf {

void NrbfWriter::writeByte(std::uint8_t value) { bytes_.push_back(value); }

void NrbfWriter::writeRecordType(RecordType type) { writeByte(static_cast<std::uint8_t>(type)); }

void NrbfWriter::writeInt32(std::int32_t value) { writeUint32(static_cast<std::uint32_t>(value)); }

void NrbfWriter::writeFloat(float value) { writeUint32(bitCast<std::uint32_t>(value)); }

void NrbfWriter::writeString(std::string_view text) {
  assert(text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
  writeLengthPrefix(static_cast<std::uint32_t>(text.size()));
  const std::size_t at = bytes_.size();
  bytes_.resize(at + text.size());
  if (!text.empty()) std::memcpy(bytes_.data() + at, text.data(), text.size());
}

// Shifts rather than copies memory so the bytes come out little-endian on any host.
void NrbfWriter::writeUint32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) writeByte(static_cast<std::uint8_t>(value >> shift));
}

// Seven bits per byte, low bits first; the high bit marks that another byte follows.
void NrbfWriter::writeLengthPrefix(std::uint32_t length) {
  while (length >= 0x80) {
    writeByte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  writeByte(static_cast<std::uint8_t>(length));
}

}  // namespace engine::nrbf
