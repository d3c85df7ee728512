#include "app/Game.h"

#include <cstdlib>

#include "app/WindowPlatform.h"
#include "engine/platform/NullPlatform.h"
#include "engine/runtime/Startup.h"
#include "game/Game.h"

namespace app {

std::filesystem::path findContentDirectory(const std::filesystem::path& executable, const char* override) {
  if (override && override[0]) return override;
  std::error_code ec;
  const auto exe = std::filesystem::weakly_canonical(executable, ec);
  if (!ec) {
    const auto installed = exe.parent_path().parent_path() / "share/blockside/content";
    if (std::filesystem::is_regular_file(installed / "Scenes/build.json", ec)) return installed;
  }
  return BLOCKSIDE_CONTENT_DIR;
}

std::filesystem::path findContentDirectory(const char* argv0) {
  return findContentDirectory(argv0, std::getenv("BLOCKSIDE_CONTENT_DIR"));
}

namespace {

std::filesystem::path dataDirectoryOf(const Options& options) {
  return options.dataDir ? *options.dataDir : engine::defaultDataDirectory();
}

// The null platform for --headless, whose frames last the script's time step; else the window's.
std::unique_ptr<engine::PlatformBackend> platformFor(const Options& options, std::string& error) {
  if (options.headless) return engine::createNullPlatform(options.dt);
  return windowPlatform(error);
}

}  // namespace

std::string prepareDataDirectory(const Options& options) {
  const auto dir = dataDirectoryOf(options);
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
    return "the data directory " + dir.string() + " is not a directory";
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create the data directory " + dir.string() + ": " + ec.message();
  return {};
}

std::unique_ptr<engine::Engine> createGame(const Options& options, const std::filesystem::path& content,
                                           std::string& error, std::unique_ptr<engine::Files> files) {
  engine::EngineOptions e;
  e.contentDirectory = content;
  e.dataDirectory = dataDirectoryOf(options);
  e.platform = options.platform;
  e.seed = options.seed;
  e.width = options.width;
  e.height = options.height;
  // A script drives frames itself and must not meet an advertisement it cannot see.
  e.capFrameRate = !options.script;
  e.houseAds = options.servesHouseAds();
  if (files) e.makeFiles = [&files] { return std::move(files); };
  if (error = prepareDataDirectory(options); !error.empty()) return nullptr;
  auto platform = platformFor(options, error);
  if (!platform) return nullptr;
  auto engine = engine::createEngine(e, std::move(platform), error);
  if (!engine) return nullptr;
  game::registerGameTypes(*engine);
  return engine;
}

std::unique_ptr<engine::Engine> startGame(const Options& options, const std::filesystem::path& content,
                                          std::string& error, std::unique_ptr<engine::Files> files) {
  auto engine = createGame(options, content, error, std::move(files));
  if (engine) game::openFirstScene(*engine);
  return engine;
}

}  // namespace app
