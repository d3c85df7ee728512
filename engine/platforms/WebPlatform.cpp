/*
 * Builds the web backend by giving the shared SDL platform the browser's files, page downloads,
 * frame pacing and canvas sizing.
 */
#include "engine/platforms/WebPlatform.h"

#include "engine/platforms/SdlPlatform.h"
#include "engine/platforms/WebFetch.h"
#include "engine/platforms/WebFiles.h"

namespace engine {

std::unique_ptr<PlatformBackend> createWebPlatform() {
  return createSdlPlatform(
      {.openFiles = openWebFiles, .fetchFile = fetchPageFile, .hostPacesFrames = true, .hostSizesWindow = true});
}

}  // namespace engine
