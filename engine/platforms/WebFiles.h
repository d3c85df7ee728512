#pragma once
#include <memory>

#include "engine/platform/Files.h"

namespace engine {

// The files service of a browser page. The data directory lives in memory, mounted over the
// page's IndexedDB (emscripten's IDBFS) and read from it before the game starts. Flushing a
// directory writes the files changed in it back to IndexedDB in the background, each file on
// its own, so that the write-back never replaces a file the page did not touch; writeBack()
// tells when it is done and whether it failed. The store has no hard links: they are refused
// as unsupported, as on FAT.
std::unique_ptr<Files> openWebFiles();

}  // namespace engine
