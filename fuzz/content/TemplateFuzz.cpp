// An object template's text, checked as the template loader checks it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/scene/Prefab.h"
#include "fuzz/support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Prefabs/Fuzzed.prefab.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    const engine::Json description = engine::parseJsonText(fuzzing::textOf(data, size), source);
    engine::checkTemplate(fuzzing::contentEngine(), &fuzzing::contentResources(), description, source);
  });
  return 0;
}
