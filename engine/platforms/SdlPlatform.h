#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

// The platform on SDL2's window and events, the OpenGL renderer and OpenAL, shared by the
// desktop and the web: they differ in where files live and in who paces the frames.
struct SdlPlatformKind {
  std::unique_ptr<Files> (*openFiles)();
  // Fetches files on demand (PlatformBackend::fetchFile); none on the desktop.
  void (*fetchFile)(const std::string& path, std::function<void(bool arrived)> done) = nullptr;
  // The browser calls each frame at the display's refresh: waiting in a frame would stall it.
  bool hostPacesFrames = false;
  // The page sizes the canvas the game draws in; a desktop window is sized to fit its display.
  bool hostSizesWindow = false;
};
std::unique_ptr<PlatformBackend> createSdlPlatform(SdlPlatformKind kind);

}  // namespace engine
