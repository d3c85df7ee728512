#include "engine/runtime/Systems.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/ads/Ads.h"
#include "engine/audio/Audio.h"
#include "engine/cells/Cells.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

template <class S>
S& required(Engine& engine, const char* name) {
  if (S* s = engine.find<S>()) return *s;
  throw std::logic_error(std::string("the engine was started without its ") + name + " system");
}

}  // namespace

GameObject* WorldAccess::find(std::string_view name) const { return engine_.world().find(name); }
GameObject* WorldAccess::findWithTag(std::string_view tag) const { return engine_.world().findWithTag(tag); }
std::vector<GameObject*> WorldAccess::findAllWithTag(std::string_view tag) const {
  return engine_.world().findAllWithTag(tag);
}
void WorldAccess::forEachObject(const std::function<void(GameObject&)>& fn) const {
  engine_.world().forEachObject(fn);
}
GameObject& WorldAccess::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                     Transform* parent) const {
  return engine::instantiate(engine_, prefab, position, rotation, parent);
}
void WorldAccess::destroy(GameObject& object, double delay) const { engine_.world().destroy(object, delay); }
void WorldAccess::carryAcrossLoads(GameObject& object) const { engine_.world().carryAcrossLoads(object); }

void WorldAccess::forEachCell(const std::function<void(int x, int y, const std::string& name, int layer)>& fn) const {
  const Cells* cells = engine_.find<Cells>();
  const BlockGrid* grid = cells ? cells->activeGrid() : nullptr;
  if (!grid) return;
  grid->cells().forEachBlock([&](int x, int y, CellId id) {
    const CellType& type = grid->cells().type(id);
    fn(x, y, type.name, type.layer);
  });
}

std::optional<std::string> WorldAccess::cellDigest() const {
  const Cells* cells = engine_.find<Cells>();
  const BlockGrid* grid = cells ? cells->activeGrid() : nullptr;
  if (!grid) return std::nullopt;
  return grid->cells().digest();
}

void WorldAccess::forEachCellIn(int minX, int minY, int maxX, int maxY,
                                const std::function<void(int x, int y, const std::string& name, int layer)>& fn) const {
  const Cells* cells = engine_.find<Cells>();
  const BlockGrid* grid = cells ? cells->activeGrid() : nullptr;
  if (!grid) return;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x)
      if (const CellId id = grid->cells().at(x, y); id != air) {
        const CellType& type = grid->cells().type(id);
        fn(x, y, type.name, type.layer);
      }
}

bool WorldAccess::standsForCell(const GameObject& object) {
  const auto* link = object.getComponent<CellBlock>();
  return link && link->grid;
}

std::optional<RayHit> PhysicsQueries::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              uint32_t layerMask, bool hitTriggers) const {
  return physics_.raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}
std::optional<RayHit> PhysicsQueries::raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                              bool hitTriggers) const {
  return physics_.raycast(ray, maxDistance, layerMask, hitTriggers);
}

Systems Systems::of(Engine& engine) {
  return Systems{
      .world = WorldAccess(engine),
      .scenes = required<SceneManager>(engine, "scene"),
      .time = engine.time(),
      .input = required<Input>(engine, "input"),
      .physics = PhysicsQueries(required<Physics>(engine, "physics")),
      .audio = required<Audio>(engine, "audio"),
      .ui = required<Ui>(engine, "UI"),
      .resources = required<Resources>(engine, "resource"),
      .files = required<Files>(engine, "files"),
      .log = engine.log(),
      .random = engine.random(),
      .platform = required<Platform>(engine, "platform"),
      .ads = required<Ads>(engine, "advertising"),
  };
}

}  // namespace engine
