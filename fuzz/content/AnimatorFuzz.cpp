// An animator controller's text, read as the controller loader reads it, then each state
// looked up by name as an animator plays it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/AnimatorController.h"
#include "engine/core/ReadContext.h"
#include "engine/scene/Prefab.h"
#include "fuzz/support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Fuzzed.animator.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    engine::ReadContext ctx(source, &fuzzing::contentResources());
    auto controller =
        engine::AnimatorController::read(engine::parseJsonText(fuzzing::textOf(data, size), source), ctx);
    for (const engine::AnimatorLayer& layer : controller->layers)
      for (const engine::AnimatorState& state : layer.states)
        if (!controller->find(state.name) || !state.clip) {
          std::fprintf(stderr, "state '%s' cannot be played\n", state.name.c_str());
          std::abort();
        }
  });
  return 0;
}
