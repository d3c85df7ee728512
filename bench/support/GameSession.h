// The game started headless on a content folder and brought into the world scene as a new
// player enters it, with the frame the benchmarks time: the engine's frame and the renderer's
// CPU share (finding the chunks in view and bringing their meshes up to date), drawing left out.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessDriver.h"
#include "engine/core/Engine.h"

namespace engine {
class Chunk;
class MeshRenderer;
}  // namespace engine

namespace bench {

// Script lines from the world a session starts in to the creator's world choice of a new game,
// with `seed` typed and the size button `sizeButton` pressed; Start is left to the caller.
std::string toWorldChoice(const std::string& seed, const std::string& sizeButton);

class GameSession {
 public:
  // `name` keeps the session's data folder apart from other sessions'.
  GameSession(const std::string& name, const std::filesystem::path& content);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Empty when the game started and reached the world; else what went wrong.
  const std::string& error() const { return error_; }
  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& contentFolder() const { return content_; }
  // Blocks on the block layer: objects, and the cells of the scene's block grid.
  size_t countBlocks();

  // Runs script lines (the script runner's commands); false with error() set on a failure.
  bool script(const std::string& text);
  void refreshView();
  void frame();

 private:
  std::filesystem::path content_, data_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::HeadlessDriver> driver_;
  std::string error_;
  std::vector<engine::Chunk*> chunks_;
  std::vector<engine::MeshRenderer*> singles_;
};

}  // namespace bench
