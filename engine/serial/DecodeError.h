// The first fault found while decoding a save file.
#pragma once

#include <cstddef>
#include <string>

namespace engine::nrbf {

struct DecodeError {
  std::size_t offset = 0;  // of the first byte of the item that is wrong or missing
  std::string message;     // what was expected there and what was found
};

}  // namespace engine::nrbf
