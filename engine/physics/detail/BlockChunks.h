#pragma once
// Level-geometry boxes grouped per grid cell into one static compound each: one Bullet object per
// block does not scale to a world of blocks (private to the physics module).
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/PhysicsObject.h"

namespace engine::detail {

class BlockChunks {
 public:
  // Cells of 16 units on each axis: a side-on world of blocks gets 16 × 16 blocks per chunk.
  static constexpr float cellSize = 16;
  // Additions after which a tree is rebuilt balanced.
  static constexpr size_t rebalanceAfter = 32;

  BlockChunks(btCollisionWorld& world, int group, int mask);
  ~BlockChunks();
  BlockChunks(const BlockChunks&) = delete;
  BlockChunks& operator=(const BlockChunks&) = delete;

  void add(Collider& collider, const ColliderShape& shape, const ColliderPose& pose);
  void remove(Collider& collider);
  // Brings the world's view of changed chunks up to date; rays and steps call it first.
  void flush();
  size_t chunkCount() const { return chunks_.size(); }

 private:
  struct KeyHash {
    size_t operator()(const ChunkKey& k) const {
      return (static_cast<size_t>(static_cast<uint32_t>(k[0])) * 73856093u) ^
             (static_cast<size_t>(static_cast<uint32_t>(k[1])) * 19349663u) ^
             (static_cast<size_t>(static_cast<uint32_t>(k[2])) * 83492791u);
    }
  };

  PhysicsObject& chunkAt(const ChunkKey& key);
  btBoxShape& boxShape(const Vec3& halfExtents);
  void markDirty(PhysicsObject& chunk);
  // Takes the boxes removed since the last flush out of the compound; false when none is left.
  bool dropVacated(PhysicsObject& chunk);
  void discard(PhysicsObject& chunk);
  void enterBroadphase(PhysicsObject& chunk);
  void leaveBroadphase(PhysicsObject& chunk);

  btCollisionWorld& world_;
  int group_, mask_;
  std::unordered_map<ChunkKey, std::unique_ptr<PhysicsObject>, KeyHash> chunks_;
  std::vector<PhysicsObject*> dirty_;
  size_t joinedSinceBalance_ = 0;
  // Blocks of one size share one shape.
  std::map<std::array<float, 3>, std::unique_ptr<btBoxShape>> boxes_;
};

}  // namespace engine::detail
