#include "app/Game.h"

#include <cstdlib>

#include "engine/runtime/Startup.h"
#include "engine/scene/SceneManager.h"
#include "game/Game.h"

namespace app {

std::filesystem::path findContentDirectory(const char* argv0) {
  if (const char* env = std::getenv("BLOCKSIDE_CONTENT_DIR"); env && env[0]) return env;
  std::error_code ec;
  const auto exe = std::filesystem::weakly_canonical(argv0, ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (std::filesystem::is_regular_file(dir / "content/Scenes/build.json", ec)) return dir / "content";
  }
  return BLOCKSIDE_CONTENT_DIR;
}

std::unique_ptr<engine::Engine> startGame(const Options& options, const std::filesystem::path& content,
                                          std::string& error, std::unique_ptr<engine::Files> files) {
  engine::EngineOptions e;
  e.contentDirectory = content;
  e.dataDirectory = options.dataDir ? *options.dataDir : engine::defaultDataDirectory();
  e.platform = options.platform;
  e.seed = options.seed;
  e.width = options.width;
  e.height = options.height;
  e.headless = options.headless;
  // A script drives frames itself and must not meet an advertisement it cannot see.
  e.capFrameRate = !options.script;
  e.houseAds = !options.headless && !options.script;
  if (files) e.makeFiles = [&files] { return std::move(files); };
  std::filesystem::create_directories(e.dataDirectory);
  auto engine = engine::createEngine(e, error);
  if (!engine) return nullptr;
  game::registerGameTypes(*engine);
  auto& scenes = engine->get<engine::SceneManager>();
  scenes.open(scenes.buildList().at(0));
  return engine;
}

}  // namespace app
