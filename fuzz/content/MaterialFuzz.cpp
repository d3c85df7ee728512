// A material file's text, read as the material loader reads it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/ReadContext.h"
#include "engine/render/Material.h"
#include "engine/scene/Prefab.h"
#include "fuzz/support/FuzzEngine.h"

// The material that comes out is dropped: the run asks only that reading succeeds or throws a
// ContentError naming the source. Any other exception escapes expectOnlyContentErrors and ends the
// run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Fuzzed.material.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    engine::ReadContext ctx(source, &fuzzing::contentResources());
    engine::readMaterial(engine::parseJsonText(fuzzing::textOf(data, size), source), ctx);
  });
  return 0;
}
