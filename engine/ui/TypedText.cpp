/*
 * Filters typed UTF-8 and removes the last character of a text, both by whole code points rather
 * than bytes.
 */
#include "engine/ui/TypedText.h"

#include "engine/core/Utf8.h"

namespace engine {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string filterTyped(std::string_view typed) {
  std::string out;
  for (size_t i = 0; i < typed.size();) {
    const Utf8Sequence sequence = readUtf8Sequence(typed, i);
    i += sequence.length;
    const char32_t cp = sequence.codePoint;
    // The C0 controls, tab and newline among them, then DEL and the C1 controls.
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (sequence.wellFormed && !control) appendUtf8(out, cp);
  }
  return out;
}

bool popCodePoint(std::string& text) {
  if (text.empty()) return false;
  size_t end = text.size() - 1;
  // Step back over continuation bytes, but never more than a sequence can hold.
  while (end > 0 && text.size() - end < 4 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
  // "aé" is the bytes 61 C3 A9: end goes from 2 to 1, and the resize leaves "a".
  text.resize(end);
  return true;
}

}  // namespace engine
