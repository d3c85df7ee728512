// A mesh file's text, read and turned into vertices as the mesh loader does.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/ReadContext.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Prefab.h"
#include "fuzz/support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Fuzzed.mesh.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    engine::ReadContext ctx(source, &fuzzing::contentResources());
    engine::readMesh(engine::parseJsonText(fuzzing::textOf(data, size), source), ctx);
  });
  return 0;
}
