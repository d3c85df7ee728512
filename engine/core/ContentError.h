#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Bad authored content or input (a malformed file, an unknown field, a reference to nothing).
// The message names the file, the object and the key.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
