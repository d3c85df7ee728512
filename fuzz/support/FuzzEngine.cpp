#include "fuzz/support/FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/ContentError.h"
#include "engine/runtime/Frame.h"
#include "engine/runtime/Startup.h"
#include "game/Game.h"

namespace fuzzing {

std::unique_ptr<engine::Engine> makeEngine(const std::filesystem::path& content) {
  engine::EngineOptions options;
  options.contentDirectory = content;
  // Nothing the readers do writes there; a directory that does not exist makes sure of it.
  options.dataDirectory = std::filesystem::temp_directory_path() / "blockside-fuzz-no-data";
  auto engine = engine::createEngine(options);
  engine->log().setEcho(false);
  game::registerGameTypes(engine->types());
  return engine;
}

engine::Engine& contentEngine() {
  static const std::unique_ptr<engine::Engine> engine = makeEngine(BLOCKSIDE_CONTENT_DIR);
  return *engine;
}

void frames(engine::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine::runFrame(engine, 1.0f / 60.0f);
}

engine::Resources& contentResources() { return contentEngine().get<engine::Resources>(); }

void expectOnlyContentErrors(const std::string& source, const std::function<void()>& read) {
  expectOnlyContentErrors(contentEngine(), source, read);
}

void expectOnlyContentErrors(engine::Engine& engine, const std::string& source, const std::function<void()>& read) {
  try {
    read();
  } catch (const engine::ContentError& e) {
    // Running a target on one input (a finding, a seed) with this set shows what it met.
    if (std::getenv("BLOCKSIDE_FUZZ_SHOW")) std::fprintf(stderr, "content error: %s\n", e.what());
    if (std::string(e.what()).find(source) == std::string::npos || !*e.what()) {
      std::fprintf(stderr, "content error without the source '%s': %s\n", source.c_str(), e.what());
      std::abort();
    }
  }
  engine.log().clear();
}

}  // namespace fuzzing
