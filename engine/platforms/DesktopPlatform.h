#pragma once
#include <memory>

#include "engine/platform/PlatformBackend.h"

namespace engine {

// The desktop platform (library engine_platform_desktop, built with BLOCKSIDE_DESKTOP): an SDL2
// window with its OpenGL context, drawn into by the OpenGL renderer; the default OpenAL device;
// SDL's events; frames paced to the target frame rate. The window is engine::Window, a service
// of the engine once the display is open.
std::unique_ptr<PlatformBackend> createDesktopPlatform();

}  // namespace engine
