#pragma once
// The engine as game code sees it: one table of the systems the game may use, built once when
// the engine is created (createEngine) and unchanged for its life. Game code reaches them through
// Component::systems() and nothing else of the engine's service registry. The world and physics
// entries are narrow faces: the frame loop's phases, the notices objects send and the physics
// step stay with the engine. The other entries' own headers say what they offer. What the game
// gives the engine in turn is in GameHooks.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class World;
class SceneManager;
struct Time;
class Input;
class Physics;
class Audio;
class Ui;
class Resources;
class Files;
class DevLog;
class Random;
class Platform;
class Ads;
class Engine;
class GameObject;
class Transform;
class Prefab;

// The scene graph's objects: found, made from templates and destroyed (core/World.h).
class WorldAccess {
 public:
  explicit WorldAccess(Engine& engine) : engine_(engine) {}

  // The first active object of that name / tag, in creation order.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Every object, active or not, in creation order. The callback must not create objects.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  // A live copy of the template, named as copies are ("Block(Clone)"); its components' onCreate
  // runs before this returns.
  GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr) const;
  // Removed at the end of this frame (or the first frame end `delay` seconds of game time later),
  // with its children; until then it is still found and still hit by rays.
  void destroy(GameObject& object, double delay = 0) const;
  // Kept when the next scene loads.
  void carryAcrossLoads(GameObject& object) const;
  // The blocks of the active scene's block grid, rows from the bottom up, each from the left: its
  // cells, which are objects only while the game touches them.
  void forEachCell(const std::function<void(int x, int y, const std::string& name, int layer)>& fn) const;
  // The same for the cells of a box alone (both corners included), in the same order.
  void forEachCellIn(int minX, int minY, int maxX, int maxY,
                     const std::function<void(int x, int y, const std::string& name, int layer)>& fn) const;
  // CellGrid::digest of the active scene's block grid, the hash of forEachCell's names; none
  // without a grid.
  std::optional<std::string> cellDigest() const;
  // Whether the object was made for a grid cell, which forEachCell already gives.
  static bool standsForCell(const GameObject& object);

 private:
  Engine& engine_;
};

// Ray casts against the colliders (physics/Physics.h); screen rays come from the camera
// (render/Camera.h).
class PhysicsQueries {
 public:
  explicit PhysicsQueries(Physics& physics) : physics_(physics) {}

  // The nearest collider along the ray within maxDistance (unlimited by default) on the layers of
  // layerMask. A ray that starts inside a collider, or on its surface, does not report it.
  std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = unlimited,
                                uint32_t layerMask = defaultRaycastLayers, bool hitTriggers = false) const;
  std::optional<RayHit> raycast(const Ray& ray, float maxDistance = unlimited,
                                uint32_t layerMask = defaultRaycastLayers, bool hitTriggers = false) const;

 private:
  Physics& physics_;
};

struct Systems {
  WorldAccess world;       // objects by name and tag, instantiate, destroy
  SceneManager& scenes;    // the active scene, loads by name (scene/SceneManager.h)
  Time& time;              // frame time, game time, target frame rate (core/Time.h)
  Input& input;            // keys, touches, mouse, axes (input/Input.h)
  PhysicsQueries physics;  // ray casts
  Audio& audio;            // clips and voices (audio/Audio.h)
  Ui& ui;                  // the canvases and the pointer over them (ui/Ui.h)
  Resources& resources;    // content by path (scene/Resources.h)
  Files& files;            // the persistent data directory's files (platform/Files.h)
  DevLog& log;             // the development log (core/Log.h)
  Random& random;          // seeded draws (core/Random.h)
  Platform& platform;      // platform kind, data directory, screen (platform/Platform.h)
  Ads& ads;                // the advertising package (ads/Ads.h)

  // The table of an engine with every system installed; throws std::logic_error naming the first
  // one that is missing, so that a gap is a start-up error rather than a fault in play.
  static Systems of(Engine& engine);
};

}  // namespace engine
