#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/scene/BlockSectionReader.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/PlaceBlocks.h"
#include "engine/scene/Prefab.h"

namespace engine {

// A load moves through these stages, one per frame, so that a loading bar sees it progress;
// the switch itself happens at the end of a frame.
struct SceneManager::Pending {
  std::shared_ptr<SceneLoad> load;
  enum class Stage { read, parse, ready } stage = Stage::read;
  bool immediate = false;
  std::string fault;  // known when asked for (no such scene): the first step reports it
  Json scene;
  std::optional<BlockSection> blocks;
};

std::vector<std::string> readBuildList(const Json& build, const std::string& file) {
  if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
    throw ContentError(file + ": key 'scenes': expected an array of scene names");
  std::vector<std::string> scenes;
  for (const Json& name : build["scenes"]) {
    if (!name.is_string()) throw ContentError(file + ": key 'scenes': expected names");
    scenes.push_back(name.get<std::string>());
  }
  if (scenes.empty()) throw ContentError(file + ": key 'scenes': the build lists no scenes");
  return scenes;
}

const Json& sceneObjects(const Json& scene, const std::string& file) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    throw ContentError(file + ": key 'objects': expected an array of objects");
  return scene["objects"];
}

namespace {

// What failed names the scene first: the fault itself may lie in a template or a component.
ContentError loadFailure(const std::string& scene, const ContentError& fault) {
  return ContentError("loading scene '" + scene + "' failed: " + fault.what());
}

}  // namespace

SceneManager::SceneManager(Engine& engine, std::filesystem::path scenesDirectory)
    : engine_(engine), directory_(std::move(scenesDirectory)) {
  buildList_ = readBuildList(readJsonFile(buildFile()), buildFile());
}

SceneManager::~SceneManager() = default;

std::filesystem::path SceneManager::fileOf(const std::string& name) const { return directory_ / (name + ".scene.json"); }

std::string SceneManager::buildFile() const { return (directory_ / "build.json").string(); }

std::shared_ptr<SceneLoad> SceneManager::loadAsync(const std::string& name) {
  auto p = std::make_unique<Pending>();
  p->load = std::make_shared<SceneLoad>(name);
  if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end())
    p->fault = buildFile() + ": scene '" + name + "' is not in the build list";
  auto load = p->load;
  pending_.push_back(std::move(p));
  return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadNow(int index) {
  const bool listed = index >= 0 && index < static_cast<int>(buildList_.size());
  auto load = loadAsync(listed ? buildList_[static_cast<size_t>(index)] : "#" + std::to_string(index));
  if (!listed) pending_.back()->fault = buildFile() + ": no scene at build position " + std::to_string(index);
  pending_.back()->immediate = true;
  return load;
}

void SceneManager::advance() {
  // Loads complete in the order they were asked for; one switch per frame at most.
  if (pending_.empty()) return;
  std::unique_ptr<Pending> p = std::move(pending_.front());
  pending_.erase(pending_.begin());
  try {
    step(*p);
    if (p->immediate)
      while (p->stage != Pending::Stage::ready) step(*p);
    if (p->stage == Pending::Stage::ready) switchTo(*p);
    else pending_.insert(pending_.begin(), std::move(p));
  } catch (const ContentError& e) {
    p->load->error_ = e.what();
    p->load->done_ = true;
    throw loadFailure(p->load->scene(), e);
  }
}

void SceneManager::step(Pending& p) {
  if (!p.fault.empty()) throw ContentError(p.fault);
  switch (p.stage) {
    case Pending::Stage::read:
      p.scene = readJsonFile(fileOf(p.load->scene()));
      p.load->progress_ = 0.45f;
      p.stage = Pending::Stage::parse;
      break;
    case Pending::Stage::parse:
      sceneObjects(p.scene, fileOf(p.load->scene()).string());
      p.blocks = sceneBlocks(p.scene, fileOf(p.load->scene()).string());
      // The rows' text is of no more use once read into cells.
      if (p.blocks) p.scene.erase(blockSectionKey);
      p.load->progress_ = 0.9f;
      p.stage = Pending::Stage::ready;
      break;
    case Pending::Stage::ready: break;
  }
}

void SceneManager::switchTo(Pending& p) {
  // Build the new scene unawakened first: if its file is faulty, the old scene stays as it was.
  World& world = engine_.world();
  const int id = nextId_++;
  world.setActiveSceneId(id);
  ObjectBuilder builder(engine_, engine_.find<Resources>(), fileOf(p.load->scene()).string());
  try {
    for (const Json& desc : p.scene["objects"]) builder.build(desc);
    builder.finish();
  } catch (...) {
    builder.discardAll();
    world.setActiveSceneId(activeId_);
    throw;
  }
  wake(builder.roots(), p.blocks, id, p.load->scene());
  world.destroyScene(activeId_);
  world.endFrame(engine_.time().time);  // the old scene's objects go now
  activeId_ = id;
  history_.push({engine_.time().frameCount, activeName_});
  p.load->progress_ = 1;
  p.load->done_ = true;
}

// The new scene wakes while the old one is still there, hidden from lookups by name and tag, so
// that a fault met by an onCreate (a template that cannot be read, an object the scene lacks)
// leaves the old scene untouched: the new scene's objects go, with the hooks of those already
// awake, and the fault propagates. Carried objects keep whatever the new scene did to them.
// The blocks wake first, so that whatever stands on them wakes over solid ground.
void SceneManager::wake(const std::vector<GameObject*>& roots, const std::optional<BlockSection>& blocks, int id,
                        const std::string& name) {
  World& world = engine_.world();
  const std::string previousName = std::exchange(activeName_, name);
  world.hideFromLookups(activeId_);
  try {
    if (blocks) placeSceneBlocks(*blocks, fileOf(name).string());
    for (GameObject* root : roots)
      if (ObjectRef(root)) world.awaken(*root);
  } catch (...) {
    world.hideFromLookups(World::noScene);
    world.destroyScene(id);
    world.endFrame(engine_.time().time);
    world.setActiveSceneId(activeId_);
    activeName_ = previousName;
    throw;
  }
  world.hideFromLookups(World::noScene);
}

void SceneManager::placeSceneBlocks(const BlockSection& blocks, const std::string& file) {
  try {
    placeBlocks(engine_.world(), blocks);
  } catch (const ContentError& e) {
    throw ContentError(file + ": key '" + blockSectionKey + "': " + e.what());
  }
}

void SceneManager::open(const std::string& name) {
  loadAsync(name);
  auto p = std::move(pending_.back());
  pending_.pop_back();
  try {
    while (p->stage != Pending::Stage::ready) step(*p);
    switchTo(*p);
  } catch (const ContentError& e) {
    throw loadFailure(name, e);
  }
}

}  // namespace engine
