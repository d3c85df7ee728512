// The world folder is written just before the save file, and each manifest names the save it
// goes with: a load takes the manifest that goes with the save on disk, so that a kill or a
// failure between the two commits never pairs the new world with the old save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WorldFolderSupport.h"
#include "engine/platform/MemoryFiles.h"
#include "game/save/SaveFile.h"
#include "game/world/WorldFolder.h"

namespace game::world::test {
namespace {

using engine::MemoryFiles;
using ::testing::HasSubstr;

PlayerData recordAt(float x) {
  PlayerData record;
  record.characterName = "Ann";
  record.playerPosX = x;
  return record;
}

std::uint64_t digestOf(const PlayerData& record) { return *SaveFile::digestOf(record); }

struct Pairing {
  const char* name;
  // The digests the two saves before the load name (none: a world made, not yet saved).
  std::optional<std::uint64_t> older, newer;
  // The save on disk at the load; none without one.
  std::optional<std::uint64_t> save;
  bool newerWorld;
  const char* said;  // a problem reported, or "" for none
};

const Pairing pairings[] = {
    {"the save of the newer world", 1, 2, 2, true, ""},
    {"the save not written after the newer world", 1, 2, 1, false, "was written for a save that was not"},
    {"the first save not written after a world was made", std::nullopt, 2, 1, false, "was written for a save that was not"},
    {"no save at all", 1, 2, std::nullopt, true, ""},
    {"a save neither world goes with", 3, 2, 1, true, "goes with no save on disk"},
};

TEST(WorldWithItsSaveTest, ALoadTakesTheWorldThatGoesWithTheSave) {
  const GeneratedWorld world = smallWorld();
  const WorldEdits older = editsOf(world, {{1, 1}}, 1), newer = editsOf(world, {{1, 1}, {4, 2}}, 2);
  for (const Pairing& p : pairings) {
    SCOPED_TRACE(p.name);
    MemoryFiles files;
    WorldFolder folder(files, dataDirectory);
    ASSERT_TRUE(folder.create(world, legend()));
    if (p.older) {
      ASSERT_TRUE(folder.save(older, {{1, 1}}, p.older));
    }
    ASSERT_TRUE(folder.save(p.older ? newer : older, {{1, 1}, {4, 2}}, p.newer));
    const WorldEdits& newerWritten = p.older ? newer : older;
    const WorldEdits olderWritten = p.older ? older : WorldEdits{world, legend(), {}, {}};

    MemoryFiles restarted = files.restarted();
    WorldFolder again(restarted, dataDirectory);
    auto loaded = again.load(p.save);
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(loaded->edits, p.newerWorld ? newerWritten : olderWritten);
    if (*p.said) EXPECT_THAT(loaded->problems, testing::Contains(HasSubstr(p.said)));
    else EXPECT_THAT(loaded->problems, testing::IsEmpty());
    EXPECT_TRUE(loaded->lostChunks.empty());

    // The world taken is the folder's now: the next start takes it too, with nothing to report.
    MemoryFiles third = restarted.restarted();
    auto next = WorldFolder(third, dataDirectory).load(p.save);
    ASSERT_TRUE(next) << next.error().message;
    EXPECT_EQ(next->edits, loaded->edits);
    if (p.save && !p.newerWorld) {
      EXPECT_THAT(next->problems, testing::IsEmpty());
    }
  }
}

// The save flow's order: the world, then the save file, each of which a kill at any step leaves
// old or new. Whatever save a kill leaves, its world comes with it.
TEST(WorldWithItsSaveTest, AKillAtAnyStepOfTheWorldAndTheSaveLeavesThemTogether) {
  const GeneratedWorld world = smallWorld();
  const WorldEdits old = editsOf(world, {{0, 0}, {5, 5}}, 1);
  WorldEdits next = old;
  next.chunks[{5, 5}] = chunkOf(world, {5, 5}, 2, 9);
  next.chunks[{7, 0}] = chunkOf(world, {7, 0}, 3);
  const std::set<ChunkPos> changed{{5, 5}, {7, 0}};
  const PlayerData oldRecord = recordAt(10), nextRecord = recordAt(20);
  for (bool linksUnsupported : {false, true}) {
    MemoryFiles start;
    start.setLinksUnsupported(linksUnsupported);
    {
      WorldFolder folder(start, dataDirectory);
      ASSERT_TRUE(folder.create(world, legend()));
      ASSERT_TRUE(folder.save(old, {{0, 0}, {5, 5}}, digestOf(oldRecord)));
      ASSERT_TRUE(SaveFile(start, dataDirectory).write(oldRecord));
    }
    for (int stop = 1;; ++stop) {
      SCOPED_TRACE(std::string(linksUnsupported ? "without" : "with") + " hard links, killed at step " + std::to_string(stop));
      MemoryFiles files = start.restarted();
      WorldFolder folder(files, dataDirectory);
      ASSERT_TRUE(folder.load(digestOf(oldRecord)));
      const int first = files.steps();
      files.stopAt(first + stop);
      const bool saved = folder.save(next, changed, digestOf(nextRecord)) && SaveFile(files, dataDirectory).write(nextRecord);

      MemoryFiles after = files.restarted();
      auto record = SaveFile(after, dataDirectory).read();
      ASSERT_TRUE(record) << record.error().message;
      ASSERT_TRUE(*record == oldRecord || *record == nextRecord);
      auto loaded = WorldFolder(after, dataDirectory).load(digestOf(*record));
      ASSERT_TRUE(loaded) << loaded.error().message;
      EXPECT_EQ(loaded->edits, *record == nextRecord ? next : old) << after.listing();
      if (saved) break;
    }
  }
}

}  // namespace
}  // namespace game::world::test
