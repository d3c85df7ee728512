#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dump;
  std::optional<std::filesystem::path> dataDir;
  engine::PlatformKind platform = engine::PlatformKind::desktop;
  uint64_t seed = 0;
  float dt = 1.0f / 60.0f;
  int width = 1280, height = 720;
  // Which network serves advertisements: the house network players get, or none at all.
  // Unset means the default: none under --script or --headless, house otherwise.
  std::optional<bool> houseAds;
  bool help = false;

  bool servesHouseAds() const { return houseAds.value_or(!headless && !script); }
};

// The frame time a script may ask for: beyond these a script runs unseen or never ends.
constexpr float minFrameTime = 1e-4f;
constexpr float maxFrameTime = 1;

// Parses the command line; on a bad argument returns nothing and sets `error`.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);
const char* usage();

}  // namespace app
