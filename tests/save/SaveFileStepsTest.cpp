// The save file over the in-memory files, which fail or stop at a chosen step: what each
// failure or kill during a write, a delete or a backup restore leaves behind, with and
// without hard links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SaveTestSupport.h"
#include "engine/platform/MemoryFiles.h"
#include "game/save/PlayerDataCodec.h"
#include "game/save/SaveFile.h"

namespace game::test {
namespace {

using engine::MemoryFiles;
using ::testing::HasSubstr;
using Kind = SaveFileError::Kind;

const std::string directory = "/data";
const bool linkModes[] = {false, true};

const char* linkMode(bool linksUnsupported) { return linksUnsupported ? "without hard links" : "with hard links"; }

// Files holding a save of "First" whose backup is "Older", as after two saves.
MemoryFiles savedTwice(bool linksUnsupported) {
  MemoryFiles files;
  files.setLinksUnsupported(linksUnsupported);
  const SaveFile file(files, directory);
  EXPECT_TRUE(file.write(sampleRecord("Older")));
  EXPECT_TRUE(file.write(sampleRecord("First")));
  return files.restarted();
}

// How many steps `operation` takes when nothing goes wrong.
int stepsOf(const MemoryFiles& start, const std::function<void(const SaveFile&)>& operation) {
  MemoryFiles files = start.restarted();
  operation(SaveFile(files, directory));
  return files.steps();
}

std::optional<std::string> savedName(MemoryFiles& files) {
  auto read = SaveFile(files, directory).read();
  if (!read) return std::nullopt;
  return read->characterName;
}

TEST(SaveFileStepsTest, WithoutHardLinksTheBackupIsACopyAndTheSaveKeepsItsName) {
  MemoryFiles files = savedTwice(true);
  const SaveFile file(files, directory);
  EXPECT_EQ(files.contents(file.backupPath()), *encodePlayerData(sampleRecord("Older")));
  ASSERT_TRUE(file.write(sampleRecord("Second")));
  EXPECT_EQ(files.contents(file.path()), *encodePlayerData(sampleRecord("Second")));
  EXPECT_EQ(files.contents(file.backupPath()), *encodePlayerData(sampleRecord("First")));
  EXPECT_TRUE(files.temporariesOf(file.path()).empty()) << files.listing();
}

// Where a kill or a failure lands, the save stays readable under its own name: the previous
// one, or the new one once it has taken the name. A failure is reported and cleans up after
// itself; a reported failure leaves the new save only when the last flush failed.
TEST(SaveFileStepsTest, AKillOrAFailureAtAnyStepOfAWriteLeavesAWholeSaveUnderItsName) {
  for (bool linksUnsupported : linkModes) {
    const MemoryFiles start = savedTwice(linksUnsupported);
    const int steps = stepsOf(start, [](const SaveFile& f) { ASSERT_TRUE(f.write(sampleRecord("Second"))); });
    for (bool kill : {true, false}) {
      for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(std::string(linkMode(linksUnsupported)) + (kill ? ", killed at step " : ", failing step ") +
                     std::to_string(step));
        MemoryFiles files = start.restarted();
        if (kill) files.stopAt(step);
        else files.failAt(step);
        auto written = SaveFile(files, directory).write(sampleRecord("Second"));
        MemoryFiles after = files.restarted();
        const std::optional<std::string> name = savedName(after);
        EXPECT_TRUE(name == "First" || name == "Second") << after.listing();
        if (kill) continue;
        if (written) {
          EXPECT_EQ(name, "Second");
        } else if (name == "Second") {
          EXPECT_THAT(written.error().message, HasSubstr("power cut"));
        }
        EXPECT_TRUE(after.temporariesOf(SaveFile(after, directory).path()).empty()) << after.listing();
      }
    }
  }
}

// Deleting removes the save last: a kill part-way leaves the save, or no backup that could
// come back in its place.
TEST(SaveFileStepsTest, AKillDuringADeleteNeverLeavesABackupWithoutItsSave) {
  for (bool linksUnsupported : linkModes) {
    MemoryFiles start = savedTwice(linksUnsupported);
    start.put(SaveFile(start, directory).temporaryPath(), {1, 2, 3});
    const int steps = stepsOf(start, [](const SaveFile& f) { ASSERT_TRUE(f.remove()); });
    for (int step = 1; step <= steps + 1; ++step) {
      SCOPED_TRACE(std::string(linkMode(linksUnsupported)) + ", killed at step " + std::to_string(step));
      MemoryFiles files = start.restarted();
      files.stopAt(step);
      (void)SaveFile(files, directory).remove();
      MemoryFiles after = files.restarted();
      const SaveFile file(after, directory);
      EXPECT_TRUE(file.exists() || !file.backupExists()) << after.listing();
    }
  }
}

struct RestoreCase {
  const char* label;
  std::function<void(MemoryFiles&, const SaveFile&)> arrange;
  std::optional<Kind> failure;  // none: the backup is restored
};

TEST(SaveFileStepsTest, RestoringTheBackupMakesAWholeBackupTheSaveAgain) {
  const Bytes backup = *encodePlayerData(sampleRecord("Kept"));
  const RestoreCase cases[] = {
      {"a whole backup", [&](MemoryFiles& m, const SaveFile& f) { m.put(f.backupPath(), backup); }, std::nullopt},
      {"a stale temporary file beside it",
       [&](MemoryFiles& m, const SaveFile& f) {
         m.put(f.backupPath(), backup);
         m.put(f.temporaryPath(), {9, 9});
       },
       std::nullopt},
      {"a backup cut short", [&](MemoryFiles& m, const SaveFile& f) { m.put(f.backupPath(), Bytes(backup.begin(), backup.begin() + 40)); },
       Kind::damaged},
      {"no backup", [](MemoryFiles&, const SaveFile&) {}, Kind::missing},
      {"a backup the system refuses to read",
       [&](MemoryFiles& m, const SaveFile& f) {
         m.put(f.backupPath(), backup);
         m.denyReading(f.backupPath());
       },
       Kind::io},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFiles files;
    const SaveFile file(files, directory);
    c.arrange(files, file);
    auto restored = file.restoreBackup();
    if (c.failure) {
      ASSERT_FALSE(restored);
      EXPECT_EQ(restored.error().kind, *c.failure);
      EXPECT_THAT(restored.error().message, HasSubstr(file.backupPath()));
      EXPECT_FALSE(file.exists()) << "nothing takes the save's name";
      continue;
    }
    ASSERT_TRUE(restored) << restored.error().message;
    EXPECT_EQ(restored->characterName, "Kept");
    EXPECT_EQ(files.contents(file.path()), backup);
    EXPECT_EQ(files.contents(file.backupPath()), backup) << "the backup stays";
    EXPECT_TRUE(files.temporariesOf(file.path()).empty()) << files.listing();
  }
}

}  // namespace
}  // namespace game::test
