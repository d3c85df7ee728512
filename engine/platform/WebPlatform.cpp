/*
 * Builds the browser's platform from the SDL one, leaving frame pacing and window size to the
 * page.
 */
#include "engine/platform/WebPlatform.h"

#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WebFetch.h"
#include "engine/platform/WebFiles.h"

namespace engine {

std::unique_ptr<PlatformBackend> createWebPlatform() {
  return createSdlPlatform(
      {.openFiles = openWebFiles, .fetchFile = fetchPageFile, .hostPacesFrames = true, .hostSizesWindow = true});
}

}  // namespace engine
