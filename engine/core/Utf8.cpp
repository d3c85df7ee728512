#include "engine/core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr char32_t replacement = 0xFFFD;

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

// The length of the longest start of a sequence at `at` that follows the table: the whole
// sequence when it is well-formed.
std::size_t wellFormedPrefix(std::string_view text, std::size_t at, const LeadByte& lead) {
  if (lead.length == 0) return 0;
  std::size_t n = 1;
  for (; n < lead.length && at + n < text.size(); ++n) {
    const auto byte = static_cast<std::uint8_t>(text[at + n]);
    const bool fits = n == 1 ? byte >= lead.secondLow && byte <= lead.secondHigh : isContinuation(byte);
    if (!fits) break;
  }
  return n;
}

char32_t codePointOf(std::string_view text, std::size_t at, std::size_t length) {
  static constexpr std::uint8_t leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<std::uint8_t>(text[at]) & leadBits[length];
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<std::uint8_t>(text[at + i]) & 0x3F);
  return cp;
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
    const Utf8Sequence sequence = readUtf8Sequence(text, at);
    if (!sequence.wellFormed) return at;
    at += sequence.length;
  }
  return std::nullopt;
}

Utf8Sequence readUtf8Sequence(std::string_view text, std::size_t at) {
  const LeadByte lead = classify(static_cast<std::uint8_t>(text[at]));
  const std::size_t prefix = wellFormedPrefix(text, at, lead);
  if (lead.length == 0 || prefix < lead.length) return {replacement, std::max<std::size_t>(prefix, 1), false};
  return {codePointOf(text, at, lead.length), lead.length, true};
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = readUtf8Sequence(text, i);
    out.push_back(sequence.codePoint);
    i += sequence.length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t codePointCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += !isContinuation(static_cast<std::uint8_t>(c));
  return n;
}

}  // namespace engine
