// Feeds a world folder's manifest and a chunk file (after a line "%%") to their decoders. Beyond
// what the sanitizers catch, it checks that a refused manifest says why, that an accepted one
// encodes and decodes back to itself, and that every chunk a chunk file yields lies in the world
// and indexes the legend.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/world/WorldFolderFormat.h"

namespace {

using namespace game::world;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "world folder fuzz: %s\n", what);
  std::abort();
}

void checkChunks(const DecodedChunkFile& decoded, const WorldManifest& manifest) {
  for (const auto& [at, cells] : decoded.chunks) {
    if (!manifest.world.holds(at)) fail("a chunk outside the world");
    for (std::uint16_t cell : cells)
      if (cell > manifest.legend.size()) fail("a cell beyond the legend");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view split = "\n%%\n";
  const std::size_t at = input.find(split);
  const auto bytes = std::span(data, size);
  const auto manifestBytes = bytes.first(at == std::string_view::npos ? size : at);
  auto manifest = decodeManifest(manifestBytes);
  if (!manifest) {
    if (manifest.error().empty()) fail("a manifest refused without a reason");
    return 0;
  }
  auto again = decodeManifest(encodeManifest(*manifest));
  if (!again || !(*again == *manifest)) fail("an accepted manifest does not come back from its encoding");
  if (at == std::string_view::npos) return 0;
  const auto chunkBytes = bytes.subspan(at + split.size());
  const std::uint64_t number = manifest->chunkFiles.empty() ? 1 : manifest->chunkFiles.front().number;
  checkChunks(decodeChunkFile(chunkBytes, number, *manifest), *manifest);
  return 0;
}
