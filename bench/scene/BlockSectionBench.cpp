// Reading a scene's block section: its text parsed and read into cells, and the reading into
// cells alone, at about 1M cells (4200 x 240) and 20M (8400 x 2400, the world generator's large
// size). The sections are the authored world's, repeated across and up to the size, so that
// their runs are as long as a real world's: ground, caves, trees and sky.
//
//   build/release/bench/scene/block_section_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/BlockSectionReader.h"
#include "engine/scene/Prefab.h"

namespace {

const std::string source = "Scenes/Bench.scene.json";

engine::BlockSection authoredSection() {
  std::ifstream in(std::string(BLOCKSIDE_CONTENT_DIR) + "/Scenes/Scene_World_01.scene.json");
  return *engine::sceneBlocks(engine::Json::parse(in), source);
}

std::string encodedRow(const engine::BlockSection& s, int width, int y) {
  std::string row;
  int x = 0;
  while (x < width) {
    const auto look = [&](int at) { return s.cells[static_cast<size_t>((y % s.height) * s.width + at % s.width)]; };
    int end = x + 1;
    while (end < width && look(end) == look(x)) ++end;
    if (!row.empty()) row += ' ';
    row += std::to_string(look(x));
    if (end - x > 1) row += "*" + std::to_string(end - x);
    x = end;
  }
  return row;
}

// The authored section repeated to width x height, as a scene file writes it.
std::string sectionText(int width, int height) {
  const engine::BlockSection authored = authoredSection();
  engine::Json section = {{"origin", {0, 1}}, {"size", {width, height}}, {"legend", engine::Json::array()}, {"rows", engine::Json::array()}};
  for (const engine::BlockLook& look : authored.legend) section["legend"].push_back({{"name", look.name}, {"material", look.material}});
  for (int y = 0; y < height; ++y) section["rows"].push_back(encodedRow(authored, width, y));
  return section.dump();
}

void setCounters(benchmark::State& state, const std::string& text, int width, int height) {
  state.counters["cells"] = static_cast<double>(width) * height;
  state.counters["textBytes"] = static_cast<double>(text.size());
}

void BM_SectionFromText(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::string text = sectionText(width, height);
  for (auto _ : state) {
    engine::BlockSection s = engine::readBlockSection(engine::parseJsonText(text, source), source);
    benchmark::DoNotOptimize(s.cells.data());
  }
  setCounters(state, text, width, height);
}

void BM_SectionIntoCells(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::string text = sectionText(width, height);
  const engine::Json parsed = engine::parseJsonText(text, source);
  for (auto _ : state) {
    engine::BlockSection s = engine::readBlockSection(parsed, source);
    benchmark::DoNotOptimize(s.cells.data());
  }
  setCounters(state, text, width, height);
}

BENCHMARK(BM_SectionFromText)->Args({4200, 240})->Args({8400, 2400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionIntoCells)->Args({4200, 240})->Args({8400, 2400})->Unit(benchmark::kMillisecond);

}  // namespace
