// UTF-8, one reading of it for the whole engine: what the save file stores, what the UI types
// and draws.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sequence read from a text: a well-formed one with its code point, or the ill-formed
// bytes to step over (at least one: the longest start of a sequence that could still have
// been well-formed, as Unicode recommends for replacement).
struct Utf8Sequence {
  char32_t codePoint;  // U+FFFD when ill-formed
  std::size_t length;
  bool wellFormed;
};
// `at` must be inside `text`.
Utf8Sequence readUtf8Sequence(std::string_view text, std::size_t at);

// The offset of the first byte of the first ill-formed sequence (overlong forms, surrogates,
// code points above U+10FFFF, stray or missing continuation bytes), or nothing when the
// whole text is well-formed.
std::optional<std::size_t> findInvalidUtf8(std::string_view text);

// The code points of `text`; each ill-formed sequence reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
std::size_t codePointCount(std::string_view text);

}  // namespace engine
