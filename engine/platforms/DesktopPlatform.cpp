/*
 * Builds the desktop platform from the SDL one, on the real file system.
 */
#include "engine/platforms/DesktopPlatform.h"

#include "engine/platform/PosixFiles.h"
#include "engine/platforms/SdlPlatform.h"

namespace engine {

std::unique_ptr<PlatformBackend> createDesktopPlatform() { return createSdlPlatform({.openFiles = openRealFiles}); }

}  // namespace engine
