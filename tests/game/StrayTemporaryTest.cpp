// What dead writers leave beside the consent record, the settings and the save (a directory or
// a link where a temporary file was, a temporary file of a process long gone, a link planted at
// this process's own temporary name) stops none of them being written, is never followed, and
// is cleared by the next write. On the real file system, where links and directories exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StrayTemporaryTest : public testing_support::GameFixture {
 protected:
  // Every kind of leftover beside `file`, its old fixed ".tmp" name a directory or a link;
  // the links point at `target`.
  void plantBeside(const fs::path& file, bool tmpIsDirectory, const fs::path& target) {
    const std::string name = file.string();
    if (tmpIsDirectory) fs::create_directory(name + ".tmp");
    else fs::create_symlink(target, name + ".tmp");
    fs::create_symlink(target, files().temporaryPathFor(name));
    std::ofstream(name + ".tmp.99999") << "a dead writer's";
    fs::create_directory(name + ".tmp.empty");
  }
  std::vector<std::string> leftovers() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(data.path()))
      if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path().filename());
    return found;
  }
  testing_support::TempDir elsewhere;
};

TEST_F(StrayTemporaryTest, LeftoversOfDeadWritersStopNoWriteAndAreClearedWithoutBeingFollowed) {
  const fs::path target = elsewhere.write("target.txt", "not the game's");
  plantBeside(data.path() / "adsConsent.json", true, target);
  plantBeside(data.path() / "settings.json", false, target);
  plantBeside(data.path() / "playerData.dat", true, target);
  fs::create_directory(data.path() / "settings.json.tmp.full");
  std::ofstream(data.path() / "settings.json.tmp.full" / "keep") << "x";

  startGame();
  run("frames 2\npress UI_Button_ConsentNo");
  run("press UI_Button_Settings\npress UI_Toggle_Fullscreen\npress UI_Button_SettingsClose\nseconds 1");
  run("press UI_Button_NewGame\nseconds 1.5\npress UI_InputField_Name\ntype Ann\nframes 1\npress UI_Button_Play\nseconds 3");
  run("expect /scene \"Scene_World_01\"\nexpect /saveFileExists true");

  EXPECT_EQ(contentsOf(target), "not the game's") << "no link was followed";
  EXPECT_EQ(leftovers(), std::vector<std::string>{"settings.json.tmp.full"}) << "only what cannot be cleared stays";
  startGame();
  run("frames 2\nexpect /ads/consent false\nexpect /settings/fullscreen true\nexpect /saveMirror/characterName \"Ann\"");
}

}  // namespace
