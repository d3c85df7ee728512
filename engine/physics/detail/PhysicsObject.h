#pragma once
// One Bullet collision object and the colliders it stands for (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

using ChunkKey = std::array<int32_t, 3>;

struct PhysicsObject {
  // chunk: level-geometry boxes of one grid cell, as children of a compound;
  // loose: one collider that follows its transform (any trigger, non-box statics, ...);
  // body: a Rigidbody's solid colliders, as children of a compound;
  // character: a CharacterController's capsule;
  // cells: a block grid chunk's solid cells as merged boxes (no colliders: rays walk the grid).
  enum class Kind : uint8_t { chunk, loose, body, character, cells };

  Kind kind = Kind::loose;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> partShapes;  // body: one per part
  // The colliders, by compound child index (one for loose objects and characters).
  std::vector<Collider*> parts;
  GameObject* owner = nullptr;  // null for chunks
  Rigidbody* rigidbody = nullptr;
  bool trigger = false;
  bool rides = false;       // loose: a trigger on an object with a live body or character
  bool inWorld = false;
  bool dirty = false;       // chunk: parts changed since its bounds were last taken
  size_t partsSinceBalance = 0;  // chunk: parts added since its tree was last rebuilt
  uint64_t poseStamp = 0;   // transform versions when the pose was last taken (see poseStamp())
  ColliderShape builtShape;  // loose: the shape the Bullet shape was made from
  Vec3 builtScale{1, 1, 1};   // body: the object's scale when its compound was made
  ChunkKey key{};

  bool isCompound() const { return kind == Kind::chunk || kind == Kind::body || kind == Kind::cells; }
  // The collider a Bullet hit names; `childIndex` is Bullet's compound child index.
  Collider* part(int childIndex) const {
    if (!isCompound()) return parts.empty() ? nullptr : parts.front();
    return childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? parts[childIndex] : nullptr;
  }
};

inline PhysicsObject* recordOf(const btCollisionObject* o) { return static_cast<PhysicsObject*>(o->getUserPointer()); }

}  // namespace engine::detail
