#pragma once
#include <memory>

#include "engine/platform/PlatformBackend.h"

namespace engine {

// The web platform (library engine_platform_web, built by emscripten): the desktop's devices
// in a browser page. SDL2 draws into the page's canvas with WebGL 2 (the renderer's GLES 3
// path) and takes its events; OpenAL plays on Web Audio; the data directory is kept in the
// browser's IndexedDB (WebFiles.h). The browser paces frames, so the platform never waits.
std::unique_ptr<PlatformBackend> createWebPlatform();

}  // namespace engine
