#pragma once
#include <memory>
#include <string>

#include "engine/platform/PlatformBackend.h"

namespace app {

// The platform that opens the game's window: the desktop one (SDL2, OpenGL, OpenAL). A build
// configured without it (BLOCKSIDE_DESKTOP=OFF) has none: null with a reason.
std::unique_ptr<engine::PlatformBackend> windowPlatform(std::string& error);

}  // namespace app
