#include "game/worldplay/World_Features.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/cells/CellGrid.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Prefab.h"
#include "game/frame/Names.h"
#include "game/player/Tunables.h"
#include "game/worldplay/GeneratedWorldPlay.h"
#include "game/worldplay/Names.h"
#include "game/worldplay/Tunables.h"

namespace game {

namespace n = worldplay::names;
namespace t = worldplay::tunables;

namespace {

world::ChunkPos chunkOf(int x, int y) { return {engine::floorDiv(x, world::chunkSize), engine::floorDiv(y, world::chunkSize)}; }

// Cells are centred on whole coordinates. Positions lie within the content's bounds; clamping
// keeps the conversion defined for one that does not.
world::ChunkPos chunkAt(const engine::Vec3& p) {
  const auto cell = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f) + 0.5f)); };
  return chunkOf(cell(p.x), cell(p.y));
}

bool within(world::ChunkPos a, world::ChunkPos b, t::ChunkReach reach) {
  return std::abs(a.x - b.x) <= reach.across && std::abs(a.y - b.y) <= reach.up;
}


}  // namespace

void World_Features::onCreate() {
  auto* play = GeneratedWorldPlay::find(systems());
  if (!play || !play->entersGenerated()) return;
  entered_ = true;
  removeAuthored();
  takeObjects(*play);
  character_ = systems().world.find(frame::names::character);
  camera_ = systems().world.find(frame::names::mainCamera);
  if (engine::GameObject* camera = camera_.get()) cameraFromSpawn_ = camera->transform().position() - player::tunables::spawnPoint;
  play->featuresEntered(*this);
}

// The scene places the camera beside the authored spawn; a generated world's character starts
// elsewhere, and the follow camera would glide there through the rock for its first second.
void World_Features::placeCamera() {
  cameraPlaced_ = true;
  engine::GameObject* character = character_.get();
  engine::GameObject* camera = camera_.get();
  if (character && camera) camera->transform().setPosition(character->transform().position() + cameraFromSpawn_);
}

void World_Features::onDestroy() {
  if (auto* play = GeneratedWorldPlay::find(systems())) play->featuresLeft(*this);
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

// The scene keeps its own copy: the world's next load replaces the generator's list while this
// scene still runs.
void World_Features::takeObjects(const GeneratedWorldPlay& play) {
  int pools = 0;
  features_.reserve(play.objects().size());
  for (const worldgen::WorldObject& object : play.objects()) {
    Feature& f = features_.emplace_back();
    f.object = object;
    f.chunk = chunkOf(object.x, object.y);
    if (object.kind == worldgen::ObjectKind::lava) f.pool = ++pools;
    f.emptied = object.kind == worldgen::ObjectKind::lootBox && play.emptied(object);
  }
  std::stable_sort(features_.begin(), features_.end(), [](const Feature& a, const Feature& b) { return a.chunk.x < b.chunk.x; });
}

// Nothing is looked at while the view stays within the chunks it was in: most frames cost two
// positions and a comparison.
void World_Features::onFrame() {
  if (!cameraPlaced_ && entered_) placeCamera();
  if (features_.empty()) return;
  const Views views = viewChunks();
  if (views == lastViews_) return;
  bringNear(views);
  removeFar(views);
  lastViews_ = views;
}

World_Features::Views World_Features::viewChunks() const {
  Views views;
  for (const engine::ObjectRef& ref : {character_, camera_})
    if (engine::GameObject* o = ref.get()) {
      const engine::Vec3 p = o->transform().position();
      if (std::isfinite(p.x) && std::isfinite(p.y)) views.chunks[views.count++] = chunkAt(p);
    }
  return views;
}

void World_Features::bringNear(const Views& views) {
  for (size_t i = 0; i < views.count; ++i) {
    const world::ChunkPos view = views.chunks[i];
    const auto byColumn = [](const Feature& f, int column) { return f.chunk.x < column; };
    auto it = std::lower_bound(features_.begin(), features_.end(), view.x - t::nearChunks.across, byColumn);
    for (; it != features_.end() && it->chunk.x <= view.x + t::nearChunks.across; ++it)
      if (!it->placed && !it->emptied && within(it->chunk, view, t::nearChunks)) place(*it);
  }
}

// A box that shrank away went by itself: it is emptied, not far.
void World_Features::removeFar(const Views& views) {
  std::erase_if(placed_, [&](size_t index) {
    Feature& f = features_[index];
    engine::GameObject* made = f.made.get();
    if (!made || made->isDestroyed()) {
      f.placed = false;
      f.emptied = f.emptied || f.object.kind == worldgen::ObjectKind::lootBox;
      return true;
    }
    for (size_t i = 0; i < views.count; ++i)
      if (within(f.chunk, views.chunks[i], t::farChunks)) return false;
    remove(f);
    return true;
  });
}

void World_Features::place(Feature& feature) {
  const worldgen::Position at = worldgen::scenePosition(feature.object);
  const engine::Quat unturned(1, 0, 0, 0);
  engine::GameObject* made = nullptr;
  switch (feature.object.kind) {
    case worldgen::ObjectKind::jumpPad:
      made = &systems().world.instantiate(*templateAt(n::jumpPadTemplate), {at.x, at.y, 0}, unturned);
      made->setName(std::string(n::jumpPad));
      break;
    case worldgen::ObjectKind::lootBox: made = &placeBox(feature); break;
    case worldgen::ObjectKind::lava: made = &placeLava(feature); break;
  }
  feature.made = made;
  feature.placed = true;
  placed_.push_back(static_cast<size_t>(&feature - features_.data()));
}

// A box keeps what it held when it went, unless it went empty (it is not made again).
void World_Features::remove(Feature& feature) {
  engine::GameObject& made = *feature.made.get();
  if (auto* loot = feature.object.kind == worldgen::ObjectKind::lootBox ? made.getComponent<LootSystem_LootBox>() : nullptr) {
    feature.kept = loot->HeldContents();
    feature.emptied = feature.kept->remaining <= 0;
  }
  made.setActive(false);
  systems().world.destroy(made);
  feature.made = {};
  feature.placed = false;
}

// Its items are drawn, or given back, at once: the character may be standing in it already.
engine::GameObject& World_Features::placeBox(Feature& box) {
  const worldgen::Position at = worldgen::scenePosition(box.object);
  engine::GameObject& placed = systems().world.instantiate(*templateAt(n::lootBoxTemplate), {at.x, at.y, 0}, engine::Quat(1, 0, 0, 0));
  placed.setName(std::string(n::lootBox));
  if (auto* loot = placed.getComponent<LootSystem_LootBox>()) {
    if (box.kept) loot->RestoreContents(*box.kept);
    else loot->DrawItems();
  }
  return placed;
}

// One trigger volume over the whole pool, as in the authored world, and a molten cube per cell.
engine::GameObject& World_Features::placeLava(const Feature& pool) {
  const worldgen::WorldObject& cells = pool.object;
  const worldgen::Position at = worldgen::scenePosition(cells);
  const engine::Quat unturned(1, 0, 0, 0);
  engine::GameObject& root = systems().world.instantiate(*templateAt(n::lavaTemplate), {at.x, at.y, 0}, unturned);
  root.setName(std::string(n::lavaStem) + std::to_string(pool.pool));
  if (auto* volume = root.getComponent<engine::BoxCollider>()) {
    const worldgen::LavaVolume shape = worldgen::lavaVolume(cells);
    volume->size = {shape.width, shape.height, volume->size.z};
    volume->centre = {0, shape.centreY, 0};
    volume->refresh();
  }
  const auto surface = templateAt(n::lavaCellTemplate);
  for (int y = 0; y < cells.cellsHigh; ++y)
    for (int x = 0; x < cells.cellsWide; ++x) {
      const engine::Vec3 cell(static_cast<float>(cells.x + x), static_cast<float>(cells.y + y), 0);
      systems().world.instantiate(*surface, cell, unturned, &root.transform());
    }
  return root;
}

std::shared_ptr<engine::Prefab> World_Features::templateAt(const char* path) {
  auto prefab = systems().resources.load<engine::Prefab>(path);
  if (!prefab) throw engine::ContentError(gameObject().name() + "/World_Features: no object template \"" + path + "\"");
  return prefab;
}

void World_Features::addEmptiedBoxes(std::set<world::CellPos>& cells) const {
  for (const Feature& f : features_) {
    if (f.object.kind != worldgen::ObjectKind::lootBox) continue;
    engine::GameObject* made = f.placed ? f.made.get() : nullptr;
    const auto* loot = made && !made->isDestroyed() ? made->getComponent<LootSystem_LootBox>() : nullptr;
    const bool shrinking = loot && loot->lootAmountInitial <= 0;
    const bool shrunkAway = f.placed && !loot;
    if (f.emptied || shrinking || shrunkAway) cells.insert({f.object.x, f.object.y});
  }
}

}  // namespace game
