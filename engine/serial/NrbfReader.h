// Reads MS-NRBF primitives from a byte buffer, never past its end. The reader keeps the
// first fault: after it every read returns a zero value and later faults are dropped, so a
// decoder can read a whole record sequence straight through and look at the error once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/serial/DecodeError.h"
#include "engine/serial/NrbfFormat.h"

namespace engine::nrbf {

class NrbfReader {
 public:
  // Strings longer than maxStringBytes are faults, whatever the buffer holds.
  NrbfReader(std::span<const std::uint8_t> bytes, std::size_t maxStringBytes)
      : bytes_(bytes), maxStringBytes_(maxStringBytes) {}

  std::size_t offset() const { return offset_; }
  bool failed() const { return error_.has_value(); }
  const std::optional<DecodeError>& error() const { return error_; }
  // Records a fault unless an earlier one is already recorded.
  void failAt(std::size_t offset, std::string message);

  // `what` names the item in the fault message.
  std::uint8_t readByte(std::string_view what);
  std::int32_t readInt32(std::string_view what);
  float readFloat(std::string_view what);
  // A length-prefixed, well-formed UTF-8 string.
  std::string readString(std::string_view what) { return std::string(readStringView(what)); }
  // The same, as a view into the buffer.
  std::string_view readStringView(std::string_view what);

  void expectRecordType(RecordType expected, std::string_view recordName);
  void expectInt32(std::int32_t expected, std::string_view what);
  void expectString(std::string_view expected, std::string_view what);
  // Fails when any byte remains.
  void expectEnd();

 private:
  bool has(std::size_t count, std::string_view what);
  std::uint32_t readUint32(std::string_view what);
  std::optional<std::uint32_t> readLengthPrefix(std::string_view what);

  std::span<const std::uint8_t> bytes_;
  std::size_t maxStringBytes_;
  std::size_t offset_ = 0;
  std::optional<DecodeError> error_;
};

// The text as a fault message shows it: quoted, shortened, control and non-ASCII bytes escaped.
std::string quoted(std::string_view text);

}  // namespace engine::nrbf
