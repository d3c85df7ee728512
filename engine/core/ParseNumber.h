#pragma once
// A number spelled as the whole of a text, in the C locale: what std::from_chars accepts (no
// leading space or '+', no hexadecimal floats). libc++ 13 (the web build's) has no
// floating-point std::from_chars; its floats go through strtod with the same rules.
#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {
bool parseFloating(std::string_view text, double& out);
bool parseFloating(std::string_view text, float& out);
}  // namespace detail

// True when all of `text` is a number of type T that fits it; `out` is unchanged otherwise.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
#if defined(__cpp_lib_to_chars)
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    return detail::parseFloating(text, out);
#endif
  } else {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
  }
}

}  // namespace engine
