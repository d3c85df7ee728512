// The real game killed with SIGKILL while it saves in a loop, with hard links and with link()
// refused as FAT refuses it: after every kill the save or its backup loads with the
// character's name, read here and by the game itself at its next start. Half of the kills
// land at a random moment of play, half at a random moment after a save has begun (its
// temporary file appeared). Seeded, so every run kills at the same points as far as the
// machine's timing allows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PosixFiles.h"
#include "game/save/SaveFile.h"
#include "support/GameProcess.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int killsPerMode = 50;
constexpr const char* name = "Ann";
// How long a game may take to reach the world before the test gives up on it.
constexpr auto startLimit = 120s;

// A new game as a player makes one: the creator writes the first save.
const char* const firstSave = R"(frames 2
press UI_Button_ConsentNo
press UI_Button_NewGame
seconds 3
press UI_InputField_Name
type Ann
frames 1
press UI_Button_Play
seconds 1
expect /saveFileExists true
)";

// Loads the save (whose name the game must have found), reaches the world, says so with a
// dump, then saves until killed.
std::string savingLoop(const fs::path& inWorld) {
  std::string script = "frames 2\nexpect /saveMirror/characterName \"" + std::string(name) +
                       "\"\npress UI_Button_LoadGame\nseconds 3\nexpect /scene \"Scene_World_01\"\ndump " +
                       inWorld.string() + "\n";
  for (int i = 0; i < 2000; ++i) script += "press UI_Button_Save\nseconds 0.5\npress UI_Button_SaveYes\nframes 1\n";
  return script;
}

// A game run as the kill test starts it: its output in the data directory's game.log.
class Game : public testing_support::GameProcess {
 public:
  Game(const fs::path& data, const fs::path& script, bool refuseLinks)
      : GameProcess({"--headless", "--data-dir", data.string(), "--script", script.string()}, data / "game.log",
                    refuseLinks ? std::vector<std::string>{std::string(engine::refuseLinksVariable) + "=1"}
                                : std::vector<std::string>{}) {}
  bool killed() const { return killedBy(SIGKILL); }
};

bool present(const fs::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0;
}

std::string logOf(const fs::path& data) {
  std::ifstream in(data / "game.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string loadedName(engine::Files& files, const fs::path& data) {
  const SaveFile file(files, data.string());
  auto record = file.read();
  if (!record) record = file.restoreBackup();
  if (!record) return "nothing: " + record.error().message;
  return record->characterName.value_or("no name");
}

class GameKillTest : public ::testing::TestWithParam<bool> {
 protected:
  bool refuseLinks() const { return !GetParam(); }
  testing_support::TempDir data;
};

// Waits for the game to reach the world; false (with the reason recorded) when it ends first.
bool reachesWorld(Game& game, const fs::path& inWorld, const fs::path& dataDir) {
  const auto until = std::chrono::steady_clock::now() + startLimit;
  while (!present(inWorld)) {
    if (!game.running()) {
      ADD_FAILURE() << "the game ended before saving:\n" << logOf(dataDir);
      return false;
    }
    if (std::chrono::steady_clock::now() > until) {
      ADD_FAILURE() << "the game never reached the world";
      return false;
    }
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A random moment of play, or a random moment after a save has begun.
bool killAtRandom(Game& game, const fs::path& dataDir, std::mt19937& random) {
  if (std::bernoulli_distribution(0.5)(random)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 600)(random)));
    game.kill();
    return false;
  }
  const fs::path temporary = dataDir / ("playerData.dat.tmp." + std::to_string(game.pid()));
  while (!present(temporary) && game.running()) std::this_thread::sleep_for(20us);
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
  game.kill();
  return true;
}

TEST_P(GameKillTest, AfterEveryKillTheSaveOrItsBackupLoadsWithTheName) {
  SKIP_WITHOUT_SUBPROCESSES();
  std::mt19937 random(refuseLinks() ? 18 : 81);
  engine::PosixFiles files(refuseLinks() ? engine::PosixFiles::Links::refused : engine::PosixFiles::Links::system);
  const fs::path first = data.write("first.txt", firstSave);
  {
    Game creator(data.path(), first, refuseLinks());
    ASSERT_TRUE(creator.spawned());
    while (creator.running()) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(creator.exitedCleanly()) << logOf(data.path());
  }
  const fs::path inWorld = data.path() / "in-world.json";
  const fs::path loop = data.write("loop.txt", savingLoop(inWorld));
  int kills = 0, killsWhileSaving = 0;
  for (int round = 0; round < killsPerMode; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    fs::remove(inWorld);
    Game game(data.path(), loop, refuseLinks());
    ASSERT_TRUE(game.spawned());
    ASSERT_TRUE(reachesWorld(game, inWorld, data.path()));
    const bool whileSaving = killAtRandom(game, data.path(), random);
    ASSERT_TRUE(game.killed()) << "the game ended before the kill:\n" << logOf(data.path());
    ++kills;
    killsWhileSaving += whileSaving;
    ASSERT_EQ(loadedName(files, data.path()), name);
  }
  EXPECT_EQ(kills, killsPerMode);
  RecordProperty("killsAfterASaveBegan", killsWhileSaving);
  std::cout << kills << " kills, " << killsWhileSaving << " of them after a save began\n";
}

INSTANTIATE_TEST_SUITE_P(HardLinks, GameKillTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithHardLinks" : "WithoutHardLinks"; });

}  // namespace
}  // namespace game::test
