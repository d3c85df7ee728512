#include "fuzz/support/FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/ContentError.h"
#include "engine/runtime/Startup.h"
#include "game/Game.h"

namespace fuzzing {

namespace {

std::unique_ptr<engine::Engine> makeEngine() {
  engine::EngineOptions options;
  options.contentDirectory = BLOCKSIDE_CONTENT_DIR;
  // Nothing the readers do writes there; a directory that does not exist makes sure of it.
  options.dataDirectory = std::filesystem::temp_directory_path() / "blockside-fuzz-no-data";
  auto engine = engine::createEngine(options);
  engine->log().setEcho(false);
  game::registerGameTypes(*engine);
  return engine;
}

}  // namespace

engine::Engine& contentEngine() {
  static const std::unique_ptr<engine::Engine> engine = makeEngine();
  return *engine;
}

engine::Resources& contentResources() { return contentEngine().get<engine::Resources>(); }

void expectOnlyContentErrors(const std::string& source, const std::function<void()>& read) {
  try {
    read();
  } catch (const engine::ContentError& e) {
    if (std::string(e.what()).find(source) == std::string::npos) {
      std::fprintf(stderr, "content error without the source '%s': %s\n", source.c_str(), e.what());
      std::abort();
    }
  }
  contentEngine().log().clear();
}

}  // namespace fuzzing
