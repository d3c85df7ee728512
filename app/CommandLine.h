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
  bool help = false;
};

// Parses the command line; on a bad argument returns nothing and sets `error`.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error);
const char* usage();

}  // namespace app
