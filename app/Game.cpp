#include "app/Game.h"

#include <cstdlib>
#include <sstream>

#include "app/WindowPlatform.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platforms/NullPlatform.h"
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

// A folder no lock can be taken in (read-only, or on a file system without locks) is played in
// all the same: `warning` says so. Only another game holding the lock stops this one.
std::unique_ptr<engine::DirectoryLock> lockDataDirectory(engine::Files& files, const std::filesystem::path& directory,
                                                         std::string& warning) {
  auto lock = files.lockDirectory(directory.string());
  if (lock) return std::move(*lock);
  if (lock.error().kind == engine::IoError::Kind::busy)
    throw DataDirectoryInUse("Blockside is already running with the data folder " + directory.string());
  warning = lock.error().message + "; playing on without the lock, so another game could write the same folder";
  return nullptr;
}

// Scripts are text of a few kilobytes; this is far past the longest a test or a bug report holds.
constexpr std::size_t maxScriptBytes = 16 * 1024 * 1024;

}  // namespace

bool readScript(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error) {
  auto text = engine::readRegularText(file.string(), maxScriptBytes);
  if (!text) {
    error = text.error().message;
    return false;
  }
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return true;
}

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
  if (error = prepareDataDirectory(options); !error.empty()) return nullptr;
  auto platform = platformFor(options, error);
  if (!platform) return nullptr;
  // Locked before the window opens or anything in the folder is read.
  if (!files) files = platform->openFiles();
  std::string lockWarning;
  auto lock = lockDataDirectory(*files, e.dataDirectory, lockWarning);
  e.makeFiles = [&files] { return std::move(files); };
  auto engine = engine::createEngine(e, std::move(platform), error);
  if (!engine) return nullptr;
  // The last service in, so the first out: released once the world and the rest are gone.
  if (lock) engine->add(std::move(lock));
  if (!lockWarning.empty()) engine->log().warning(lockWarning);
  game::hooks().registerTypes(engine->types());
  return engine;
}

std::unique_ptr<engine::Engine> startGame(const Options& options, const std::filesystem::path& content,
                                          std::string& error, std::unique_ptr<engine::Files> files) {
  auto engine = createGame(options, content, error, std::move(files));
  if (engine) game::openFirstScene(engine->systems());
  return engine;
}

}  // namespace app
