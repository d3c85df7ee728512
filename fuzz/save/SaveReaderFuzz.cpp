// Feeds arbitrary bytes to the save file decoder. Beyond what the sanitizers catch, it
// checks that a fault is reported inside the input, and that whatever decodes encodes back
// to exactly the same bytes: the decoder accepts one spelling of a record only, the one
// the encoder writes, so nothing it accepts can change when the game saves it again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "game/save/PlayerDataCodec.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "save reader fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto decoded = game::decodePlayerData(bytes);
  if (!decoded) {
    if (decoded.error().offset > size) fail("fault reported past the end of the input");
    if (decoded.error().message.empty()) fail("fault without a message");
    return 0;
  }
  auto encoded = game::encodePlayerData(decoded->record, decoded->libraryName);
  if (!encoded) fail("decoded record cannot be encoded");
  if (!std::ranges::equal(*encoded, bytes)) fail("decoded record encodes to different bytes");
  return 0;
}
