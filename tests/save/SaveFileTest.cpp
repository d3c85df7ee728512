// The save file in a real directory: reading, replacing it safely, and what is left on
// disk when an operation fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "SaveTestSupport.h"
#include "engine/platform/PosixFiles.h"
#include "game/save/PlayerDataCodec.h"
#include "game/save/SaveFile.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Kind = SaveFileError::Kind;

// A file that cannot be opened reads as empty, so comparing it with a real save fails the check
// instead of throwing.
Bytes readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes straight to disk without going through SaveFile, so tests can plant damaged files and
// obstacles. An existing file is replaced.
void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test its own empty directory on the real file system. file() builds a new SaveFile on
// every call, so what a later check sees cannot come from state kept in an earlier SaveFile
// object.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place and creates the directory, so the pattern must be
    // writable and holds the final path afterwards.
    std::string pattern = (fs::temp_directory_path() / "blockside-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override {
    // One test takes away write permission; without giving it back, the files inside could not be
    // deleted.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(directory);
  }

  void save(const PlayerData& record) {
    auto written = file().write(record);
    ASSERT_TRUE(written) << written.error().message;
  }
  SaveFile file() { return SaveFile(disk, directory); }

  engine::PosixFiles disk;
  std::string directory;
  const PlayerData first = sampleRecord("First");
  const PlayerData second = sampleRecord("Second");
};

TEST_F(SaveFileTest, MissingSaveIsReportedAsMissing) {
  EXPECT_FALSE(file().exists());
  auto read = file().read();
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().kind, Kind::missing);
  EXPECT_THAT(read.error().message, HasSubstr(directory + "/playerData.dat"));
}

TEST_F(SaveFileTest, WrittenRecordReadsBackAndLeavesNoTemporaryFile) {
  save(first);
  EXPECT_EQ(file().path(), directory + "/playerData.dat");
  EXPECT_TRUE(file().exists());
  auto read = file().read();
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(describeFields(*read), describeFields(first));
  EXPECT_FALSE(fs::exists(file().temporaryPath()));
}

// The third save shows that the backup moves on with every write: it then holds the second record,
// not the first one ever replaced. The backup is compared byte for byte with a fresh encoding.
TEST_F(SaveFileTest, EachSaveKeepsThePreviousOneAsBackup) {
  save(first);
  save(second);
  EXPECT_EQ(describeFields(*file().read()), describeFields(second));
  EXPECT_EQ(readBytes(file().backupPath()), *encodePlayerData(first));
  save(first);
  EXPECT_EQ(describeFields(*file().read()), describeFields(first));
  EXPECT_EQ(readBytes(file().backupPath()), *encodePlayerData(second));
}

struct WriteFailure {
  const char* label;
  // Runs once a good save is on disk, and sets up the obstacle that the next write must fail on.
  std::function<void(const SaveFile&)> arrange;
  PlayerData record;
  Kind kind;
};

TEST_F(SaveFileTest, FailedWriteLeavesThePreviousSaveWhole) {
  // The "keep" files make the directories non-empty, so they cannot be removed or replaced as
  // empty ones could.
  const WriteFailure failures[] = {
      {"this process's temporary name taken by a directory that cannot be cleared",
       [](const SaveFile& f) {
         fs::create_directory(f.temporaryPath());
         writeBytes(f.temporaryPath() + "/keep", {1});
       },
       second, Kind::io},
      {"backup name taken by a non-empty directory",
       [](const SaveFile& f) {
         fs::create_directory(f.backupPath());
         writeBytes(f.backupPath() + "/keep", {1});
       },
       second, Kind::io},
      {"name that cannot be stored", [](const SaveFile&) {}, sampleRecord("\xff"), Kind::unencodable},
  };
  for (const WriteFailure& failure : failures) {
    SCOPED_TRACE(failure.label);
    // Starts each case from an empty directory; an obstacle left by the case before would make the
    // first save fail.
    fs::remove_all(directory);
    fs::create_directory(directory);
    save(first);
    const Bytes before = readBytes(file().path());
    failure.arrange(file());

    auto written = file().write(failure.record);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, failure.kind);
    EXPECT_THAT(written.error().message, HasSubstr(directory));
    EXPECT_EQ(readBytes(file().path()), before);
    // Asks for a regular file rather than mere existence, because the first case puts a directory
    // at this very name.
    EXPECT_FALSE(fs::is_regular_file(file().temporaryPath())) << "temporary file left behind";
  }
}

// Root ignores permission bits, so the test only means something for other users.
TEST_F(SaveFileTest, FailedWriteInReadOnlyDirectoryLeavesThePreviousSaveWhole) {
  save(first);
  const Bytes before = readBytes(file().path());
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
  // Permissions are changed only after the first save is written. If this probe file can still be
  // created, the write below would succeed too, so the test is skipped.
  if (std::ofstream(directory + "/probe")) GTEST_SKIP() << "permissions are not enforced for this user";

  auto written = file().write(second);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, Kind::io);
  EXPECT_EQ(readBytes(file().path()), before);
}

// The path runs through a regular file, which the system refuses. That must be reported as an io
// error and not as a missing save, which would look like a player who has none yet. The write
// error names the temporary file, the first thing a write has to create.
TEST_F(SaveFileTest, DirectoryThatIsAFileFailsCleanly) {
  const std::string notADirectory = directory + "/plain";
  writeBytes(notADirectory, {1, 2, 3});
  const SaveFile misplaced(disk, notADirectory);
  EXPECT_FALSE(misplaced.exists());
  EXPECT_EQ(misplaced.read().error().kind, Kind::io);
  auto written = misplaced.write(first);
  ASSERT_FALSE(written);
  EXPECT_THAT(written.error().message, HasSubstr(notADirectory + "/playerData.dat.tmp"));
}

TEST_F(SaveFileTest, DamagedSaveIsReportedAndMovedAside) {
  Bytes damaged = *encodePlayerData(first);
  // Thirty bytes end inside the library name. Its length prefix sits at byte 22, after a 17-byte
  // header, a type byte and a four-byte id, and promises more bytes than are left; the fault
  // points at that prefix.
  damaged.resize(30);
  writeBytes(file().path(), damaged);

  auto read = file().read();
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().kind, Kind::damaged);
  ASSERT_TRUE(read.error().fault);
  EXPECT_EQ(read.error().fault->offset, 22u);
  EXPECT_THAT(read.error().message, HasSubstr(file().path() + ": byte 22: library name claims"));

  ASSERT_TRUE(file().moveAsideDamaged());
  EXPECT_FALSE(file().exists());
  EXPECT_EQ(readBytes(file().damagedPath()), damaged);

  // A later damaged file replaces the earlier one.
  writeBytes(file().path(), {0x42});
  ASSERT_TRUE(file().moveAsideDamaged());
  EXPECT_EQ(readBytes(file().damagedPath()), Bytes{0x42});
  // The earlier call moved the file away, so there is nothing left under the save's name.
  EXPECT_EQ(file().moveAsideDamaged().error().kind, Kind::missing);
}

// A sparse file of 64 GiB: reading it would take minutes and all memory.
TEST_F(SaveFileTest, OversizedFileIsRejectedUnread) {
  Bytes huge = *encodePlayerData(first);
  writeBytes(file().path(), huge);
  // The file still begins with a whole valid save and is only extended, so the error must come
  // from its size. The 64 is widened first because 64 << 30 overflows an int.
  fs::resize_file(file().path(), std::uintmax_t{64} << 30);

  auto read = file().read();
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().kind, Kind::damaged);
  EXPECT_THAT(read.error().message, HasSubstr(file().path() + ": larger than any save"));
}

// The damaged copy is planted first and must outlive the removal. A second removal finds neither
// save nor backup and still reports success, so callers need not check that a save exists.
TEST_F(SaveFileTest, RemoveDeletesSaveAndBackupButKeepsDamagedFile) {
  writeBytes(file().damagedPath(), {7});
  save(first);
  save(second);
  ASSERT_TRUE(file().remove());
  EXPECT_FALSE(fs::exists(file().path()));
  EXPECT_FALSE(fs::exists(file().backupPath()));
  EXPECT_TRUE(fs::exists(file().damagedPath()));
  EXPECT_TRUE(file().remove()) << "removing nothing succeeds";
}

}  // namespace
}  // namespace game::test
