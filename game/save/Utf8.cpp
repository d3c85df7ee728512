#include "game/save/Utf8.h"

#include <cstdint>
#include <cstring>

namespace game {
namespace {

// Allowed range of the second byte and the sequence length for a lead byte, following the
// well-formed byte sequence table of Unicode (chapter 3); the narrowed second-byte ranges
// exclude overlong forms, surrogates and values above U+10FFFF.
struct LeadByte {
  std::size_t length;  // 0 when the byte cannot start a sequence
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

LeadByte classify(std::uint8_t lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead < 0xC2) return {0, 0, 0};
  if (lead < 0xE0) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead < 0xF0) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead < 0xF4) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

bool isAsciiWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

bool isWellFormedAt(std::string_view text, std::size_t at, const LeadByte& lead) {
  if (lead.length == 0 || text.size() - at < lead.length) return false;
  const auto second = static_cast<std::uint8_t>(text[at + 1]);
  if (second < lead.secondLow || second > lead.secondHigh) return false;
  for (std::size_t i = 2; i < lead.length; ++i) {
    if (!isContinuation(static_cast<std::uint8_t>(text[at + i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<std::size_t> findInvalidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // Names are mostly ASCII, which needs no table: skip it eight bytes at a time.
    if (text.size() - at >= 8 && isAsciiWord(text.data() + at)) {
      at += 8;
      continue;
    }
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte < 0x80) {
      ++at;
      continue;
    }
    const LeadByte lead = classify(byte);
    if (!isWellFormedAt(text, at, lead)) return at;
    at += lead.length;
  }
  return std::nullopt;
}

}  // namespace game
