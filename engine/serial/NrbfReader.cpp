/*
 * Decodes little-endian numbers and length-prefixed strings from a byte span, moving one shared
 * offset forward and keeping the first mismatch as an error with its byte position. Fixed-size
 * reads ask has() for room before touching the bytes, while strings check their prefix and their
 * body separately. The expect methods read through the same primitives and then compare, testing
 * failed() first so that the zero value of a failed read is not judged as data.
 */
#include "engine/serial/NrbfReader.h"

#include <utility>

#include "engine/core/BitCast.h"
#include "engine/core/Utf8.h"

namespace engine::nrbf {
namespace {

std::string str(std::string_view text) { return std::string(text); }

std::string hexByte(std::uint8_t byte) {
  constexpr char digits[] = "0123456789abcdef";
  return {'0', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

}  // namespace

// The limit counts input bytes, not output: an escaped byte grows to four characters, so a newline
// shows as \x0a. The dots of a shortened text stand outside the closing quote, apart from the text
// itself.
std::string quoted(std::string_view text) {
  constexpr std::size_t shown = 48;
  std::string out = "\"";
  for (const char c : text.substr(0, shown)) {
    const auto byte = static_cast<std::uint8_t>(c);
    const bool plain = byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\';
    out += plain ? std::string(1, c) : "\\x" + hexByte(byte).substr(2);
  }
  out += text.size() > shown ? "\"..." : "\"";
  return out;
}

void NrbfReader::failAt(std::size_t offset, std::string message) {
  if (!error_) error_ = DecodeError{offset, std::move(message)};
}

bool NrbfReader::has(std::size_t count, std::string_view what) {
  if (failed()) return false;
  // Cannot wrap: offset_ moves only after a check that the bytes are there, so it is at most the
  // size.
  const std::size_t left = bytes_.size() - offset_;
  if (left >= count) return true;
  if (count == 1) {
    failAt(offset_, "expected " + str(what) + ", but the data ends here");
  } else {
    failAt(offset_, "expected " + str(what) + " (" + std::to_string(count) +
                        " bytes), but the data ends after " + std::to_string(left));
  }
  return false;
}

std::uint8_t NrbfReader::readByte(std::string_view what) {
  if (!has(1, what)) return 0;
  return bytes_[offset_++];
}

std::uint32_t NrbfReader::readUint32(std::string_view what) {
  if (!has(4, what)) return 0;
  std::uint32_t value = 0;
  // Byte i lands at bit 8 * i, so 01 02 00 00 gives 1 + 512 = 513 on any host.
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{bytes_[offset_++]} << (8 * i);
  return value;
}

std::int32_t NrbfReader::readInt32(std::string_view what) {
  return static_cast<std::int32_t>(readUint32(what));
}

float NrbfReader::readFloat(std::string_view what) { return bitCast<float>(readUint32(what)); }

// Accepts only the shortest encoding of a value that fits a non-negative 32-bit integer,
// so every length has exactly one spelling.
std::optional<std::uint32_t> NrbfReader::readLengthPrefix(std::string_view what) {
  if (failed()) return std::nullopt;
  const std::size_t start = offset_;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < maxLengthPrefixBytes; ++i) {
    // Checked here rather than through has(), so that the fault can point at the start of the
    // prefix and tell how many of its bytes were present.
    if (offset_ == bytes_.size()) {
      failAt(start, "expected the length prefix of " + str(what) + ", but the data ends after " +
                        std::to_string(i) + " of its bytes");
      return std::nullopt;
    }
    const std::uint8_t byte = bytes_[offset_++];
    // Low seven bits first: AC 02 gives 44 + (2 << 7) = 300.
    value |= std::uint32_t{byte & 0x7Fu} << (7 * i);
    if ((byte & 0x80) != 0) continue;
    // A last byte of zero adds no bits, so 85 00 would be a second spelling of 5; a lone 00 is the
    // normal prefix of an empty string. The fifth byte supplies bits 28 and up, so anything above
    // 0x07 there would reach bit 31.
    if (i > 0 && byte == 0) {
      failAt(start, "the length prefix of " + str(what) + " is overlong (ends in a zero byte)");
    } else if (i == maxLengthPrefixBytes - 1 && byte > 0x07) {
      failAt(start, "the length prefix of " + str(what) + " exceeds 2147483647");
    }
    if (failed()) return std::nullopt;
    return value;
  }
  failAt(start, "the length prefix of " + str(what) + " runs past 5 bytes");
  return std::nullopt;
}

// The view must not outlive the buffer given to the reader. An empty result may be an empty string
// or a fault; only failed() tells them apart.
std::string_view NrbfReader::readStringView(std::string_view what) {
  const std::size_t start = offset_;
  const std::optional<std::uint32_t> length = readLengthPrefix(what);
  if (!length) return {};
  const std::size_t left = bytes_.size() - offset_;
  // Compares with the bytes left instead of adding to the offset, so a huge claimed length cannot
  // overflow. When both bounds are broken, the message names the limit.
  if (*length > maxStringBytes_ || *length > left) {
    failAt(start, str(what) + " claims " + std::to_string(*length) + " bytes, but " +
                      (*length > maxStringBytes_ ? "the limit is " + std::to_string(maxStringBytes_)
                                                 : "only " + std::to_string(left) + " follow"));
    return {};
  }
  const auto* first = reinterpret_cast<const char*>(bytes_.data() + offset_);
  const std::string_view text(first, *length);
  // offset_ still stands at the first byte of the text here, so adding the position of the bad
  // byte gives its place in the whole buffer.
  if (const std::optional<std::size_t> bad = engine::findInvalidUtf8(text)) {
    failAt(offset_ + *bad, str(what) + " is not valid UTF-8 here (byte " +
                               hexByte(static_cast<std::uint8_t>(text[*bad])) + ")");
    return {};
  }
  offset_ += *length;
  return text;
}

void NrbfReader::expectRecordType(RecordType expected, std::string_view recordName) {
  // Taken before the read, so the fault points at the item's first byte and not past it.
  const std::size_t at = offset_;
  const std::uint8_t found = readByte(recordName);
  if (failed() || found == static_cast<std::uint8_t>(expected)) return;
  failAt(at, "expected record type " + std::to_string(static_cast<int>(expected)) + " (" + str(recordName) +
                 "), found " + std::to_string(found));
}

void NrbfReader::expectInt32(std::int32_t expected, std::string_view what) {
  const std::size_t at = offset_;
  const std::int32_t found = readInt32(what);
  if (failed() || found == expected) return;
  failAt(at, "expected " + str(what) + " " + std::to_string(expected) + ", found " + std::to_string(found));
}

void NrbfReader::expectString(std::string_view expected, std::string_view what) {
  const std::size_t at = offset_;
  const std::string_view found = readStringView(what);
  if (failed() || found == expected) return;
  failAt(at, "expected " + str(what) + " " + quoted(expected) + ", found " + quoted(found));
}

void NrbfReader::expectEnd() {
  if (failed() || offset_ == bytes_.size()) return;
  failAt(offset_,
         "expected the end of the data, found " + std::to_string(bytes_.size() - offset_) + " more bytes");
}

}  // namespace engine::nrbf
