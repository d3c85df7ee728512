#include "game/worldplay/World_Features.h"

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Prefab.h"
#include "game/worldplay/GeneratedWorldPlay.h"
#include "game/worldplay/Names.h"

namespace game {

namespace n = worldplay::names;

void World_Features::onCreate() {
  auto* play = GeneratedWorldPlay::find(systems());
  if (!play || !play->entersGenerated()) return;
  removeAuthored();
  int pools = 0;
  for (const worldgen::WorldObject& object : play->objects()) place(object, pools);
}

// Switched off at once, so that no trigger of theirs meets the character before they go.
void World_Features::removeAuthored() {
  std::vector<engine::GameObject*> authored;
  systems().world.forEachObject([&](engine::GameObject& o) {
    if (o.transform().parent() || o.sceneId() != gameObject().sceneId()) return;
    const std::string& name = o.name();
    if (name == n::jumpPad || name == n::lootBox || name.starts_with(n::lavaStem)) authored.push_back(&o);
  });
  for (engine::GameObject* o : authored) {
    o->setActive(false);
    systems().world.destroy(*o);
  }
}

std::shared_ptr<engine::Prefab> World_Features::templateAt(const char* path) {
  auto prefab = systems().resources.load<engine::Prefab>(path);
  if (!prefab) throw engine::ContentError(gameObject().name() + "/World_Features: no object template \"" + path + "\"");
  return prefab;
}

void World_Features::place(const worldgen::WorldObject& object, int& pools) {
  const worldgen::Position at = worldgen::scenePosition(object);
  const engine::Quat unturned(1, 0, 0, 0);
  switch (object.kind) {
    case worldgen::ObjectKind::jumpPad:
      systems().world.instantiate(*templateAt(n::jumpPadTemplate), {at.x, at.y, 0}, unturned).setName(std::string(n::jumpPad));
      break;
    case worldgen::ObjectKind::lootBox: placeBox(object); break;
    case worldgen::ObjectKind::lava: placeLava(object, ++pools); break;
  }
}

void World_Features::placeBox(const worldgen::WorldObject& box) {
  auto* play = GeneratedWorldPlay::find(systems());
  if (play->emptied(box)) return;
  const worldgen::Position at = worldgen::scenePosition(box);
  engine::GameObject& placed = systems().world.instantiate(*templateAt(n::lootBoxTemplate), {at.x, at.y, 0}, engine::Quat(1, 0, 0, 0));
  placed.setName(std::string(n::lootBox));
  play->placed(box, placed);
}

// One trigger volume over the whole pool, as in the authored world, and a molten cube per cell.
void World_Features::placeLava(const worldgen::WorldObject& pool, int number) {
  const worldgen::Position at = worldgen::scenePosition(pool);
  const engine::Quat unturned(1, 0, 0, 0);
  engine::GameObject& root = systems().world.instantiate(*templateAt(n::lavaTemplate), {at.x, at.y, 0}, unturned);
  root.setName(std::string(n::lavaStem) + std::to_string(number));
  if (auto* volume = root.getComponent<engine::BoxCollider>()) {
    const worldgen::LavaVolume shape = worldgen::lavaVolume(pool);
    volume->size = {shape.width, shape.height, volume->size.z};
    volume->centre = {0, shape.centreY, 0};
    volume->refresh();
  }
  const auto surface = templateAt(n::lavaCellTemplate);
  for (int y = 0; y < pool.cellsHigh; ++y)
    for (int x = 0; x < pool.cellsWide; ++x) {
      const engine::Vec3 cell(static_cast<float>(pool.x + x), static_cast<float>(pool.y + y), 0);
      systems().world.instantiate(*surface, cell, unturned, &root.transform());
    }
}

}  // namespace game
