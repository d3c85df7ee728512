#pragma once
#include <memory>

#include "engine/platform/Files.h"

namespace engine {

// The files service of a browser page. The data directory lives in memory, mounted over the
// page's IndexedDB (emscripten's IDBFS) and read from it before the game starts; flushing a
// directory writes it back, so every atomic replace (a temporary file flushed, renamed, the
// directory flushed) reaches IndexedDB and a reload finds it. The store has no hard links: they
// are refused as unsupported, as on FAT.
std::unique_ptr<Files> openWebFiles();

}  // namespace engine
