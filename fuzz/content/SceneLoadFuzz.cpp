// A scene file's text, loaded as the game loads a scene and played: put over the real content,
// whose templates its objects may instantiate, and loaded through the asynchronous load and its
// switch (the new scene woken while the old one waits, then the old one removed), with a fresh
// universal object for the game components to reach, then a few frames of play. Only
// ContentErrors may come of it. Every input starts from the same state: an empty scene, nothing
// carried but a new universal object.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/support/ContentMirror.h"
#include "fuzz/support/FuzzEngine.h"

namespace {

struct Session {
  fuzzing::ContentMirror content;
  std::unique_ptr<engine::Engine> engine;

  Session() {
    content.write("Scenes/build.json", R"({"scenes": ["Scene_Empty", "Scene_Fuzzed"]})");
    content.write("Scenes/Scene_Empty.scene.json", R"({"objects": []})");
    engine = fuzzing::makeEngine(content.path());
    engine->get<engine::SceneManager>().open("Scene_Empty");
  }

  // Back to the empty scene, with everything carried gone and a new universal object.
  void restart() {
    engine->get<engine::SceneManager>().open("Scene_Empty");
    engine->world().destroyScene(engine::World::carriedScene);
    engine->world().endFrame(engine->time().time);
    auto hub = engine->get<engine::Resources>().load<engine::Prefab>("Prefabs/UniversalComponents");
    engine::instantiate(*engine, *hub, engine::Vec3(0), engine::Quat(1, 0, 0, 0)).setName("UniversalComponents");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Session session;
  session.restart();
  session.content.write("Scenes/Scene_Fuzzed.scene.json", fuzzing::textOf(data, size));
  engine::Engine& game = *session.engine;
  // A fault in the load names the scene; one met later in play names what it met.
  bool loaded = false;
  fuzzing::expectOnlyContentErrors(game, "Scene_Fuzzed", [&] {
    auto load = game.get<engine::SceneManager>().loadAsync("Scene_Fuzzed");
    for (int i = 0; i < 10 && !load->isDone(); ++i) fuzzing::frames(game, 1);
    loaded = load->isDone() && load->error().empty();
  });
  if (loaded) fuzzing::expectOnlyContentErrors(game, "", [&] { fuzzing::frames(game, 3); });
  return 0;
}
