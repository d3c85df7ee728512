// UTF-8 well-formedness, as strings in the save file must be.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// The offset of the first byte of the first ill-formed sequence (overlong forms, surrogates,
// code points above U+10FFFF, stray or missing continuation bytes), or nothing when the
// whole text is well-formed.
std::optional<std::size_t> findInvalidUtf8(std::string_view text);

}  // namespace game
