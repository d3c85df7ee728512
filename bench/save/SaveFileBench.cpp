// Cost of encoding and decoding one save record, and of a full durable save to disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/PosixFiles.h"
#include "game/save/PlayerDataCodec.h"
#include "game/save/SaveFile.h"

namespace {

// A mid-game record; the argument is the name's length in bytes.
game::PlayerData typicalRecord(std::size_t nameBytes) {
  game::PlayerData record;
  record.characterName = std::string(nameBytes, 'n');
  record.playerHealth = 7;
  record.playerPosX = 41.5f;
  record.playerPosY = -3.25f;
  record.invId1 = 1;
  record.invAm1 = 64;
  record.invId2 = 5;
  record.invAm2 = 3;
  record.currentRHId = 6;
  record.currentRHAm = 1;
  return record;
}

void encodeRecord(benchmark::State& state) {
  const game::PlayerData record = typicalRecord(static_cast<std::size_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto encoded = game::encodePlayerData(record);
    bytes = encoded->size();
    benchmark::DoNotOptimize(encoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(encodeRecord)->Arg(3)->Arg(20000);

void decodeRecord(benchmark::State& state) {
  const auto encoded = *game::encodePlayerData(typicalRecord(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    auto decoded = game::decodePlayerData(encoded);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(decodeRecord)->Arg(3)->Arg(20000);

// Dominated by the two fsync calls, so it measures the disk as much as our code; it shows
// what the save button costs the frame that presses it.
void writeSaveFile(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "blockside-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  engine::PosixFiles disk;
  const game::SaveFile file(disk, pattern);
  const game::PlayerData record = typicalRecord(3);
  for (auto _ : state) {
    if (!file.write(record)) state.SkipWithError("write failed");
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(writeSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace
