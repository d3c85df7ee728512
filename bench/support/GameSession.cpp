/*
 * Starts an engine with its own data folder, then drives it by text scripts through the menus
 * until the world runs. Scripts and the timed frame step act on the same engine, so whatever a
 * script changes is what later frames and block counts see. A failed start leaves no engine, and
 * the other calls need one, so error() has to be checked first.
 */
#include "bench/support/GameSession.h"

#include <sstream>

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/cells/Cells.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/runtime/Frame.h"

namespace bench {

namespace {
// One fixed step for both the scripted driver and frame(), so game time per frame does not depend
// on how fast the machine runs.
constexpr float frameSeconds = 1.0f / 60.0f;
constexpr int blockLayer = 8;
const char* const enterWorld =
    "frames 2\npress UI_Button_ConsentNo\npress UI_Button_NewGame\nseconds 3\n"
    "press UI_InputField_Name\ntype Ann\nframes 1\npress UI_Button_Play\nseconds 4";
}  // namespace

GameSession::GameSession(const std::string& name, const std::filesystem::path& content) : content_(content) {
  data_ = std::filesystem::temp_directory_path() / ("blockside_bench_" + name);
  std::filesystem::create_directories(data_);
  app::Options options;
  options.headless = true;
  options.dataDir = data_;
  options.seed = 1;
  engine_ = app::startGame(options, content, error_);
  if (!engine_) return;
  engine_->log().setEcho(false);
  driver_ = std::make_unique<app::HeadlessDriver>(*engine_, frameSeconds);
  script(enterWorld);
}

GameSession::~GameSession() {
  // The engine goes before its data folder, so that nothing it does while shutting down meets a
  // deleted folder.
  engine_.reset();
  std::filesystem::remove_all(data_);
}

size_t GameSession::countBlocks() {
  size_t blocks = 0;
  engine_->world().forEachObject([&](engine::GameObject& o) {
    const auto* link = o.getComponent<engine::CellBlock>();
    // An object tied to a grid is skipped because the grid's own cells are counted below; it would
    // count twice.
    blocks += o.layer() == blockLayer && !(link && link->grid);
  });
  // The block grid's cells on the block layer.
  if (auto* cells = engine_->find<engine::Cells>())
    if (engine::BlockGrid* grid = cells->activeGrid())
      grid->cells().forEachBlock([&](int, int, engine::CellId id) { blocks += grid->cells().type(id).layer == blockLayer; });
  return blocks;
}

bool GameSession::script(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::ostringstream err;
  app::ScriptRunner(*engine_, *driver_).run(lines, "bench", err);
  // Replaced on each run, so a script that succeeds clears the error of an earlier one.
  error_ = err.str();
  return error_.empty();
}

void GameSession::refreshView() {
  auto& scene = engine_->get<engine::RenderScene>();
  const engine::Camera* camera = engine::Camera::main(*engine_);
  scene.beginFrame();
  scene.collect(engine::viewOf(*camera, camera->screenSize()), chunks_, singles_);
}

void GameSession::frame() {
  engine::runFrame(*engine_, frameSeconds);
  refreshView();
}

std::string toWorldChoice(const std::string& seed, const std::string& sizeButton) {
  std::string script =
      "key tap Escape\nseconds 0.5\npress UI_Button_PauseQuit\nseconds 0.5\npress UI_Button_QuitNoSave\nseconds 3\n"
      "press UI_Button_NewGame\nseconds 0.5\npress UI_Button_Yes\nseconds 3\n"
      "press UI_InputField_Name\ntype Ann\nframes 1\npress UI_Button_NewWorld\nframes 1\npress UI_InputField_Seed\n";
  // The field holds a random seed of up to ten digits.
  for (int i = 0; i < 10; ++i) script += "key tap Backspace\n";
  // No newline ends the text, so a caller adding the Start press must begin with one.
  return script + "type " + seed + "\npress " + sizeButton;
}

}  // namespace bench
