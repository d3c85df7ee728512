#include <iostream>

#include "app/MainLoop.h"
#include "app/StateDump.h"
#include "app/WindowGame.h"
#include "engine/platform/BrowserPage.h"
#include "engine/ui/Ui.h"

namespace app {
namespace {

// What the page's tests may ask: "dump", the state dump; "press NAME", where the element NAME
// would be pressed, in drawable pixels ([x, y], or null when it is not on screen).
std::string answer(engine::Engine& engine, const std::string& question) {
  if (question == "dump") return makeStateDump(engine).dump();
  if (question.rfind("press ", 0) == 0) {
    const auto point = engine.get<engine::Ui>().pressPoint(question.substr(6));
    return point ? nlohmann::json::array({point->x, point->y}).dump() : "null";
  }
  return "null";
}

struct BrowserGame {
  std::unique_ptr<engine::Engine> engine;
  WindowGame game;
  std::function<int(engine::Engine&)> finished;

  // One animation frame; false once the game is over. A fault that escapes a frame ends the
  // game with its message, as it ends the desktop one.
  bool frame() {
    try {
      if (game.frame()) return true;
      finished(*engine);
      game.finish(std::cerr);
    } catch (const std::exception& e) {
      std::cerr << "blockside: " << e.what() << "\n";
    }
    return false;
  }
};

}  // namespace

int runMainLoop(std::unique_ptr<engine::Engine> engine, std::function<int(engine::Engine&)> finished) {
  engine::Engine& running = *engine;
  auto game = std::make_shared<BrowserGame>(BrowserGame{std::move(engine), WindowGame(running), std::move(finished)});
  engine::answerPageQueries([game](const std::string& question) { return answer(*game->engine, question); });
  engine::runEveryAnimationFrame([game] { return game->frame(); });
  return 0;
}

}  // namespace app
