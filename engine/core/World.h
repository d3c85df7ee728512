#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MotionJournal.h"

namespace engine {

class Engine;

// The scene graph: every live object, the indices that find them by name and tag without a scan,
// and the per-hook lists the frame walks.
class World {
 public:
  // Scene id of objects carried across scene loads.
  static constexpr int carriedScene = -1;
  // No scene at all: what hideFromLookups takes to hide none.
  static constexpr int noScene = -2;

  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }
  // The transforms that changed, for the services that follow them.
  MotionJournal& motion() { return motion_; }

  // A new object in the active scene. Its components' hooks wait until awaken() (builders set
  // fields first); objects made by game code are awakened by instantiate.
  GameObject& create(std::string name, Transform* parent = nullptr);
  // Runs onCreate (and onEnable) for the active objects of the subtree, in hierarchy order.
  void awaken(GameObject& root);

  GameObject* resolve(uint32_t slot, uint32_t generation) const;
  // The first active object of that name / tag, in creation order. A name no object has is
  // asked of the fallback (the block grids, whose cells are objects only when asked for).
  GameObject* find(std::string_view name) const;
  void setFindFallback(std::function<GameObject*(std::string_view)> fallback) { findFallback_ = std::move(fallback); }
  // Whether lookups may return the object (active, and not of the scene hidden from them).
  bool findable(const GameObject& object) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Every object, active or not, in creation order. The callback must not create objects.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  size_t objectCount() const { return live_; }
  // The creation order the next object gets, and every live object made at or after `order`,
  // latest first: a walk over what is new, not over the world.
  uint64_t nextOrder() const { return nextOrder_; }
  void forEachMadeSince(uint64_t order, const std::function<void(GameObject&)>& fn) const;

  // Removed at the end of this frame (or the first frame end `delay` seconds of game time later),
  // with its children; until then it is still found and still hit by rays.
  void destroy(GameObject& object, double delay = 0);
  // Destroyed at once, with no hooks: for builders discarding a half-built object on error.
  void discard(GameObject& root);
  void carryAcrossLoads(GameObject& object);
  void destroyScene(int sceneId);
  int activeSceneId() const { return activeScene_; }
  void setActiveSceneId(int id) { activeScene_ = id; }
  // Lookups by name and tag skip the objects of this scene (noScene: of none): while a scene
  // load wakes the new scene, the one it replaces is still there but must not be found.
  void hideFromLookups(int sceneId) { hiddenScene_ = sceneId; }

  // Frame phases, called by the frame loop.
  void runStart();
  void runFrame();
  void endFrame(double now);
  // Tears everything down, running onDisable/onDestroy (engine shutdown).
  void clear();

  // Notifications from objects and components.
  void rename(GameObject& object, std::string_view name);
  void retag(GameObject& object, std::string_view tag);
  void componentAttached(Component& component);
  void activityChanged(GameObject& object, bool nowActive);
  void enabledChanged(Component& component);


 private:
  void collect(GameObject& root, std::vector<GameObject*>& out) const;
  void wake(Component& c);
  void goLive(Component& c);
  void leave(Component& c);
  void teardown(GameObject& object);
  void release(const std::vector<GameObject*>& doomed);
  void flushDestroyed();
  void compactOrdered();
  GameObject* firstActive(const ObjectIndex& index, std::string_view key) const;
  GameObject* place(uint32_t slot);

  Engine& engine_;
  struct Slot {
    GameObject* object = nullptr;  // built in its place in pages_, destroyed by release()
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  // Objects live in pages with a place per slot: making one costs no allocation of its own.
  static constexpr size_t pageSize = 1024;
  struct alignas(GameObject) Place {
    std::byte bytes[sizeof(GameObject)];
  };
  std::vector<std::unique_ptr<Place[]>> pages_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> ordered_;  // creation order; null where released
  size_t orderedHoles_ = 0;
  size_t live_ = 0;
  uint64_t nextOrder_ = 0;
  ObjectIndex byName_{&GameObject::nameLinksOf}, byTag_{&GameObject::tagLinksOf};
  std::vector<Component*> frameHooks_;  // null where released
  std::vector<Component*> startPending_;
  std::vector<ObjectRef> destroyQueue_;
  struct Delayed {
    ObjectRef object;
    double at;
  };
  std::vector<Delayed> delayed_;
  int activeScene_ = 0;
  int hiddenScene_ = noScene;
  MotionJournal motion_;
  std::function<GameObject*(std::string_view)> findFallback_;
};

}  // namespace engine
