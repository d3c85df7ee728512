#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"

namespace app {

// Where the authored content is, from fixed places only (never a folder above the executable,
// which anyone may be able to create): `override` when given ($BLOCKSIDE_CONTENT_DIR), else the
// install layout beside the executable (<exe folder>/../share/blockside/content), else the
// source tree's content/ the build was configured with.
std::filesystem::path findContentDirectory(const std::filesystem::path& executable, const char* override);
std::filesystem::path findContentDirectory(const char* argv0);

// The persistent data directory of these options, created when missing; "" when it is ready,
// else why it cannot be used (it names a file, or cannot be created).
std::string prepareDataDirectory(const Options& options);

// Another game holds the data directory's lock: two games writing one folder would lose saves.
struct DataDirectoryInUse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The script file's lines. A file that is not a script at all (a FIFO, a device, a huge file)
// is refused at once, never read.
bool readScript(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error);

// A ready engine with the game registered and no scene open yet, or null with a reason (no
// display for a window). The game holds its data directory's lock for as long as the engine
// lives; it throws DataDirectoryInUse when another game holds it, and engine::ContentError when
// the content is faulty (the build list). The game's files are `files` when given (tests), else
// the platform's.
std::unique_ptr<engine::Engine> createGame(const Options& options, const std::filesystem::path& content,
                                           std::string& error, std::unique_ptr<engine::Files> files = nullptr);
// The same with the first scene of the build open (game::openFirstScene), as scripts start.
std::unique_ptr<engine::Engine> startGame(const Options& options, const std::filesystem::path& content,
                                          std::string& error, std::unique_ptr<engine::Files> files = nullptr);

}  // namespace app
