/*
 * Converts between UTF-8 bytes and code points and edits text by whole code points. decodeUtf8 and
 * filterTyped both walk their input through decodeOne, which moves the index on by at least one
 * byte, so they end on malformed input too. The first keeps a U+FFFD for what it cannot decode,
 * the second drops it.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the sequence at `i` and steps past it. Bytes that do not form a shortest-form scalar
// value give U+FFFD with `valid` false.
char32_t decodeOne(std::string_view s, size_t& i, bool& valid) {
  // Needs i < s.size(); both callers' loops check that.
  const auto lead = static_cast<unsigned char>(s[i]);
  valid = false;
  size_t length;
  char32_t cp;
  if (lead < 0x80) {
    ++i;
    valid = true;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    // A stray continuation byte, or a lead that can start no valid sequence (C0, C1, F5 and up),
    // costs one byte.
    ++i;
    return replacement;
  }
  size_t n = 1;
  // E2 82 AC: 0x2 becomes 0x82, then 0x20AC.
  for (; n < length && i + n < s.size() && isContinuation(static_cast<unsigned char>(s[i + n])); ++n)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + n]) & 0x3F);
  if (n < length) {
    i += n;  // a truncated sequence: skip what was read and resynchronise on the next byte
    return replacement;
  }
  i += length;
  // Two-byte forms need no check, as leads start at C2. E0 80 80 yields 0 from three bytes, so it
  // is refused.
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return replacement;
  valid = true;
  return cp;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  // Each code point takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  bool valid;
  for (size_t i = 0; i < text.size();) out.push_back(decodeOne(text, i, valid));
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

size_t codePointCount(std::string_view text) {
  size_t n = 0;
  // Counts the bytes that start a sequence; a stray continuation byte adds nothing here, though
  // decodeUtf8 gives one U+FFFD for it.
  for (char c : text) n += !isContinuation(static_cast<unsigned char>(c));
  return n;
}

std::string filterTyped(std::string_view typed) {
  std::string out;
  bool valid;
  for (size_t i = 0; i < typed.size();) {
    const char32_t cp = decodeOne(typed, i, valid);
    // Newline, tab and DEL count as controls, as do U+0080 to U+009F.
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (valid && !control) appendUtf8(out, cp);
  }
  return out;
}

bool popCodePoint(std::string& text) {
  if (text.empty()) return false;
  // For 61 C3 A9, end goes from 2 to 1 and only 61 stays.
  size_t end = text.size() - 1;
  // Step back over continuation bytes, but never more than a sequence can hold.
  while (end > 0 && text.size() - end < 4 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
  text.resize(end);
  return true;
}

}  // namespace engine
