// The build list's text, read as the scene manager reads it at start-up.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Scenes/build.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    const auto scenes = engine::readBuildList(engine::parseJsonText(fuzzing::textOf(data, size), source), source);
    // The game opens the first scene of the list: a list that reads must have one.
    if (scenes.empty()) {
      std::fprintf(stderr, "an empty build list was accepted\n");
      std::abort();
    }
  });
  return 0;
}
