#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace engine {

struct EngineOptions {
  std::filesystem::path contentDirectory;  // holds Resources/ and Scenes/
  std::filesystem::path dataDirectory;
  PlatformKind platform = PlatformKind::desktop;
  uint64_t seed = 0;
  int width = 1280, height = 720;
  bool headless = true;
};

// Makes an engine with every service installed (headless twins where there is no device) and
// every engine component type registered. The game registers its own types afterwards.
std::unique_ptr<Engine> createEngine(const EngineOptions& options);

}  // namespace engine
