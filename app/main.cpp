// blockside: the game in a window, or headless under a script (docs/automation.md).
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/HeadlessDriver.h"
#include "app/MainLoop.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "app/WindowDriver.h"
#include "app/WindowPlatform.h"
#include "engine/platform/StopSignals.h"

namespace {

bool writeDump(engine::Engine& engine, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << app::makeStateDump(engine).dump(2) << "\n";
  return bool(out);
}

// Runs the script (if any) on the driver, then writes the dump (if asked).
int runScript(engine::Engine& engine, app::FrameDriver& driver, const app::Options& options,
              const std::vector<std::string>& script) {
  app::ScriptRunner runner(engine, driver);
  const int status = options.script ? runner.run(script, options.script->string(), std::cerr) : 0;
  if (options.dump && !writeDump(engine, *options.dump)) {
    std::cerr << "blockside: cannot write the dump to " << options.dump->string() << "\n";
    return 1;
  }
  return status;
}

// Plays until the player quits, then writes the dump (if asked).
int play(std::unique_ptr<engine::Engine> engine, const app::Options& options) {
  return app::runMainLoop(std::move(engine), [options](engine::Engine& played) {
    return options.dump && !writeDump(played, *options.dump) ? 1 : 0;
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parseCommandLine(argc, argv, error);
  if (!options) {
    std::cerr << "blockside: " << error << "\n" << app::usage();
    return 2;
  }
  if (options->help) {
    std::cout << app::usage();
    return 0;
  }
  if (error = app::prepareDataDirectory(*options); !error.empty()) {
    std::cerr << "blockside: " << error << "\n";
    return 2;
  }
  std::vector<std::string> script;
  if (options->script && !app::readScript(*options->script, script, error)) {
    std::cerr << "blockside: cannot read the script: " << error << "\n";
    return 2;
  }
  engine::catchStopSignals();
  try {
    // Played in a window, the game opens its first scene itself, so that faulty content found
    // there is shown in the window as well.
    const bool played = !options->headless && !options->script;
    auto engine = played ? app::createGame(*options, app::findContentDirectory(argv[0]), error)
                         : app::startGame(*options, app::findContentDirectory(argv[0]), error);
    if (!engine) {
      std::cerr << "blockside: " << error << "\n";
      if (!options->headless) std::cerr << app::windowHelp();
      return 1;
    }
    if (options->headless) {
      app::HeadlessDriver driver(*engine, options->dt);
      return runScript(*engine, driver, *options, script);
    }
    if (options->script) {
      app::WindowDriver driver(*engine, options->dt);
      return runScript(*engine, driver, *options, script);
    }
    return play(std::move(engine), *options);
  } catch (const app::DataDirectoryInUse& e) {
    std::cerr << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "blockside: " << e.what() << "\n";
    return 1;
  }
}
