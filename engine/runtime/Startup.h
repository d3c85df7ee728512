#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

struct EngineOptions {
  std::filesystem::path contentDirectory;  // holds Resources/, Scenes/ and Fonts/
  std::filesystem::path dataDirectory;
  PlatformKind platform = PlatformKind::desktop;
  uint64_t seed = 0;
  int width = 1280, height = 720;
  // The window loop paces frames to the target frame rate; scripts run as fast as they can.
  bool capFrameRate = true;
  // Serve the house advertisements; otherwise the network that serves nothing (scripts and
  // tests, which must not be interrupted by an ad).
  bool houseAds = false;
  // Makes the files service; unset, the real file system's. Tests put an in-memory twin here.
  std::function<std::unique_ptr<Files>()> makeFiles;
};

// Makes an engine on `platform`'s devices (its display opened, its sound device when it has one)
// with every service installed and every engine component type registered. The game registers
// its own types afterwards. When the display cannot be opened it returns null and sets `error`.
std::unique_ptr<Engine> createEngine(const EngineOptions& options, std::unique_ptr<PlatformBackend> platform,
                                     std::string& error);
// On the null platform (NullPlatform.h); throws on failure.
std::unique_ptr<Engine> createEngine(const EngineOptions& options);

}  // namespace engine
