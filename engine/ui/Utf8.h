#pragma once
// UTF-8 as the UI meets it: typed text from the platform, labels from content files.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The code points of `text`; each malformed byte sequence reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
size_t codePointCount(std::string_view text);

// What a single-line text field accepts from typed input: well-formed code points other than
// control characters and unpaired surrogates; everything else is dropped.
std::string filterTyped(std::string_view typed);

// Removes the last whole code point (one Backspace). False when `text` was empty.
bool popCodePoint(std::string& text);

}  // namespace engine
