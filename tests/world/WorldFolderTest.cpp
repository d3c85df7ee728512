// The world folder over the in-memory files: edits round trip on every edge and corner, a save
// writes only the chunks that changed, a kill at any step of a save leaves the old world or the
// new one, and damaged or missing files are set aside and their chunks reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "WorldFolderSupport.h"
#include "engine/platform/MemoryFiles.h"
#include "game/world/WorldFolder.h"

namespace game::world::test {
namespace {

using engine::MemoryFiles;
using ::testing::HasSubstr;

// Handed to setLinksUnsupported, so the false run has hard links and the true run has none.
const bool linkModes[] = {false, true};

std::string linkMode(bool linksUnsupported) { return linksUnsupported ? "without hard links" : "with hard links"; }

// A world as it is read back by a new start of the game.
WorldEdits loadedAfterRestart(const MemoryFiles& files, std::vector<std::string>* problems = nullptr) {
  // A load can write, as when it sets a damaged file aside, so it runs on a MemoryFiles of its own
  // and not on the caller's const one.
  MemoryFiles restarted = files.restarted();
  WorldFolder folder(restarted, dataDirectory);
  auto loaded = folder.load();
  // gtest's ASSERT macros return nothing and so cannot stand in a function with a result; a failed
  // load is recorded here and the next line hands back empty edits.
  EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
  if (!loaded) return {};
  // A caller that passes `problems` gets them to check itself. For the others any reported problem
  // fails the test, so the plain call also demands a load with nothing to report.
  if (problems) *problems = loaded->problems;
  else EXPECT_TRUE(loaded->problems.empty()) << loaded->problems.front();
  return loaded->edits;
}

// Counts just the names isChunkFileName accepts, so the manifest and the like stay out. A folder
// that can't be listed gives an empty list, which callers read as no chunk files left.
std::vector<std::string> chunkFilesIn(MemoryFiles& files) {
  std::vector<std::string> found;
  auto names = files.listDirectory(dataDirectory + "/world");
  if (!names) return found;
  std::uint64_t number = 0;
  for (const std::string& name : *names)
    if (isChunkFileName(name, number)) found.push_back(name);
  return found;
}

TEST(WorldFolderTest, EditsOnTheWorldsEdgesAndCornersComeBackAfterEachSave) {
  const GeneratedWorld world = smallWorld();
  // 262.5 chunks across make 263 columns, so `right` is 262 and half of that column's cells lie
  // outside the world, where chunkOf leaves them 0.
  const int right = world.chunksAcross() - 1, top = world.chunksUp() - 1;
  // Corners, edges (the right one half outside the world) and the middle, saved in three goes.
  const std::vector<std::vector<ChunkPos>> saves = {
      {{0, 0}, {right, 0}, {0, top}, {right, top}},
      {{right / 2, 0}, {0, top / 2}, {right, top / 2}, {right / 2, top}},
      {{right / 2, top / 2}, {0, 0}},
  };
  MemoryFiles files;
  WorldFolder folder(files, dataDirectory);
  ASSERT_TRUE(folder.create(world, legend()));
  WorldEdits edits{world, legend(), {}, {}};
  for (std::size_t i = 0; i < saves.size(); ++i) {
    SCOPED_TRACE("save " + std::to_string(i + 1));
    // The looks run 4, 3, 2 and the air cell moves with i. Chunk 0,0 is saved first with look 4
    // and again in the third go with look 2, so a stale copy from the first file would show in the
    // comparison.
    for (ChunkPos c : saves[i]) edits.chunks[c] = chunkOf(world, c, static_cast<std::uint16_t>(4 - i), int(i));
    // Emptied boxes pile up at x 4199, the last cell column, with y from 0 to 2. They are no part
    // of the changed set, yet must come back after each save.
    edits.emptiedLootBoxes.insert({world.size.width - 1, static_cast<int>(i)});
    ASSERT_TRUE(folder.save(edits, {saves[i].begin(), saves[i].end()}));
    // `edits` holds the chunks of the earlier goes as well, so a save that lost what it was not
    // told about would fail here.
    EXPECT_EQ(loadedAfterRestart(files), edits);
  }
  // A chunk edited back to what the seed gives is no edit any more.
  edits.chunks.erase({right, top});
  // The chunk is gone from `edits` but named as changed: this is how a save learns that a chunk it
  // wrote before must be dropped.
  ASSERT_TRUE(folder.save(edits, {{right, top}}));
  EXPECT_EQ(loadedAfterRestart(files), edits);
  MemoryFiles restarted = files.restarted();
  EXPECT_EQ(*WorldFolder(restarted, dataDirectory).world(), world);
}

TEST(WorldFolderTest, ASaveWritesOnlyTheChunksThatChangedAndKeepsFewFiles) {
  const GeneratedWorld world = smallWorld();
  MemoryFiles files;
  WorldFolder folder(files, dataDirectory);
  ASSERT_TRUE(folder.create(world, legend()));
  WorldEdits edits = editsOf(world, {{1, 1}, {2, 1}, {3, 1}});
  ASSERT_TRUE(folder.save(edits, {{1, 1}, {2, 1}, {3, 1}}));
  // Look 1 in place of 3, and another air cell, so the second save has new cells to write for a
  // chunk that file 1 already holds.
  edits.chunks[{2, 1}] = chunkOf(world, {2, 1}, 1, 5);
  ASSERT_TRUE(folder.save(edits, {{2, 1}}));
  // Chunk files are numbered from 1, and the second save is expected to have written file 2.
  auto newest = files.contents(folder.chunkFilePath(2));
  ASSERT_TRUE(newest);
  const WorldManifest manifest = *decodeManifest(*files.contents(folder.manifestPath()));
  const DecodedChunkFile decoded = decodeChunkFile(*newest, 2, manifest);
  // Chunks 1,1 and 3,1 were not named as changed, so they stay in file 1 and file 2 holds 2,1
  // alone.
  EXPECT_EQ(decoded.chunks.size(), 1u);
  EXPECT_TRUE(decoded.chunks.contains({2, 1}));
  EXPECT_EQ(loadedAfterRestart(files), edits);

  // A long game: each save changes another chunk. The folder keeps a bounded number of files.
  for (int i = 0; i < 3 * tunables::maxChunkFiles; ++i) {
    // Columns from 10 on keep clear of chunks 1 to 3, so each save adds a chunk. The last column,
    // 9 + 3 x maxChunkFiles, must stay below the world's 263, or chunkOf would give chunks with no
    // cell inside it.
    const ChunkPos c{10 + i, 3};
    edits.chunks[c] = chunkOf(world, c, 2, i);
    ASSERT_TRUE(folder.save(edits, {c}));
  }
  // The manifest's files and its backup's, one more at most.
  EXPECT_LE(chunkFilesIn(files).size(), static_cast<std::size_t>(tunables::maxChunkFiles) + 1) << files.listing();
  EXPECT_EQ(loadedAfterRestart(files), edits);
}

// Steps a save takes when nothing goes wrong.
int stepsOfSave(const MemoryFiles& start, const WorldEdits& edits, const std::set<ChunkPos>& changed) {
  // Loads first, as each killed run does, so that the save counted here starts from the same
  // state; the difference of the two counts then leaves the load's own steps out.
  MemoryFiles files = start.restarted();
  WorldFolder folder(files, dataDirectory);
  EXPECT_TRUE(folder.load());
  const int before = files.steps();
  EXPECT_TRUE(folder.save(edits, changed));
  return files.steps() - before;
}

TEST(WorldFolderTest, AKillAtAnyStepOfASaveLeavesTheOldWorldOrTheNew) {
  const GeneratedWorld world = smallWorld();
  const WorldEdits old = editsOf(world, {{0, 0}, {5, 5}, {262, 74}}, 1);
  WorldEdits next = old;
  next.chunks[{5, 5}] = chunkOf(world, {5, 5}, 2, 9);
  next.chunks[{7, 0}] = chunkOf(world, {7, 0}, 3);
  // With this, one save replaces a chunk (5,5), adds one (7,0), drops one (0,0) and empties a loot
  // box, while 262,74 stays as it was. A load that mixed old and new in any of these would equal
  // neither world.
  next.chunks.erase({0, 0});
  next.emptiedLootBoxes.insert({3, 4});
  const std::set<ChunkPos> changed{{0, 0}, {5, 5}, {7, 0}};
  for (bool linksUnsupported : linkModes) {
    MemoryFiles start;
    start.setLinksUnsupported(linksUnsupported);
    {
      WorldFolder folder(start, dataDirectory);
      ASSERT_TRUE(folder.create(world, legend()));
      // An earlier world, with chunk 9,9 alone, goes in before `old`, and the next save names 9,9
      // to drop it. A load that fell back that far after a kill would match neither `old` nor
      // `next`.
      ASSERT_TRUE(folder.save(editsOf(world, {{9, 9}}), {{9, 9}}));
      ASSERT_TRUE(folder.save(old, {{0, 0}, {5, 5}, {262, 74}, {9, 9}}));
    }
    const int steps = stepsOfSave(start, next, changed);
    // Goes one past the counted steps, so that a save that runs to its end is tried too.
    for (int stop = 1; stop <= steps + 1; ++stop) {
      SCOPED_TRACE(linkMode(linksUnsupported) + ", killed at step " + std::to_string(stop) + " of " + std::to_string(steps));
      MemoryFiles files = start.restarted();
      WorldFolder folder(files, dataDirectory);
      ASSERT_TRUE(folder.load());
      // stopAt takes a count from the start of `files`, while `stop` counts from the end of the
      // load, hence the sum.
      files.stopAt(files.steps() + stop);
      (void)folder.save(next, changed);
      // Called without `problems`, so a killed save must not leave anything that the next load
      // would report either.
      const WorldEdits found = loadedAfterRestart(files);
      EXPECT_TRUE(found == old || found == next) << files.listing();

      // The next game saves over whatever the kill left, and leaves no stray files.
      MemoryFiles after = files.restarted();
      WorldFolder again(after, dataDirectory);
      ASSERT_TRUE(again.load());
      // The same save is made again even where the kill came after the new world was in place, so
      // saving what is already there has to work as well.
      ASSERT_TRUE(again.save(next, changed));
      EXPECT_EQ(loadedAfterRestart(after), next);
      EXPECT_TRUE(after.temporariesOf(again.manifestPath()).empty()) << after.listing();
    }
  }
}

// One way to spoil a file and what the load must make of it. `spoil` is a plain function pointer,
// so the lambdas in the table can capture nothing.
struct Damage {
  const char* name;
  // Spoils chunk file 1 (which holds chunks 0,0 / 1,0 / 2,0) in place.
  void (*spoil)(MemoryFiles& files, const std::string& file);
  // Compared whole with the load's list, so the order counts; its length is also the number looked
  // for in the message.
  std::vector<ChunkPos> lost;
  const char* said;
};

// The flipped byte is number 20 + 528 + 100 = 648, inside record 1 counted from 0; a change to the
// file's layout has to move it. The "another file's" row swaps the path's last character for 2 and
// copies that file over, so it needs a second chunk file to be there.
const Damage damages[] = {
    {"cut short", [](MemoryFiles& f, const std::string& p) { auto b = *f.contents(p); b.resize(b.size() - 100); f.put(p, b); },
     {{0, 0}, {1, 0}, {2, 0}}, "bytes, not the 3 chunks"},
    // The second record's cells: only its chunk is lost.
    {"a flipped byte", [](MemoryFiles& f, const std::string& p) { auto b = *f.contents(p); b[20 + 528 + 100] ^= 0x40; f.put(p, b); },
     {{1, 0}}, "record 1 is damaged"},
    {"empty", [](MemoryFiles& f, const std::string& p) { f.put(p, {}); }, {{0, 0}, {1, 0}, {2, 0}}, "not a chunk file"},
    {"another file's", [](MemoryFiles& f, const std::string& p) { f.put(p, *f.contents(p.substr(0, p.size() - 1) + "2")); },
     {{0, 0}, {1, 0}, {2, 0}}, "not chunk file 1's"},
    {"unreadable", [](MemoryFiles& f, const std::string& p) { f.denyReading(p); }, {{0, 0}, {1, 0}, {2, 0}}, "Permission denied"},
};

class DamagedChunkFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedChunkFileTest, IsSetAsideAndOnlyItsLostChunksAreReported) {
  const GeneratedWorld world = smallWorld();
  MemoryFiles files;
  WorldFolder folder(files, dataDirectory);
  ASSERT_TRUE(folder.create(world, legend()));
  WorldEdits edits = editsOf(world, {{0, 0}, {1, 0}, {2, 0}});
  ASSERT_TRUE(folder.save(edits, {{0, 0}, {1, 0}, {2, 0}}));
  // A second save puts 4,4 into file 2. It shows that damage to file 1 costs nothing outside it,
  // and gives the "another file's" row its source.
  edits.chunks[{4, 4}] = chunkOf(world, {4, 4}, 2);
  ASSERT_TRUE(folder.save(edits, {{4, 4}}));
  const std::string file = folder.chunkFilePath(1);
  const auto original = *files.contents(file);
  GetParam().spoil(files, file);
  // Read before the load moves the file, to compare with the copy set aside.
  const auto spoilt = files.contents(file);

  MemoryFiles restarted = files.restarted();
  WorldFolder again(restarted, dataDirectory);
  auto loaded = again.load();
  ASSERT_TRUE(loaded) << loaded.error().message;
  EXPECT_EQ(loaded->lostChunks, GetParam().lost);
  // One message for the file, however many chunks it lost.
  ASSERT_EQ(loaded->problems.size(), 1u);
  EXPECT_THAT(loaded->problems[0], HasSubstr(file));
  EXPECT_THAT(loaded->problems[0], HasSubstr(GetParam().said));
  // Stops before the plural, so it matches both "1 chunk" and "3 chunks".
  EXPECT_THAT(loaded->problems[0], HasSubstr(std::to_string(GetParam().lost.size()) + " chunk"));
  EXPECT_EQ(restarted.contents(WorldFolder::damagedPath(file)), spoilt) << "not set aside as it was";
  WorldEdits expected = edits;
  // For the flipped byte just 1,0 goes: 0,0 and 2,0 must still be read from the same damaged file.
  for (ChunkPos c : GetParam().lost) expected.chunks.erase(c);
  EXPECT_EQ(loaded->edits, expected);
  // Written again without the file: the next start finds a whole world, and the file stays aside.
  EXPECT_EQ(loadedAfterRestart(restarted), expected);
  EXPECT_TRUE(restarted.contents(WorldFolder::damagedPath(file)));
  (void)original;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedChunkFileTest, ::testing::ValuesIn(damages),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores here, so "another
                           // file's" becomes "another_file_s". A new row with other punctuation in
                           // its name needs it replaced below too.
                           std::string name = info.param.name;
                           for (char& c : name) if (c == ' ' || c == '\'') c = '_';
                           return name;
                         });

TEST(WorldFolderTest, AMissingChunkFileLosesItsChunksWithAClearMessage) {
  const GeneratedWorld world = smallWorld();
  MemoryFiles files;
  WorldFolder folder(files, dataDirectory);
  ASSERT_TRUE(folder.create(world, legend()));
  const WorldEdits edits = editsOf(world, {{3, 3}, {262, 0}});
  ASSERT_TRUE(folder.save(edits, {{3, 3}, {262, 0}}));
  files.erase(folder.chunkFilePath(1));
  std::vector<std::string> problems;
  // Both chunks were in file 1, so none is left. Passing `problems` keeps the helper from failing
  // on the message expected here.
  EXPECT_EQ(loadedAfterRestart(files, &problems).chunks.size(), 0u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], folder.chunkFilePath(1) + " is missing; 2 chunks made again from the seed");
}

TEST(WorldFolderTest, ADamagedManifestGivesWayToItsBackupAndIsSetAside) {
  const GeneratedWorld world = smallWorld();
  for (bool linksUnsupported : linkModes) {
    SCOPED_TRACE(linkMode(linksUnsupported));
    MemoryFiles files;
    files.setLinksUnsupported(linksUnsupported);
    WorldFolder folder(files, dataDirectory);
    ASSERT_TRUE(folder.create(world, legend()));
    const WorldEdits first = editsOf(world, {{1, 1}});
    ASSERT_TRUE(folder.save(first, {{1, 1}}));
    // The backup alone names the file of the first save.
    WorldEdits second = editsOf(world, {{1, 1}, {2, 2}}, 1);
    // Both chunks are named, so file 2 holds all of the second world and its manifest has no need
    // of file 1. The save must keep file 1 all the same, or the backup would load without its
    // chunk.
    ASSERT_TRUE(folder.save(second, {{1, 1}, {2, 2}}));
    files.put(folder.manifestPath(), {'{', '"'});
    MemoryFiles restarted = files.restarted();
    auto loaded = WorldFolder(restarted, dataDirectory).load();
    ASSERT_TRUE(loaded) << loaded.error().message;
    // Chunk 1,1 has look 3 in the first world and 1 in the second, so cells taken from file 2
    // would be noticed.
    EXPECT_EQ(loaded->edits, first);
    ASSERT_EQ(loaded->problems.size(), 1u);
    EXPECT_THAT(loaded->problems[0], HasSubstr(folder.manifestPath() + ": not JSON; its backup was loaded"));
    EXPECT_EQ(restarted.contents(WorldFolder::damagedPath(folder.manifestPath())), std::vector<std::uint8_t>({'{', '"'}));
    // Written again from the backup: the next start finds a whole manifest.
    EXPECT_EQ(loadedAfterRestart(restarted), first);
  }
}

TEST(WorldFolderTest, TheFolderSaysWhichWorldTheSaveWasMadeIn) {
  MemoryFiles files;
  WorldFolder folder(files, dataDirectory);
  // world() tells two things apart: a failed result means a folder that could not be read, a good
  // one holding nullopt means there is none.
  EXPECT_EQ(*folder.world(), std::nullopt) << "no folder: the authored world";
  ASSERT_TRUE(folder.create(smallWorld(1), legend()));
  ASSERT_TRUE(folder.save(editsOf(smallWorld(1), {{1, 1}}), {{1, 1}}));
  // The second save leaves a manifest of seed 1 as the backup; without it the check after the new
  // world is made would prove nothing.
  ASSERT_TRUE(folder.save(editsOf(smallWorld(1), {{1, 1}}, 2), {{1, 1}}));
  EXPECT_EQ(*folder.world(), smallWorld(1));

  // A new world keeps nothing of the one before, not even as a backup to fall back on.
  const GeneratedWorld large{99, tunables::largeWorld};
  ASSERT_TRUE(folder.create(large, legend()));
  files.put(folder.manifestPath(), {'x'});
  // With the manifest spoilt, an error is the right answer: seed 1 here would mean its backup had
  // outlived the new world.
  auto found = folder.world();
  EXPECT_FALSE(found) << "the world before came back";
  EXPECT_TRUE(chunkFilesIn(files).empty()) << files.listing();

  // Removing it, a kill after the backup went leaves no world to come back either.
  ASSERT_TRUE(folder.create(large, legend()));
  ASSERT_TRUE(folder.save(editsOf(large, {{1, 1}}), {{1, 1}}));
  ASSERT_TRUE(folder.save(editsOf(large, {{1, 1}}, 2), {{1, 1}}));
  ASSERT_TRUE(files.contents(folder.backupPath()));
  // A world saved over the folder without reading it first keeps no backup of the one there,
  // whose files it does not know.
  WorldFolder unread(files, dataDirectory);
  ASSERT_TRUE(unread.save(editsOf(smallWorld(3), {{2, 2}}), {{2, 2}}));
  EXPECT_FALSE(files.contents(unread.backupPath()));
  // `folder` last saved the large world, but the disk now holds what `unread` wrote, so the
  // removal has to clear chunk files this object never made.
  ASSERT_TRUE(folder.remove());
  EXPECT_EQ(*folder.world(), std::nullopt);
  EXPECT_TRUE(chunkFilesIn(files).empty()) << files.listing();
}

struct BadManifest {
  const char* name;
  const char* text;
  const char* said;
};

// Left without its braces so that a row can add its own fields by joining string literals, which
// is why it is a macro. 40 cells are 2.5 chunks, so chunk columns run 0 to 2, cells 0 to 39, and
// generation 3 allows file numbers up to 3.
#define WORLD R"("format": 1, "kind": "generated", "seed": 5, "width": 40, "height": 40, "generation": 3, "legend": [])"
// The first three rows break off after the bad field, so they pass only if fields are checked in
// order, before later ones are missed. The seed 4294967296 is 2^32, one more than 32 bits hold.
// The layer row spells its world out because it needs a legend that is not empty.
const BadManifest badManifests[] = {
    {"a later format", R"({"format": 2})", "manifest.format: 2 is not a format this game reads"},
    {"a seed out of range", R"({"format": 1, "kind": "generated", "seed": 4294967296})", "manifest.seed: 4294967296 is outside"},
    {"a negative size", R"({"format": 1, "kind": "generated", "seed": 1, "width": -5})", "manifest.width: -5 is outside"},
    {"a chunk outside the world", "{" WORLD R"(, "emptiedLootBoxes": [], "chunkFiles": [{"number": 1, "chunks": [[3, 0]]}]})",
     "manifest.chunkFiles[0].chunks[0][0]: 3 is outside 0 to 2"},
    {"a chunk in two files", "{" WORLD R"(, "emptiedLootBoxes": [], "chunkFiles": [{"number": 1, "chunks": [[0, 0]]}, {"number": 2, "chunks": [[0, 0]]}]})",
     "chunk 0,0 is in two files"},
    {"a file newer than the manifest", "{" WORLD R"(, "emptiedLootBoxes": [], "chunkFiles": [{"number": 4, "chunks": []}]})",
     "manifest.chunkFiles[0].number: 4 is outside 0 to 3"},
    {"a file name for a number", "{" WORLD R"(, "emptiedLootBoxes": [], "chunkFiles": [{"number": "../../playerData.dat", "chunks": []}]})",
     "manifest.chunkFiles[0].number: not a whole number"},
    {"a look on no layer",
     R"({"format": 1, "kind": "generated", "seed": 5, "width": 40, "height": 40, "generation": 3, "legend": [{"name": "A", "material": "M", "layer": 32}]})", "manifest.legend[0].layer: 32 is outside 0 to 31"},
    {"a loot box outside", "{" WORLD R"(, "emptiedLootBoxes": [[40, 0]], "chunkFiles": []})", "manifest.emptiedLootBoxes[0][0]: 40 is outside 0 to 39"},
};
#undef WORLD

TEST(WorldManifestTest, RefusesWhatNoSaveWritesSayingWhereItIsWrong) {
  for (const BadManifest& bad : badManifests) {
    SCOPED_TRACE(bad.name);
    const std::string text = bad.text;
    auto decoded = decodeManifest(std::vector<std::uint8_t>(text.begin(), text.end()));
    // Stops at the first manifest accepted, since there is no error to read from a good result.
    ASSERT_FALSE(decoded);
    EXPECT_THAT(decoded.error(), HasSubstr(bad.said));
  }
}

}  // namespace
}  // namespace game::world::test
