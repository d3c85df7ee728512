// Real processes killed while they save a world, on the real file system, with hard links and
// with link() refused as FAT refuses it: wherever the kill lands, the world loads whole, as one
// of the two worlds that were being saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "WorldFolderSupport.h"
#include "engine/platform/PosixFiles.h"
#include "game/world/WorldFolder.h"
#include "support/Subprocess.h"

namespace game::world::test {
namespace {

namespace fs = std::filesystem;

// Saves `a` and `b` by turns until killed, each save changing every chunk of both; says when
// the first save is done. The alarm ends it should the test die first.
[[noreturn]] void saveForever(engine::Files& files, const std::string& directory, const WorldEdits& a,
                              const WorldEdits& b, int ready) {
  ::alarm(20);
  WorldFolder folder(files, directory);
  if (!folder.load()) ::_exit(3);
  std::set<ChunkPos> changed;
  for (const WorldEdits* edits : {&a, &b})
    for (const auto& [c, cells] : edits->chunks) changed.insert(c);
  for (int i = 0;; ++i) {
    (void)folder.save(i % 2 ? a : b, changed);
    if (i == 0 && ::write(ready, "x", 1) != 1) ::_exit(3);
  }
}

TEST(WorldFolderKillTest, AProcessKilledWhileSavingLeavesOneWholeWorld) {
  SKIP_WITHOUT_SUBPROCESSES();
  const GeneratedWorld world = smallWorld();
  std::vector<ChunkPos> some, others;
  for (int i = 0; i < 40; ++i) some.push_back({i, 0}), others.push_back({i + 20, 1});
  const WorldEdits a = editsOf(world, some, 1), b = editsOf(world, others, 2, 3);
  std::mt19937 random(11);
  for (bool withLinks : {true, false}) {
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE(std::string(withLinks ? "with" : "without") + " hard links, round " + std::to_string(round));
      std::string directory = (fs::temp_directory_path() / "blockside-world-kill-XXXXXX").string();
      ASSERT_NE(::mkdtemp(directory.data()), nullptr);
      engine::PosixFiles files(withLinks ? engine::PosixFiles::Links::system : engine::PosixFiles::Links::refused);
      {
        WorldFolder folder(files, directory);
        ASSERT_TRUE(folder.create(world, legend()));
        ASSERT_TRUE(folder.save(a, {some.begin(), some.end()}));
      }
      ASSERT_NO_FATAL_FAILURE(testing_support::killWhileWorking(
          [&](int ready) { saveForever(files, directory, a, b, ready); }, random, 20000));

      WorldFolder folder(files, directory);
      auto loaded = folder.load();
      ASSERT_TRUE(loaded) << loaded.error().message;
      EXPECT_TRUE(loaded->problems.empty()) << loaded->problems.front();
      EXPECT_TRUE(loaded->edits == a || loaded->edits == b);
      fs::remove_all(directory);
    }
  }
}

}  // namespace
}  // namespace game::world::test
