// Real processes killed while they save, on the real file system, with hard links and with
// link() refused as FAT refuses it: whatever moment the kill lands, the save or its backup
// loads with one of the names that were being saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "SaveTestSupport.h"
#include "engine/platform/PosixFiles.h"
#include "game/save/SaveFile.h"
#include "support/Subprocess.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Saves "Ann" and "Bo" by turns until killed; says when the first save is done. The alarm
// ends it should the test die first.
[[noreturn]] void saveForever(const SaveFile& file, int ready) {
  ::alarm(20);
  for (int i = 0;; ++i) {
    (void)file.write(sampleRecord(i % 2 ? "Ann" : "Bo"));
    if (i == 0 && ::write(ready, "x", 1) != 1) ::_exit(3);
  }
}

std::string loadedName(const SaveFile& file) {
  auto record = file.read();
  if (!record) record = file.restoreBackup();
  if (!record) return "nothing: " + record.error().message;
  return record->characterName.value_or("no name");
}

TEST(SaveKillTest, AProcessKilledWhileSavingLeavesASaveOrBackupThatLoads) {
  SKIP_WITHOUT_SUBPROCESSES();
  std::mt19937 random(7);
  for (bool withLinks : {true, false}) {
    for (int round = 0; round < 15; ++round) {
      SCOPED_TRACE(std::string(withLinks ? "with" : "without") + " hard links, round " + std::to_string(round));
      std::string directory = (fs::temp_directory_path() / "blockside-kill-XXXXXX").string();
      ASSERT_NE(::mkdtemp(directory.data()), nullptr);
      engine::PosixFiles files(withLinks ? engine::PosixFiles::Links::system : engine::PosixFiles::Links::refused);
      const SaveFile file(files, directory);
      ASSERT_TRUE(file.write(sampleRecord("Ann")));

      ASSERT_NO_FATAL_FAILURE(testing_support::killWhileWorking([&](int ready) { saveForever(file, ready); }, random, 4000));

      const std::string name = loadedName(file);
      EXPECT_TRUE(name == "Ann" || name == "Bo") << name;
      fs::remove_all(directory);
    }
  }
}

}  // namespace
}  // namespace game::test
