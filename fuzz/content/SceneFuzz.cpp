// A scene file's text, parsed and built as a scene load builds it (unawakened), then discarded.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Scenes/Fuzzed.scene.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    const engine::Json scene = engine::parseJsonText(fuzzing::textOf(data, size), source);
    engine::ObjectBuilder builder(fuzzing::contentEngine(), &fuzzing::contentResources(), source);
    // The content engine is shared by every input of the run, so the built objects must go whether
    // or not the scene reads.
    try {
      for (const engine::Json& desc : engine::sceneObjects(scene, source)) builder.build(desc);
      builder.finish();
    } catch (...) {
      // What was built before the fault goes first; the rethrow then lets expectOnlyContentErrors
      // judge the exception.
      builder.discardAll();
      throw;
    }
    builder.discardAll();
  });
  return 0;
}
