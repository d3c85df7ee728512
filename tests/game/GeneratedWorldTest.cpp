// A generated world comes back from its world folder as the last save left it: its edits laid
// over the seed's cells, a chunk whose file was damaged made again from the seed (and the player
// told), and the loot boxes emptied there gone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/cells/BlockGrid.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/save/PlayerData.h"
#include "game/world/Tunables.h"
#include "game/world/WorldFolder.h"
#include "game/worldgen/WorldGenerator.h"
#include "support/GameFixture.h"

namespace {

using game::world::ChunkPos;
using game::world::chunkSize;

constexpr std::uint64_t seed = 42;
// Smaller than the creator offers, so that the test stays cheap; the folder may hold any size.
constexpr game::world::WorldSize size{320, 96};

// Where the character starts in this world, its ground cell and the first loot box.
struct Layout {
  int groundX = 0, groundY = 0;
  float boxX = 0, boxY = 0;
};
Layout layout() {
  const game::worldgen::GeneratedWorld made = game::worldgen::generateWorld(seed, size);
  Layout out;
  out.groundX = static_cast<int>(std::lround(made.spawn.x));
  out.groundY = static_cast<int>(std::lround(made.spawn.y - 0.5f - game::worldgen::tunables::spawnLift));
  for (const auto& object : made.objects)
    if (object.kind == game::worldgen::ObjectKind::lootBox) {
      const game::worldgen::Position at = game::worldgen::scenePosition(object);
      out.boxX = at.x;
      out.boxY = at.y;
      break;
    }
  return out;
}

class GeneratedWorldTest : public testing_support::GameFixture {
 protected:
  game::world::WorldFolder folder() { return game::world::WorldFolder(files(), data.path().string()); }
  // The world folder holds the generated world, with the edits given.
  void keep(const game::world::WorldEdits& edits, const std::set<ChunkPos>& changed) {
    auto kept = folder();
    ASSERT_TRUE(kept.create(edits.world, edits.legend).ok());
    ASSERT_TRUE(kept.save(edits, changed).ok());
  }
  game::world::WorldEdits noEdits() { return {{seed, size}, game::worldgen::legend(), {}, {}}; }
  // The chunk holding (x, y) as the seed makes it, with that cell emptied.
  game::world::ChunkCells chunkWithout(int x, int y) {
    const ChunkPos c{x / chunkSize, y / chunkSize};
    const engine::BlockSection made = game::worldgen::generateChunk(seed, size, c.x, c.y);
    game::world::ChunkCells cells{};
    for (int cy = 0; cy < made.height; ++cy)
      for (int cx = 0; cx < made.width; ++cx)
        cells[static_cast<size_t>(cy * chunkSize + cx)] = made.cells[static_cast<size_t>(cy * made.width + cx)];
    cells[static_cast<size_t>((y % chunkSize) * chunkSize + x % chunkSize)] = 0;
    return cells;
  }
  void enterSavedAt(float x, float y) {
    game::PlayerData p;
    p.characterName = "Ann";
    p.playerPosX = x;
    p.playerPosY = y;
    loadIntoWorld(p);
  }
  bool blockListedAt(int x, int y) {
    const nlohmann::json state = dump();
    for (const auto& b : state["blocks"]["list"])
      if (b["position"] == nlohmann::json::array({x, y, 0})) return true;
    return false;
  }
  std::string noticeShown() {
    engine::GameObject* notice = engine().world().find("UI_Text_SaveNotice");
    engine::Transform* box = notice ? notice->transform().find("Box") : nullptr;
    if (!box || !engine().get<engine::Ui>().isVisible(box->gameObject())) return "";
    auto* text = box->gameObject().getComponentInChildren<engine::Text>(true);
    return text ? text->text() : "<no text>";
  }
  engine::CellGrid& cells() { return engine().world().find("Blocks")->getComponent<engine::BlockGrid>()->cells(); }
  void saveInTheWindow() { run("press UI_Button_Save\nseconds 0.5\npress UI_Button_SaveYes\nseconds 0.5"); }
  void loadGame() {
    startGame();
    answerConsent();
    run("press UI_Button_LoadGame\nseconds 2.5\nexpect /scene \"Scene_World_01\"");
  }
  int boxesAt(float x, float y) {
    int n = 0;
    const nlohmann::json state = dump();
    for (const auto& b : state["loot"]["boxes"])
      if (b["position"][0] == x && b["position"][1] == y) ++n;
    return n;
  }
};

TEST_F(GeneratedWorldTest, ADamagedChunkFileIsSetAsideAndItsChunkMadeAgainFromTheSeed) {
  const auto [groundX, groundY, boxX, boxY] = layout();
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "whole");
    game::world::WorldEdits edits = noEdits();
    const ChunkPos chunk{groundX / chunkSize, groundY / chunkSize};
    edits.chunks[chunk] = chunkWithout(groundX, groundY);
    keep(edits, {chunk});
    const std::filesystem::path chunkFile = data.path() / "world" / "chunks.1";
    ASSERT_TRUE(std::filesystem::exists(chunkFile));
    if (damaged) {
      std::fstream f(chunkFile, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(chunkFile) / 2));
      f.write("\x7f\x7f\x7f\x7f", 4);
    }
    startGame();
    answerConsent();
    EXPECT_EQ(noticeShown().find("Part of your world could not be read") != std::string::npos, damaged) << noticeShown();
    EXPECT_EQ(std::filesystem::exists(chunkFile.string() + ".damaged"), damaged);
    enterSavedAt(0, 0);
    run("expect /world/kind \"generated\"\nexpect /world/seed 42\nexpect /world/width 320");
    EXPECT_EQ(blockListedAt(groundX, groundY), damaged) << "the kept edit, unless its file was damaged";
    EXPECT_TRUE(blockListedAt(groundX + 1, groundY));
    ASSERT_TRUE(folder().remove().ok());
  }
}

// Standing in the box, every slot taken, saved; the next load has no box there, and the others
// stay.
TEST_F(GeneratedWorldTest, AnEmptiedLootBoxStaysEmptied) {
  const auto [groundX, groundY, boxX, boxY] = layout();
  ASSERT_GT(boxX, 0) << "a world with a loot box";
  keep(noEdits(), {});
  enterSavedAt(boxX, boxY + 1.3f);
  run("seconds 1");
  ASSERT_EQ(boxesAt(boxX, boxY), 1);
  const int boxes = static_cast<int>(dump()["loot"]["boxes"].size());
  ASSERT_EQ(dump()["loot"]["current"], 0) << "standing in the box";
  const int slots = static_cast<int>(dump()["loot"]["boxes"][0]["remaining"]);
  for (int k = slots; k >= 1; --k) run("press UI_Button_Loot" + std::to_string(k) + "\nseconds 0.3");
  run("seconds 1\npress UI_Button_Save\nseconds 0.5\npress UI_Button_SaveYes\nseconds 0.5");

  startGame();
  answerConsent();
  run("press UI_Button_LoadGame\nseconds 2.5\nexpect /scene \"Scene_World_01\"");
  EXPECT_EQ(boxesAt(boxX, boxY), 0);
  EXPECT_EQ(static_cast<int>(dump()["loot"]["boxes"].size()), boxes - 1);
}

// The corner chunk holds the bedrock floor and the end wall, whose look stands on a layer of its
// own: an edit there, kept, loaded and kept again, must come back with the bedrock still bedrock.
TEST_F(GeneratedWorldTest, EditsBesideTheBedrockComeBackOverTwoSavesAndLoads) {
  const auto [groundX, groundY, boxX, boxY] = layout();
  keep(noEdits(), {});
  enterSavedAt(static_cast<float>(groundX), static_cast<float>(groundY) + 1.3f);
  const engine::CellId stone = cells().typeId({"Stone Block", "Stone Block", 8});
  std::string digest;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    cells().set(1 + round, 1, round % 2 ? stone : engine::air);
    digest = cells().digest();
    saveInTheWindow();
    loadGame();
    EXPECT_EQ(cells().digest(), digest);
    const engine::CellId floor = cells().at(0, 0);
    ASSERT_NE(floor, engine::air);
    EXPECT_EQ(cells().type(floor).name, "Bedrock");
    EXPECT_EQ(cells().type(floor).layer, 0) << "the floor would be on the block layer, for the player to break";
  }
}

// A kill after the world's commit and before the save's leaves the save before it on disk: the
// load takes the world that goes with that save, not the newer one.
TEST_F(GeneratedWorldTest, ASaveFileNotWrittenAfterItsWorldLoadsTheWorldBefore) {
  const auto [groundX, groundY, boxX, boxY] = layout();
  keep(noEdits(), {});
  enterSavedAt(static_cast<float>(groundX), static_cast<float>(groundY) + 1.3f);
  cells().set(groundX + 3, groundY, engine::air);
  saveInTheWindow();
  const std::string firstWorld = cells().digest();
  const std::filesystem::path save = data.path() / "playerData.dat";
  const std::filesystem::path firstSave = data.path() / "first.dat";
  std::filesystem::copy_file(save, firstSave);
  // Walked on, so that the second save differs from the first: saves alike go with either world.
  cells().set(groundX + 4, groundY, engine::air);
  run("key down A\nseconds 0.5\nkey up A\nseconds 0.5");
  saveInTheWindow();
  ASSERT_NE(cells().digest(), firstWorld);
  std::filesystem::rename(firstSave, save);

  loadGame();
  EXPECT_EQ(cells().digest(), firstWorld);
}

}  // namespace
