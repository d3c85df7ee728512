// An object template's text, loaded as the game loads its templates: put over the real content
// as "Prefabs/Fuzzed" (and what follows a line "%%" as "Prefabs/Fuzzed2", so that templates may
// include each other as well as themselves), instantiated by a scene beside the universal object,
// then once more at run time as game code instantiates templates, with a few frames of play.
// Only ContentErrors may come of it. Each input gets an engine of its own, since an engine loads
// a template once and keeps it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/support/ContentMirror.h"
#include "fuzz/support/FuzzEngine.h"

namespace {

// The content, with a scene that instantiates the fuzzed template beside the universal object.
struct Content {
  fuzzing::ContentMirror mirror;
  Content() {
    mirror.write("Scenes/build.json", R"({"scenes": ["Scene_Fuzzed"]})");
    mirror.write("Scenes/Scene_Fuzzed.scene.json", R"({"objects": [
      {"prefab": "Prefabs/UniversalComponents", "name": "UniversalComponents"},
      {"prefab": "Prefabs/Fuzzed", "position": [2, 3, 0]}]})");
  }
};

const fuzzing::ContentMirror& content() {
  static const Content content;
  return content.mirror;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::textOf(data, size);
  const size_t split = text.find("\n%%\n");
  content().write("Resources/Prefabs/Fuzzed.prefab.json", text.substr(0, split));
  content().write("Resources/Prefabs/Fuzzed2.prefab.json", split == std::string::npos ? "" : text.substr(split + 4));
  auto game = fuzzing::makeEngine(content().path());
  bool loaded = false;
  fuzzing::expectOnlyContentErrors(*game, "Scene_Fuzzed", [&] {
    game->get<engine::SceneManager>().open("Scene_Fuzzed");
    loaded = true;
  });
  if (!loaded) return 0;
  fuzzing::expectOnlyContentErrors(*game, "", [&] {
    fuzzing::frames(*game, 2);
    auto prefab = game->get<engine::Resources>().load<engine::Prefab>("Prefabs/Fuzzed");
    engine::instantiate(*game, *prefab, engine::Vec3(-4, 1, 0), engine::Quat(1, 0, 0, 0));
    fuzzing::frames(*game, 2);
  });
  return 0;
}
