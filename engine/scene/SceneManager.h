#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldRead.h"
#include "engine/core/Routine.h"
#include "engine/scene/BlockSection.h"

namespace engine {

// A scene load under way; routines can `co_await` it.
class SceneLoad : public AsyncOperation {
 public:
  explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}
  float progress() const override { return progress_; }
  bool isDone() const override { return done_; }
  const std::string& scene() const { return scene_; }
  // Why the load failed; empty while it runs and after a success.
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

// The scene names of a build list ({"scenes": ["Scene_MainMenu", ...]}); throws ContentError
// naming `file` when there is none.
std::vector<std::string> readBuildList(const Json& build, const std::string& file);
// The object descriptions of a scene ({"objects": [...]}); throws ContentError naming `file`.
const Json& sceneObjects(const Json& scene, const std::string& file);

// The build's scene list and the loaded scene. Scene files are content/Scenes/<name>.scene.json;
// the build list is content/Scenes/build.json: {"scenes": ["Scene_MainMenu", ...]}. A scene file
// holds its objects, and may hold its blocks as a block section (BlockSectionReader.h).
class SceneManager : public Service {
 public:
  SceneManager(Engine& engine, std::filesystem::path scenesDirectory);
  ~SceneManager() override;

  const std::vector<std::string>& buildList() const { return buildList_; }
  // The build list's file, for messages.
  std::string buildFile() const;
  const std::string& activeSceneName() const { return activeName_; }

  // Loads over the next frames, replacing every loaded scene but carried objects.
  std::shared_ptr<SceneLoad> loadAsync(const std::string& name);
  // Replaces the scene at the end of this frame; `index` is a position in the build list.
  std::shared_ptr<SceneLoad> loadNow(int index);
  // Builds and activates a scene right away (start-up, tests). Throws ContentError on bad content,
  // leaving the scene that was active as it was, as advance() does.
  void open(const std::string& name);

  // End-of-frame step: moves pending loads on and switches scenes when one is ready. A load
  // that fails (a scene outside the build list, a faulty file, a fault in an onCreate of the new
  // scene) leaves the scene that was active as it was, nothing of the new one behind, and the
  // fault in the load's error(); then it throws ContentError naming the scene and the fault, since
  // the game cannot go on as it meant to.
  void advance();

  struct Event {
    uint64_t frame;
    std::string name;
  };
  const EventLog<Event>& history() const { return history_; }
  void clearHistory() { history_.clear(); }

 private:
  struct Pending;
  void step(Pending& p);
  void switchTo(Pending& p);
  void wake(const std::vector<GameObject*>& roots, const std::optional<BlockSection>& blocks, int id,
            const std::string& name);
  void placeSceneBlocks(const BlockSection& blocks, const std::string& file);
  std::filesystem::path fileOf(const std::string& name) const;

  Engine& engine_;
  std::filesystem::path directory_;
  std::vector<std::string> buildList_;
  std::string activeName_;
  int activeId_ = 0;
  int nextId_ = 1;
  std::vector<std::unique_ptr<Pending>> pending_;
  EventLog<Event> history_;
};

}  // namespace engine
