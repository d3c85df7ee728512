#pragma once
// Typed text as a single-line text field takes it: what typing adds, and Backspace.
#include <string>
#include <string_view>

namespace engine {

// What a single-line text field accepts from typed input: well-formed code points other than
// control characters and unpaired surrogates; everything else is dropped.
std::string filterTyped(std::string_view typed);

// Removes the last whole code point (one Backspace). False when `text` was empty.
bool popCodePoint(std::string& text);

}  // namespace engine
