#include "engine/scene/SceneManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Prefab.h"

namespace engine {

// A load moves through these stages, one per frame, so that a loading bar sees it progress;
// the switch itself happens at the end of a frame.
struct SceneManager::Pending {
  std::shared_ptr<SceneLoad> load;
  enum class Stage { read, parse, ready } stage = Stage::read;
  bool immediate = false;
  std::string text;
  Json scene;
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

SceneManager::SceneManager(Engine& engine, std::filesystem::path scenesDirectory)
    : engine_(engine), directory_(std::move(scenesDirectory)) {
  const std::filesystem::path file = directory_ / "build.json";
  buildList_ = readBuildList(readJsonFile(file), file.string());
}

SceneManager::~SceneManager() = default;

std::filesystem::path SceneManager::fileOf(const std::string& name) const { return directory_ / (name + ".scene.json"); }

std::shared_ptr<SceneLoad> SceneManager::loadAsync(const std::string& name) {
  auto p = std::make_unique<Pending>();
  p->load = std::make_shared<SceneLoad>(name);
  if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
    p->load->error_ = "scene '" + name + "' is not in the build list";
    p->load->done_ = true;
    engine_.log().error(p->load->error_);
    return p->load;
  }
  auto load = p->load;
  pending_.push_back(std::move(p));
  return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadNow(int index) {
  if (index < 0 || index >= static_cast<int>(buildList_.size())) {
    auto failed = std::make_shared<SceneLoad>("#" + std::to_string(index));
    failed->error_ = "no scene at build position " + std::to_string(index);
    failed->done_ = true;
    engine_.log().error(failed->error_);
    return failed;
  }
  auto load = loadAsync(buildList_[static_cast<size_t>(index)]);
  pending_.back()->immediate = true;
  return load;
}

void SceneManager::advance() {
  // Loads complete in the order they were asked for; one switch per frame at most.
  if (pending_.empty()) return;
  Pending& p = *pending_.front();
  try {
    step(p);
    if (p.immediate)
      while (p.stage != Pending::Stage::ready) step(p);
    if (p.stage == Pending::Stage::ready) switchTo(p);
    else return;
  } catch (const ContentError& e) {
    p.load->error_ = e.what();
    p.load->done_ = true;
    engine_.log().error("loading scene '" + p.load->scene() + "' failed: " + e.what());
  }
  pending_.erase(pending_.begin());
}

void SceneManager::step(Pending& p) {
  switch (p.stage) {
    case Pending::Stage::read:
      p.scene = readJsonFile(fileOf(p.load->scene()));
      p.load->progress_ = 0.45f;
      p.stage = Pending::Stage::parse;
      break;
    case Pending::Stage::parse:
      sceneObjects(p.scene, fileOf(p.load->scene()).string());
      p.load->progress_ = 0.9f;
      p.stage = Pending::Stage::ready;
      break;
    case Pending::Stage::ready: break;
  }
}

void SceneManager::switchTo(Pending& p) {
  // Build the new scene unawakened first: if its file is faulty, the old scene stays as it was.
  const int id = nextId_++;
  const int previous = engine_.world().activeSceneId();
  engine_.world().setActiveSceneId(id);
  ObjectBuilder builder(engine_, engine_.find<Resources>(), fileOf(p.load->scene()).string());
  try {
    for (const Json& desc : p.scene["objects"]) builder.build(desc);
    builder.finish();
  } catch (...) {
    builder.discardAll();
    engine_.world().setActiveSceneId(previous);
    throw;
  }
  engine_.world().destroyScene(activeId_);
  engine_.world().endFrame(engine_.time().time);  // the old scene's objects go now
  activeId_ = id;
  activeName_ = p.load->scene();
  history_.push({engine_.time().frameCount, activeName_});
  p.load->progress_ = 1;
  p.load->done_ = true;
  for (GameObject* root : builder.roots())
    if (ObjectRef(root)) engine_.world().awaken(*root);
}

void SceneManager::open(const std::string& name) {
  auto load = loadAsync(name);
  if (load->isDone()) throw ContentError(load->error());
  auto p = std::move(pending_.back());
  pending_.pop_back();
  while (p->stage != Pending::Stage::ready) step(*p);
  switchTo(*p);
}

}  // namespace engine
