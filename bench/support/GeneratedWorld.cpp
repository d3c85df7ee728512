#include "bench/support/GeneratedWorld.h"

#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

// The generator's output format: worlds kept from a generator that wrote another are made again
// in a folder of their own. Change it whenever what the generator writes changes.
const char* const worldFormat = "block-section-3";  // 3: the content of the world choice window

// Made once into `key`'s folder by the generator with `sizeArguments`.
std::filesystem::path generated(const std::string& key, const std::string& sizeArguments, std::string& error) {
  const auto root = std::filesystem::temp_directory_path() / "blockside_bench_worlds" / worldFormat / key;
  const auto content = root / "content";
  // Written last, so that an interrupted generation is made again.
  const auto done = root / "done";
  if (std::filesystem::exists(done)) return content;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const std::string command = "cd '" BLOCKSIDE_SOURCE_DIR "' && python3 -m tools.scenes.worldgen --seed 1 " + sizeArguments +
                              " --map '" + (root / "world.txt").string() + "' --content '" + content.string() + "'";
  if (std::system(command.c_str()) != 0) {
    error = "the world generator failed: " + command;
    return {};
  }
  std::ofstream(done) << key << "\n";
  return content;
}

}  // namespace

std::filesystem::path generatedWorld(size_t blocks, std::string& error) {
  return generated(std::to_string(blocks), "--blocks " + std::to_string(blocks), error);
}

std::filesystem::path generatedWorld(int width, int height, std::string& error) {
  return generated(std::to_string(width) + "x" + std::to_string(height),
                   "--width " + std::to_string(width) + " --height " + std::to_string(height), error);
}

}  // namespace bench
