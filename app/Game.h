#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"

namespace app {

// Where the authored content is: $BLOCKSIDE_CONTENT_DIR, else content/ beside the executable's
// folder, else the source tree's content/ the build was configured with.
std::filesystem::path findContentDirectory(const char* argv0);

// A ready engine with the game registered and the first scene of the build open, or null with
// a reason (no display for a window). Throws engine::ContentError when the content is faulty.
// The game's files are `files` when given (tests), else the real file system.
std::unique_ptr<engine::Engine> startGame(const Options& options, const std::filesystem::path& content,
                                          std::string& error, std::unique_ptr<engine::Files> files = nullptr);

}  // namespace app
