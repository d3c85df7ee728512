/*
 * Builds the desktop backend from the SDL platform, with openRealFiles supplying its file access.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/platform/PosixFiles.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

std::unique_ptr<PlatformBackend> createDesktopPlatform() { return createSdlPlatform({.openFiles = openRealFiles}); }

}  // namespace engine
