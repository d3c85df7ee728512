#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PlatformBackend.h"

namespace app {

// The platform that opens the game's window: the desktop one (SDL2, OpenGL, OpenAL). A build
// configured without it (BLOCKSIDE_DESKTOP=OFF) has none: null with a reason.
std::unique_ptr<engine::PlatformBackend> windowPlatform(std::string& error);

// What to tell a player whose window did not open, beside the reason: other ways to run. Empty
// where the reason already says it.
std::string_view windowHelp();

}  // namespace app
