// A scene's block section as text, read as a scene load reads it. Beside the rule that faults are
// ContentErrors, a section that reads must hold one cell per place, each air or a look of its
// legend: the cells go on to be placed, and a look past the legend would be read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/scene/BlockSectionReader.h"
#include "engine/scene/Prefab.h"
#include "fuzz/support/FuzzEngine.h"

namespace {

void expectWhole(const engine::BlockSection& s) {
  const bool sized = s.width >= 0 && s.height >= 0 &&
                     s.cells.size() == static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
  bool inLegend = true;
  for (uint16_t k : s.cells) inLegend = inLegend && k <= s.legend.size();
  if (!sized || !inLegend) {
    std::fprintf(stderr, "a section read with %s\n", sized ? "a cell past its legend" : "cells that do not fill it");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source = "Scenes/Fuzzed.scene.json";
  fuzzing::expectOnlyContentErrors(source, [&] {
    expectWhole(engine::readBlockSection(engine::parseJsonText(fuzzing::textOf(data, size), source), source));
  });
  return 0;
}
