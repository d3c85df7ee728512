/*
 * Turns the running game into JSON: dumpGameState finds the objects and components of the moment
 * by name, tag or type, and a helper for each section copies what they hold. Nothing is kept
 * between dumps. A section built on one object or component, such as the character's, is null
 * while that is absent. Dumping leaves the logs of ads, sounds and cues as they are, so they go on
 * across dumps until clearGameLogs empties them.
 */
#include "game/GameDump.h"

#include <cmath>
#include <optional>

#include "engine/ads/Ads.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Systems.h"
#include "game/ads/GDPRPopup.h"
#include "game/blocks/Names.h"
#include "game/blocks/Player_BlockManipulation.h"
#include "game/blocks/Tunables.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/Names.h"
#include "game/frame/ScriptManager.h"
#include "game/inventory/Inventory.h"
#include "game/loot/LootSystem.h"
#include "game/loot/LootSystem_LootBox.h"
#include "game/menus/Names.h"
#include "game/menus/PauseMenu.h"
#include "game/player/Camera_Follow.h"
#include "game/player/Player_Controller.h"
#include "game/player/Player_HealthSystem.h"
#include "game/save/Data_Management.h"
#include "game/settings/Settings_Manager.h"
#include "game/world/WorldDigest.h"

namespace game {

using nlohmann::json;

namespace {

json vec(const engine::Vec3& v) { return json::array({v.x, v.y, v.z}); }

// The keys are the names forEachField gives, so the mirror follows the fields it visits without a
// list of its own here.
json saveMirror(const Data_Management& data) {
  json mirror = json::object();
  forEachField(static_cast<const PlayerData&>(data), [&](std::string_view name, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    // The optional name is told apart at compile time: no name is written as null and an empty one
    // as "", so the two stay distinct in the dump.
    if constexpr (std::is_same_v<T, std::optional<std::string>>) mirror[std::string(name)] = value ? json(*value) : json(nullptr);
    else mirror[std::string(name)] = value;
  });
  return mirror;
}

// Null without the character or its Player_Controller. The other two components may be missing:
// health is then null, and grounded is false.
json character(const engine::Systems& systems) {
  engine::GameObject* c = systems.world.find(frame::names::character);
  auto* controller = c ? c->getComponent<Player_Controller>() : nullptr;
  if (!controller) return nullptr;
  const engine::Transform& t = c->transform();
  auto* mover = c->getComponent<engine::CharacterController>();
  auto* health = c->getComponent<Player_HealthSystem>();
  return {{"position", vec(t.position())},
          {"yaw", engine::toEulerDegrees(t.rotation()).y},
          {"health", health ? json(health->CurrentHealth()) : json(nullptr)},
          {"verticalSpeed", controller->VerticalSpeed()},
          {"movementInt", controller->movementInt},
          {"canMove", controller->canMove},
          {"grounded", mover && mover->isGrounded()},
          {"animState", controller->AnimState()},
          {"controllerEnabled", controller->enabled()}};
}

json itemRecord(const Inventory_Item& item) {
  return {{"id", item.itemID}, {"name", item.itemName}, {"amount", item.slotAmount}};
}

// Every entry of items is listed, whatever it holds, so a slot's place in the array is its index
// in the inventory.
json inventory(const engine::Systems& systems) {
  engine::GameObject* c = systems.world.find(frame::names::character);
  auto* inv = c ? c->getComponent<Inventory>() : nullptr;
  if (!inv) return nullptr;
  json slots = json::array();
  for (const Inventory_Item& item : inv->items) slots.push_back(itemRecord(item));
  return {{"open", inv->inventoryOpen},
          {"selectedIndex", inv->selectedItemIndex},
          {"slots", slots},
          {"equipment",
           {{"head", itemRecord(inv->currentHeadItem)},
            {"torso", itemRecord(inv->currentTorsoItem)},
            {"rightHand", itemRecord(inv->currentRightHandItem)},
            {"leftHand", itemRecord(inv->currentLeftHandItem)},
            {"block", itemRecord(inv->currentBlockItem)}}}};
}

// Every loot box still in the world, in scene order, and which of them the loot window shows.
json loot(const engine::Systems& systems) {
  engine::GameObject* c = systems.world.find(frame::names::character);
  auto* window = c ? c->getComponent<LootSystem>() : nullptr;
  if (!window) return nullptr;
  json boxes = json::array();
  // Stays null when the window shows no box, or one that the walk below leaves out.
  json current = nullptr;
  systems.world.forEachObject([&](engine::GameObject& object) {
    auto* box = object.getComponent<LootSystem_LootBox>();
    if (!box || object.isDestroyed()) return;
    // Taken before the push, so the size is the index this box is about to get: with two boxes
    // listed already, current becomes 2 and points at boxes[2].
    if (&object == window->CurrentLootBox()) current = boxes.size();
    boxes.push_back({{"position", vec(object.transform().position())},
                     {"itemIds", box->ItemIDS()},
                     {"remaining", box->lootAmountInitial}});
  });
  return {{"current", current}, {"boxes", boxes}};
}

// What counts as a block for both worldKey and blockWorld. Temp placement blocks are refused by
// their tag, whatever their layer; blockWorld lists them apart.
bool isBlock(const engine::GameObject& o) {
  return o.layer() == blocks::tunables::blockLayer && o.activeInHierarchy() && o.tag() != blocks::names::tempPlacementTag;
}

// Without the universal object there is no record of a choice, and the world counts as authored;
// listedCells then sets no limit.
world::WorldChoice enteredWorld(const ScriptManager* hub) {
  return hub ? hub->dataManagement->enteredWorld : world::WorldChoice::authored();
}

// The world the world scene entered, with the digest of its cells as its block grid and any
// block objects fill them, the floor of bedrock among them; null outside the world scene.
json worldKey(const engine::Systems& systems, const ScriptManager* hub) {
  engine::GameObject* c = systems.world.find(frame::names::character);
  // The block component is the sign of the world scene: a character without it, as well as no
  // character, gives null.
  if (!c || !c->getComponent<Player_BlockManipulation>()) return nullptr;
  std::vector<world::NamedCell> cells;
  systems.world.forEachObject([&](engine::GameObject& o) {
    // Bedrock comes in by its name, whatever its layer, but only while active.
    if (!isBlock(o) && !(o.name() == blocks::names::bedrockName && o.activeInHierarchy())) return;
    // An object that stands for a grid cell is left to the grid's own listing. Taken here as well,
    // it would enter the digest twice and rule out the shortcut below.
    if (engine::WorldAccess::standsForCell(o)) return;
    const engine::Vec3 at = o.transform().position();
    // Rounded, not cut: a block at 1.9999 belongs to cell 2, where a plain cast would give 1.
    cells.push_back({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), o.name()});
  });
  // The grid's cells, the bedrock floor among them: hashed by the grid itself when no block
  // stands apart from it, which spares listing millions of cells for each dump.
  std::optional<std::string> digest = cells.empty() ? systems.world.cellDigest() : std::nullopt;
  // Reached when some object stands apart from the grid, or when the grid gives no digest of its
  // own. The grid's cells then join those gathered above and the whole list is hashed, so digest
  // holds a value by the time it is dereferenced below.
  if (!digest) {
    systems.world.forEachCell([&](int x, int y, const std::string& name, int) { cells.push_back({x, y, name}); });
    digest = world::digestOfBlocks(cells);
  }
  const world::WorldChoice entered = enteredWorld(hub);
  // Seed and size are written only for a generated world; for an authored one they are null.
  const bool generated = entered.kind == world::WorldChoice::Kind::generated;
  return {{"kind", generated ? "generated" : "authored"},
          {"seed", generated ? json(entered.seed) : json(nullptr)},
          {"width", generated ? json(entered.size.width) : json(nullptr)},
          {"height", generated ? json(entered.size.height) : json(nullptr)},
          {"digest", *digest}};
}

// The cells a generated world's block list covers: those within nearbyCells of the character's
// cell across and up. A whole generated world would be millions of entries.
struct CellBox {
  // Both ends belong to the box.
  int minX, minY, maxX, maxY;
  bool contains(int x, int y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};
constexpr int nearbyCells = 32;

// No box means no limit: an authored world is listed whole.
std::optional<CellBox> listedCells(const engine::GameObject& character, const ScriptManager* hub) {
  if (enteredWorld(hub).kind != world::WorldChoice::Kind::generated) return std::nullopt;
  const engine::Vec3 at = character.transform().position();
  const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
  // With the character in column 10 the box runs from -22 to 42, which is 65 columns; with as many
  // rows, it covers at most 4225 cells.
  return CellBox{x - nearbyCells, y - nearbyCells, x + nearbyCells, y + nearbyCells};
}

// The block world as the block component sees it: its mode and selection, the running destroy,
// every block on the block layer (near the character in a generated world) and the temp
// placement blocks.
json blockWorld(const engine::Systems& systems, const ScriptManager* hub) {
  engine::GameObject* c = systems.world.find(frame::names::character);
  auto* manipulation = c ? c->getComponent<Player_BlockManipulation>() : nullptr;
  if (!manipulation) return nullptr;
  // A component was found, so c is not null here.
  const std::optional<CellBox> box = listedCells(*c, hub);
  json list = json::array();
  systems.world.forEachObject([&](engine::GameObject& o) {
    if (!isBlock(o) || engine::WorldAccess::standsForCell(o)) return;
    const engine::Vec3 at = o.transform().position();
    // Rounded in the same way as the centre of the box, so a block is judged by the cell it stands
    // in and not by its exact position.
    if (box && !box->contains(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)))) return;
    list.push_back({{"name", o.name()}, {"position", vec(at)}});
  });
  // Refers to the array inside list, so the cells are appended after the objects found above. It
  // holds only while list stays an array and is not moved from, which is why the move comes last.
  auto& entries = list.get_ref<json::array_t&>();
  auto add = [&](int x, int y, const std::string& name, int layer) {
    // Cells of other layers still count in worldKey's digest, which ignores the layer, but they
    // are not listed as blocks.
    if (layer != blocks::tunables::blockLayer) return;
    json entry(json::value_t::object);
    entry.emplace("name", name);
    // A cell is written as whole numbers with z at 0, while a block that is an object keeps its
    // exact position.
    entry.emplace("position", json::array({x, y, 0}));
    entries.push_back(std::move(entry));
  };
  // The bounds go to the grid instead of being tested in add, so add is not called for the
  // millions of cells outside them.
  if (box) systems.world.forEachCellIn(box->minX, box->minY, box->maxX, box->maxY, add);
  else systems.world.forEachCell(add);
  json temps = json::array();
  for (engine::GameObject* o : systems.world.findAllWithTag(blocks::names::tempPlacementTag)) temps.push_back(vec(o->transform().position()));
  engine::GameObject* selected = manipulation->SelectedBlock();
  json world = {{"mode", manipulation->CurrentMode()},
                {"selected", selected ? vec(selected->transform().position()) : json(nullptr)},
                {"destroying", manipulation->DestroyInProgress()},
                {"destroyPercentage", manipulation->DestroyPercentage()},
                {"tempPlacements", temps}};
  // Moved in, not copied: the list may hold every block of the world.
  world["list"] = std::move(list);
  return world;
}

// An empty array when there are none, never null.
json pickups(const engine::Systems& systems) {
  json out = json::array();
  for (engine::GameObject* o : systems.world.findAllWithTag(blocks::names::pickupTag))
    out.push_back({{"name", o->name()}, {"position", vec(o->transform().position())}});
  return out;
}

// Null when no camera with the main tag is enabled. A camera without Camera_Follow is reported as
// not zoomed.
json camera(const engine::Systems& systems) {
  engine::Camera* cam = engine::Camera::firstEnabled(systems.world.findAllWithTag(engine::Camera::mainTag));
  if (!cam) return nullptr;
  const engine::Transform& t = cam->transform();
  auto* follow = cam->gameObject().getComponent<Camera_Follow>();
  return {{"position", vec(t.position())},
          {"orthographicSize", cam->orthographicSize},
          {"pitch", engine::toEulerDegrees(t.rotation()).x},
          {"zoomed", follow && follow->Zoomed()}};
}

// The coins of the advertisement test panel (rewarded videos pay them), while it is on screen.
json testPanelCoins(const engine::Systems& systems) {
  engine::GameObject* panel = systems.world.find("AdTestPanel");
  auto* script = panel ? panel->getComponent<MainGameScript>() : nullptr;
  return script ? json(script->Coins()) : json(nullptr);
}

json ads(const engine::Systems& systems) {
  const auto& ads = systems.ads;
  const auto showing = ads.showing();
  // Consent has three states: the test asks whether there is an answer, not whether it is yes. No
  // answer is null, and a refusal is false.
  return {{"initialised", ads.initialised()},
          {"consent", ads.consent() ? json(*ads.consent()) : json(nullptr)},
          {"showing", showing ? json(std::string(engine::adKindName(*showing))) : json(nullptr)},
          {"coins", testPanelCoins(systems)}};
}

// The player's settings; the defaults before the universal object (which reads them) is made.
json playerSettings(const engine::Systems& systems) {
  const Settings_Manager* manager = Settings_Manager::find(systems);
  const settings::Settings s = manager ? manager->current() : settings::Settings{};
  json bindings = json::object();
  // Casts each number below actionCount to an action, so the actions must stay numbered from 0
  // without gaps for each to get its entry.
  for (size_t i = 0; i < engine::KeyBindings::actionCount; ++i) {
    const auto action = static_cast<engine::Action>(i);
    bindings[std::string(engine::actionName(action))] = std::string(engine::keyName(s.bindings.key(action)));
  }
  // The gamepad entry is the live state of the input, not a stored setting.
  return {{"musicVolume", s.musicVolume}, {"effectsVolume", s.effectsVolume}, {"uiScale", s.uiScale},
          {"fullscreen", s.fullscreen},   {"bindings", bindings},
          {"gamepad", systems.input.gamepadConnected()}};
}

// The pause window, or a window opened from it, is open; false outside the world.
bool paused(const engine::Systems& systems) {
  engine::GameObject* holder = systems.world.find(menus::names::pause);
  const auto* pause = holder ? holder->getComponent<PauseMenu>() : nullptr;
  return pause && pause->isPaused();
}

// Each of the three logs carries the frame of its entries, so that requests, sounds and cues can
// be lined up with one another.
json adLog(const engine::Ads& ads) {
  json log = json::array();
  for (const auto& r : ads.requests()) log.push_back({{"frame", r.frame}, {"kind", std::string(engine::adKindName(r.kind))}});
  return log;
}

json soundLog(const engine::Audio& audio) {
  json log = json::array();
  for (const auto& s : audio.playLog()) log.push_back({{"frame", s.frame}, {"name", s.name}, {"pitch", s.pitch}});
  return log;
}

json cueLog(const AnimationManager& animations) {
  json log = json::array();
  for (const auto& c : animations.cueLog()) log.push_back({{"frame", c.frame}, {"element", c.element}, {"cue", c.cue}});
  return log;
}

}  // namespace

// Expects dump to be an object, or null, which becomes one. The keys set here replace earlier
// values; others already in it stay.
void dumpGameState(const engine::Systems& systems, json& dump) {
  // Null before the universal object exists: the save mirror is then null, the settings are the
  // defaults and the cue log is left out.
  ScriptManager* hub = ScriptManager::find(systems);
  // Asks about the file on disk, while the mirror below shows the record held in memory; the two
  // can differ.
  dump["saveFileExists"] =
      SaveFile(systems.files, systems.platform.dataDirectory().string()).exists();
  dump["saveMirror"] = hub ? saveMirror(*hub->dataManagement) : json(nullptr);
  dump["character"] = character(systems);
  dump["inventory"] = inventory(systems);
  dump["blocks"] = blockWorld(systems, hub);
  dump["pickups"] = pickups(systems);
  dump["loot"] = loot(systems);
  dump["camera"] = camera(systems);
  dump["ads"] = ads(systems);
  dump["settings"] = playerSettings(systems);
  dump["paused"] = paused(systems);
  dump["world"] = worldKey(systems, hub);
  // Set inside "log" key by key, so entries already there under other names are kept.
  dump["log"]["ads"] = adLog(systems.ads);
  if (auto* audio = &systems.audio) dump["log"]["sounds"] = soundLog(*audio);
  // Without the hub the "cues" key is absent, not null, unlike the sections above.
  if (hub) dump["log"]["cues"] = cueLog(*hub->animationManager);
}

// Empties the same three logs that dumpGameState writes, so the next dump shows only what came
// after. The cue log belongs to the hub's animation manager, so without a hub there is none to
// clear.
void clearGameLogs(const engine::Systems& systems) {
  systems.ads.clearRequests();
  if (auto* audio = &systems.audio) audio->clearPlayLog();
  if (ScriptManager* hub = ScriptManager::find(systems)) hub->animationManager->clearCueLog();
}

}  // namespace game
