// A generated world comes back from its world folder as the last save left it: its edits laid
// over the seed's cells, a chunk whose file was damaged made again from the seed (and the player
// told), and the loot boxes emptied there gone. Its lava, pads and boxes stand in the scene only
// near the view: a box taken out keeps what was left in it, and pads and lava made as the
// character comes work as the authored ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/cells/BlockGrid.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/save/PlayerData.h"
#include "game/world/Tunables.h"
#include "game/world/WorldFolder.h"
#include "game/worldgen/WorldGenerator.h"
#include "game/worldplay/Tunables.h"
#include "support/GameFixture.h"

namespace {

using game::world::ChunkPos;
using game::world::chunkSize;
using game::worldgen::ObjectKind;
using game::worldgen::WorldObject;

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

const game::worldgen::GeneratedWorld& made() {
  static const game::worldgen::GeneratedWorld world = game::worldgen::generateWorld(seed, size);
  return world;
}

std::vector<WorldObject> objectsOf(ObjectKind kind) {
  std::vector<WorldObject> out;
  for (const WorldObject& o : made().objects)
    if (o.kind == kind) out.push_back(o);
  return out;
}

// Where the character stands on the ground (or a tree) of column x.
float standingY(int x) {
  const engine::BlockSection& b = made().blocks;
  int top = 0;
  for (int y = 0; y < b.height; ++y)
    if (b.cells[static_cast<size_t>(y * b.width + x - b.originX)] != 0) top = y + b.originY;
  return static_cast<float>(top) + 0.5f + game::worldgen::tunables::spawnLift;
}

ChunkPos chunkOf(float x, float y) {
  return {static_cast<int>(std::floor((x + 0.5f) / chunkSize)), static_cast<int>(std::floor((y + 0.5f) / chunkSize))};
}

bool within(ChunkPos a, ChunkPos b, game::worldplay::tunables::ChunkReach reach) {
  return std::abs(a.x - b.x) <= reach.across && std::abs(a.y - b.y) <= reach.up;
}

// The kind a root object of the scene stands for, by its name.
std::optional<ObjectKind> kindNamed(const std::string& name) {
  if (name == "JumpPad") return ObjectKind::jumpPad;
  if (name == "LootBox") return ObjectKind::lootBox;
  if (name.starts_with("Lava_")) return ObjectKind::lava;
  return std::nullopt;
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
  // The scene's objects standing for `object`: one while it is near the view, none once far.
  int standing(const WorldObject& object) {
    const game::worldgen::Position at = game::worldgen::scenePosition(object);
    int n = 0;
    engine().world().forEachObject([&](engine::GameObject& o) {
      const auto kind = kindNamed(o.name());
      const engine::Vec3 p = o.transform().position();
      if (!o.transform().parent() && !o.isDestroyed() && kind == object.kind && p.x == at.x && p.y == at.y) ++n;
    });
    return n;
  }
  void moveTo(float x, float y) { engine().world().find("Character")->transform().setPosition({x, y, 0}); }
  engine::Vec3 characterAt() { return engine().world().find("Character")->transform().position(); }
  // The units labels of the loot buttons shown, "" for one hidden.
  std::vector<std::string> lootShown() {
    std::vector<std::string> shown;
    for (int k = 1; k <= 5; ++k) {
      engine::GameObject* button = engine().world().find("UI_Button_Loot" + std::to_string(k));
      engine::Transform* label = button && button->activeInHierarchy() ? button->transform().child(1) : nullptr;
      auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr;
      shown.push_back(text ? text->text() : "");
    }
    return shown;
  }
  nlohmann::json currentBox() {
    const nlohmann::json state = dump();
    const nlohmann::json& current = state["loot"]["current"];
    return current.is_null() ? nlohmann::json() : state["loot"]["boxes"][current.get<size_t>()];
  }
  // The column furthest from x.
  static int farFrom(float x) { return x < static_cast<float>(size.width) / 2 ? size.width - 8 : 8; }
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

std::string describe(const WorldObject& o) {
  const char* kinds[] = {"lava", "jump pad", "loot box"};
  return std::string(kinds[static_cast<int>(o.kind)]) + " at cell (" + std::to_string(o.x) + ", " + std::to_string(o.y) + ")";
}

namespace reach = game::worldplay::tunables;

// At either end of the world: every object near the character's chunk stands in the scene, once,
// and none far from both the character's chunk and the camera's.
TEST_F(GeneratedWorldTest, OnlyTheObjectsNearTheViewStandInTheScene) {
  keep(noEdits(), {});
  enterSavedAt(8, standingY(8));
  for (const int x : {8, size.width - 8}) {
    SCOPED_TRACE("the character at column " + std::to_string(x));
    moveTo(static_cast<float>(x), standingY(x));
    run("seconds 2");
    const engine::Vec3 c = characterAt();
    const nlohmann::json cam = dump()["camera"]["position"];
    const ChunkPos character = chunkOf(c.x, c.y), camera = chunkOf(cam[0].get<float>(), cam[1].get<float>());
    int nearby = 0, far = 0;
    for (const WorldObject& o : made().objects) {
      const ChunkPos chunk{o.x / chunkSize, o.y / chunkSize};
      if (within(chunk, character, reach::nearChunks)) {
        ++nearby;
        EXPECT_EQ(standing(o), 1) << describe(o);
      } else if (!within(chunk, character, reach::farChunks) && !within(chunk, camera, reach::farChunks)) {
        ++far;
        EXPECT_EQ(standing(o), 0) << describe(o);
      }
    }
    EXPECT_GT(nearby, 0);
    EXPECT_GT(far, 0);
  }
}

// A box of two slots or more, one taken (the window drew the stacks of the others): walked far
// away, the box leaves the scene; back, it holds what it held, with the same stacks.
TEST_F(GeneratedWorldTest, APartlyLootedBoxOutOfTheViewComesBackAsItWasLeft) {
  keep(noEdits(), {});
  const std::vector<WorldObject> boxes = objectsOf(ObjectKind::lootBox);
  ASSERT_FALSE(boxes.empty());
  const game::worldgen::Position first = game::worldgen::scenePosition(boxes.front());
  enterSavedAt(first.x, first.y + 1.3f);
  const WorldObject* box = nullptr;
  for (const WorldObject& b : boxes) {
    const game::worldgen::Position at = game::worldgen::scenePosition(b);
    moveTo(at.x, at.y + 1.3f);
    run("seconds 1");
    if (!currentBox().is_null() && currentBox()["itemIds"].size() >= 2) {
      box = &b;
      break;
    }
  }
  ASSERT_NE(box, nullptr) << "a box of two slots or more";
  run("press UI_Button_Loot1\nseconds 0.5");
  const nlohmann::json left = currentBox();
  const std::vector<std::string> shown = lootShown();
  ASSERT_EQ(left["itemIds"][0], 0);
  ASSERT_GE(left["remaining"].get<int>(), 1);

  const game::worldgen::Position at = game::worldgen::scenePosition(*box);
  const int away = farFrom(at.x);
  moveTo(static_cast<float>(away), standingY(away));
  run("seconds 1.5");
  EXPECT_EQ(standing(*box), 0) << "out of the scene while far";
  moveTo(at.x, at.y + 1.3f);
  run("seconds 1");
  ASSERT_EQ(standing(*box), 1);
  EXPECT_EQ(currentBox(), left);
  EXPECT_EQ(lootShown(), shown);
}

// Standing in the box, every slot taken, saved there, or far away once the box left the scene as
// it shrank; the next load has no box there, and the others are there where they stand.
TEST_F(GeneratedWorldTest, AnEmptiedLootBoxStaysEmptied) {
  const auto [groundX, groundY, boxX, boxY] = layout();
  ASSERT_GT(boxX, 0) << "a world with a loot box";
  const WorldObject emptied = objectsOf(ObjectKind::lootBox).front();
  for (const bool savedAway : {false, true}) {
    SCOPED_TRACE(savedAway ? "saved far from the box" : "saved at the box");
    keep(noEdits(), {});
    enterSavedAt(boxX, boxY + 1.3f);
    run("seconds 1");
    ASSERT_EQ(boxesAt(boxX, boxY), 1);
    const nlohmann::json box = currentBox();
    ASSERT_FALSE(box.is_null()) << "standing in the box";
    for (int k = box["remaining"].get<int>(); k >= 1; --k) run("press UI_Button_Loot" + std::to_string(k) + "\nseconds 0.3");
    if (savedAway) {
      const int away = farFrom(boxX);
      moveTo(static_cast<float>(away), standingY(away));
      run("seconds 0.5");
      EXPECT_EQ(boxesAt(boxX, boxY), 0) << "out of the scene as it shrank";
    } else {
      run("seconds 1");
    }
    saveInTheWindow();
    loadGame();
    moveTo(boxX, boxY + 1.3f);
    run("seconds 1");
    EXPECT_EQ(boxesAt(boxX, boxY), 0);
    int others = 0;
    for (const WorldObject& o : objectsOf(ObjectKind::lootBox)) {
      if (o == emptied) continue;
      const game::worldgen::Position at = game::worldgen::scenePosition(o);
      moveTo(at.x, at.y + 1.3f);
      run("frames 1");
      ++others;
      EXPECT_EQ(standing(o), 1) << describe(o);
    }
    EXPECT_GT(others, 0);
    ASSERT_TRUE(folder().remove().ok());
  }
}

// A pad and a pool far from where the character enters are not in the scene; put on them as they
// are made, the pad throws it and the lava burns it to death.
TEST_F(GeneratedWorldTest, PadsAndLavaMadeAsTheCharacterComesWorkAsTheAuthoredOnes) {
  keep(noEdits(), {});
  const std::vector<WorldObject> pads = objectsOf(ObjectKind::jumpPad), pools = objectsOf(ObjectKind::lava);
  ASSERT_FALSE(pads.empty());
  ASSERT_FALSE(pools.empty());
  const struct {
    WorldObject object;
    const char* sound;  // what the character meets there
  } cases[] = {{pads.front(), "JumpPad"}, {pools.front(), "GameOver"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.object));
    const game::worldgen::Position at = game::worldgen::scenePosition(c.object);
    const int away = farFrom(at.x);
    enterSavedAt(static_cast<float>(away), standingY(away));
    run("seconds 0.5\nclear-log");
    ASSERT_EQ(standing(c.object), 0) << "far from the character";
    moveTo(at.x, at.y + 1.5f);
    for (int i = 0; i < 4 * 60 && logged("sounds", "name", c.sound) == 0; ++i) run("frames 1");
    EXPECT_EQ(logged("sounds", "name", c.sound), 1);
    if (c.object.kind == ObjectKind::jumpPad) EXPECT_GT(dump()["character"]["verticalSpeed"].get<float>(), 3.0f);
    else EXPECT_EQ(dump()["character"]["health"], 0);
  }
}

// Death in a generated world's lava and Respawn: the world of the last save comes back, without
// what was built since, in the same generated world.
TEST_F(GeneratedWorldTest, RespawnReturnsToTheWorldOfTheLastSave) {
  const auto [groundX, groundY, boxX, boxY] = layout();
  keep(noEdits(), {});
  enterSavedAt(static_cast<float>(groundX), static_cast<float>(groundY) + 1.3f);
  cells().set(groundX + 3, groundY, engine::air);
  saveInTheWindow();
  const std::string saved = cells().digest();
  cells().set(groundX + 4, groundY, engine::air);
  const WorldObject pool = objectsOf(ObjectKind::lava).front();
  const game::worldgen::Position at = game::worldgen::scenePosition(pool);
  moveTo(at.x, at.y + 1.5f);
  for (int i = 0; i < 4 * 60 && dump()["character"]["health"] != 0; ++i) run("frames 1");
  ASSERT_EQ(dump()["character"]["health"], 0);
  run("seconds 1.5\npress UI_Button_Respawn\nseconds 3");
  const nlohmann::json state = dump();
  EXPECT_EQ(state["world"]["kind"], "generated");
  EXPECT_EQ(cells().digest(), saved);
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

// The camera starts beside the character, as the authored scene places it beside its spawn, not
// at the authored spawn thousands of cells off, gliding through the rock to the character.
TEST_F(GeneratedWorldTest, TheCameraStartsBesideTheCharacter) {
  const auto [groundX, groundY, boxX, boxY] = layout();
  keep(noEdits(), {});
  enterSavedAt(static_cast<float>(groundX), static_cast<float>(groundY) + 1.3f);
  const nlohmann::json state = dump();
  const float characterX = state["character"]["position"][0], cameraX = state["camera"]["position"][0];
  const float characterY = state["character"]["position"][1], cameraY = state["camera"]["position"][1];
  EXPECT_NEAR(cameraX, characterX, 0.5f);
  EXPECT_NEAR(cameraY - characterY, 3, 0.5f) << "the follow view's rise above the character";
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
