/*
 * Converts a whole text to a float or double through strtof or strtod, after turning away
 * spellings they would take but from_chars would not.
 */
#include "engine/core/ParseNumber.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine::detail {
namespace {

// What std::from_chars refuses and strtod takes: leading space, a '+', hexadecimal digits.
bool strtodWouldStretch(std::string_view text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+') return true;
  // The minus is skipped so that "-0x1p3" is caught as well as "0x1p3".
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  return digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
}

template <class T, class Convert>
bool parseWith(std::string_view text, T& out, Convert convert) {
  if (strtodWouldStretch(text)) return false;
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  // A successful conversion does not reset errno, so an older ERANGE would be taken for this
  // one's.
  errno = 0;
  const T value = convert(copy.c_str(), &end);
  // For "12abc" the end pointer stops at 'a' rather than at the terminating zero, so the text is
  // refused.
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
  out = value;
  return true;
}

}  // namespace

bool parseFloating(std::string_view text, double& out) { return parseWith(text, out, std::strtod); }
bool parseFloating(std::string_view text, float& out) { return parseWith(text, out, std::strtof); }

}  // namespace engine::detail
