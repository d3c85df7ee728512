// What the world folder costs the frame that saves and the start that loads, on the real file
// system: a save with edits in 100 chunks, fresh and on top of a large world that keeps 10,000
// edited chunks, and the load of that large world's folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/PosixFiles.h"
#include "game/world/Tunables.h"
#include "game/world/WorldFolder.h"

namespace {

using namespace game::world;

const GeneratedWorld largeWorld{12345, tunables::largeWorld};

std::vector<engine::BlockLook> legend() {
  return {{"Grass Block", "Grass Block"}, {"Grass Block", "Dirt Block"}, {"Stone Block", "Stone Block"},
          {"Bedrock", "Bedrock"}};
}

// A chunk of stone with a tunnel whose place `variant` sets.
ChunkCells edited(int variant) {
  ChunkCells cells;
  cells.fill(3);
  for (int x = 0; x < chunkSize; ++x) cells[static_cast<std::size_t>((variant % chunkSize) * chunkSize + x)] = 0;
  return cells;
}

// `count` chunks spread over the world, row after row.
std::vector<ChunkPos> spread(int count, int offset = 0) {
  std::vector<ChunkPos> chunks;
  const int across = largeWorld.chunksAcross(), total = across * largeWorld.chunksUp();
  for (int i = 0; i < count; ++i) {
    const int n = (offset + i * 7) % total;
    chunks.push_back({n % across, n / across});
  }
  return chunks;
}

struct TempFolder {
  TempFolder() {
    path = (std::filesystem::temp_directory_path() / "blockside-world-bench-XXXXXX").string();
    ok = ::mkdtemp(path.data()) != nullptr;
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string path;
  bool ok;
};

// A large world keeping `kept` edited chunks; then each save changes 100 of them. The files
// flushed (one chunk file, the manifest, two directory flushes) dominate.
void saveHundredChangedChunks(benchmark::State& state) {
  TempFolder temp;
  if (!temp.ok) return state.SkipWithError("cannot create a temporary directory");
  engine::PosixFiles disk;
  WorldFolder folder(disk, temp.path);
  WorldEdits edits{largeWorld, legend(), {}, {}};
  const auto kept = static_cast<int>(state.range(0));
  for (ChunkPos c : spread(kept)) edits.chunks[c] = edited(0);
  if (!folder.create(largeWorld, legend()) || !folder.save(edits, {})) return state.SkipWithError("first save failed");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::set<ChunkPos> changed;
    for (ChunkPos c : spread(100, round * 100)) edits.chunks[c] = edited(++round), changed.insert(c);
    state.ResumeTiming();
    if (!folder.save(edits, changed)) state.SkipWithError("save failed");
  }
}
BENCHMARK(saveHundredChangedChunks)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The folder part of loading a saved large world: manifest, chunk files, checks.
void loadLargeWorldWithTenThousandEdits(benchmark::State& state) {
  TempFolder temp;
  if (!temp.ok) return state.SkipWithError("cannot create a temporary directory");
  engine::PosixFiles disk;
  {
    WorldFolder folder(disk, temp.path);
    WorldEdits edits{largeWorld, legend(), {}, {}};
    if (!folder.create(largeWorld, legend())) return state.SkipWithError("create failed");
    // Written over several saves, as a player's edits are.
    const std::vector<ChunkPos> chunks = spread(10000);
    for (std::size_t i = 0; i < chunks.size(); i += 1000) {
      std::set<ChunkPos> changed;
      for (std::size_t k = i; k < i + 1000; ++k) edits.chunks[chunks[k]] = edited(int(k)), changed.insert(chunks[k]);
      if (!folder.save(edits, changed)) return state.SkipWithError("save failed");
    }
  }
  for (auto _ : state) {
    WorldFolder folder(disk, temp.path);
    auto loaded = folder.load();
    if (!loaded || loaded->edits.chunks.size() != 10000) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(loadLargeWorldWithTenThousandEdits)->Unit(benchmark::kMillisecond);

}  // namespace
