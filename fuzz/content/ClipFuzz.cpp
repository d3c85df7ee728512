// An animation clip's text, read as the clip loader reads it, then every track sampled before,
// inside and after the clip, as an animator samples it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/ReadContext.h"
#include "engine/scene/Prefab.h"
#include "fuzz/support/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Fuzzed.clip.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    engine::ReadContext ctx(source, &fuzzing::contentResources());
    auto clip = engine::AnimationClip::read(engine::parseJsonText(fuzzing::textOf(data, size), source), ctx);
    for (const engine::Track& track : clip->tracks)
      for (float time : {-1.0f, 0.0f, clip->length / 3, clip->length, clip->length + 1}) (void)track.sample(time);
  });
  return 0;
}
