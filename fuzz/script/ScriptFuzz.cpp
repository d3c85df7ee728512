// Script text, split into lines and run by the script runner against the headless game in its
// main menu. Frames only take in the input, so every input meets the same game (a crash
// reproduces from its input alone) and a long `frames` line costs little. `dump` and
// `screenshot` lines, which write files where the line says, are left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/input/Input.h"

namespace {

class InputOnlyDriver : public app::FrameDriver {
 public:
  explicit InputOnlyDriver(engine::Engine& engine) : engine_(engine) {}
  void frame() override {
    if (++frames_ <= framesPerInput) engine_.get<engine::Input>().beginFrame(1.0f / 60.0f);
  }
  void still() override {}
  bool screenshot(const std::filesystem::path&, std::string& error) override {
    error = "no renderer";
    return false;
  }
  void reset() {
    frames_ = 0;
    // Input left pending by the last line (a key held down) goes now.
    engine_.get<engine::Input>().beginFrame(1.0f / 60.0f);
  }

 private:
  static constexpr int framesPerInput = 1000;
  engine::Engine& engine_;
  int frames_ = 0;
};

struct Game {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<InputOnlyDriver> driver;
};

Game startGame() {
  app::Options options;
  options.headless = true;
  options.script = "fuzzed.txt";
  // The game's menu reads the save from there; none is ever written.
  options.dataDir = std::filesystem::temp_directory_path() / ("blockside-script-fuzz-" + std::to_string(std::random_device{}()));
  std::string error;
  Game game;
  game.engine = app::startGame(options, BLOCKSIDE_CONTENT_DIR, error);
  if (!game.engine) std::abort();
  game.engine->log().setEcho(false);
  game.driver = std::make_unique<InputOnlyDriver>(*game.engine);
  return game;
}

bool writesFiles(const std::string& line) {
  std::string command, rest;
  return app::ScriptRunner::parseLine(line, command, rest) && (command == "dump" || command == "screenshot");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game = startGame();
  std::vector<std::string> lines;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line);)
    if (!writesFiles(line)) lines.push_back(line);
  game.driver->reset();
  app::ScriptRunner runner(*game.engine, *game.driver);
  std::ostringstream errors;
  // A failing line ends a script; each line runs alone so that every one of them is tried.
  for (const std::string& line : lines) (void)runner.run({line}, "fuzzed.txt", errors);
  game.engine->log().clear();
  return 0;
}
