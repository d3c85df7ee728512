#include "engine/physics/detail/BlockChunks.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/BroadphaseOnly.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/Shapes.h"

namespace engine::detail {

namespace {

// Bullet finishes its top-down tree builds bottom-up below this many leaves, at a cost that grows
// with the cube of the count: keep it small.
constexpr int bottomUpBelow = 4;

ChunkKey keyOf(const Vec3& p) {
  return {static_cast<int32_t>(std::floor(p.x / BlockChunks::cellSize)),
          static_cast<int32_t>(std::floor(p.y / BlockChunks::cellSize)),
          static_cast<int32_t>(std::floor(p.z / BlockChunks::cellSize))};
}

Vec3 originOf(const ChunkKey& k) { return Vec3(k[0], k[1], k[2]) * BlockChunks::cellSize; }

}  // namespace

BlockChunks::BlockChunks(btCollisionWorld& world, int group, int mask) : world_(world), group_(group), mask_(mask) {}

BlockChunks::~BlockChunks() {
  for (auto& [key, chunk] : chunks_)
    if (chunk->inWorld) leaveBroadphase(*chunk);
}

void BlockChunks::enterBroadphase(PhysicsObject& chunk) {
  // A chunk never moves, sleeps or joins an island: the broadphase alone holds it.
  enterBroadphaseOnly(world_, *chunk.object, group_, mask_);
  chunk.inWorld = true;
}

void BlockChunks::leaveBroadphase(PhysicsObject& chunk) {
  leaveBroadphaseOnly(world_, *chunk.object);
  chunk.inWorld = false;
}

PhysicsObject& BlockChunks::chunkAt(const ChunkKey& key) {
  auto& slot = chunks_[key];
  if (slot) return *slot;
  slot = std::make_unique<PhysicsObject>();
  PhysicsObject& chunk = *slot;
  chunk.kind = PhysicsObject::Kind::chunk;
  chunk.key = key;
  chunk.shape = std::make_unique<btCompoundShape>(true);
  chunk.object = std::make_unique<btCollisionObject>();
  chunk.object->setCollisionShape(chunk.shape.get());
  chunk.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(originOf(key))));
  chunk.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Level geometry never moves on its own: keep the world from refreshing its bounds every step.
  chunk.object->setActivationState(ISLAND_SLEEPING);
  chunk.object->setUserPointer(&chunk);
  return chunk;
}

btBoxShape& BlockChunks::boxShape(const Vec3& halfExtents) {
  auto& slot = boxes_[{halfExtents.x, halfExtents.y, halfExtents.z}];
  if (!slot) slot.reset(static_cast<btBoxShape*>(makeShape(ColliderShape{ColliderShape::Kind::box, halfExtents}).release()));
  return *slot;
}

void BlockChunks::markDirty(PhysicsObject& chunk) {
  if (chunk.dirty) return;
  chunk.dirty = true;
  dirty_.push_back(&chunk);
}

void BlockChunks::add(Collider& collider, const ColliderShape& shape, const ColliderPose& pose) {
  const ChunkKey key = keyOf(pose.position);
  PhysicsObject& chunk = chunkAt(key);
  auto& compound = static_cast<btCompoundShape&>(*chunk.shape);
  const btTransform local(toBt(pose.rotation), toBt(pose.position - originOf(key)));
  compound.addChildShape(local, &boxShape(shape.halfExtents));
  chunk.parts.push_back(&collider);
  ++chunk.partsSinceBalance;
  PhysicsWorld::link(collider, &chunk, static_cast<int>(chunk.parts.size()) - 1);
  markDirty(chunk);
}

void BlockChunks::remove(Collider& collider) {
  PhysicsObject& chunk = *PhysicsWorld::homeOf(collider);
  // Its box leaves the compound at the next flush, with every other box gone by then: a chunk
  // left empty (a scene unloading) is dropped whole instead of box by box.
  chunk.parts[static_cast<size_t>(PhysicsWorld::childOf(collider))] = nullptr;
  PhysicsWorld::link(collider, nullptr, -1);
  markDirty(chunk);
}

bool BlockChunks::dropVacated(PhysicsObject& chunk) {
  if (std::all_of(chunk.parts.begin(), chunk.parts.end(), [](const Collider* c) { return c == nullptr; })) return false;
  auto& compound = static_cast<btCompoundShape&>(*chunk.shape);
  // From the back: Bullet moves the last child into a freed index, and every vacated index
  // behind this one has gone already, so what moves in is a box still there.
  for (int index = static_cast<int>(chunk.parts.size()) - 1; index >= 0; --index) {
    if (chunk.parts[static_cast<size_t>(index)]) continue;
    compound.removeChildShapeByIndex(index);
    chunk.parts[static_cast<size_t>(index)] = chunk.parts.back();
    chunk.parts.pop_back();
    if (index < static_cast<int>(chunk.parts.size())) PhysicsWorld::link(*chunk.parts[static_cast<size_t>(index)], &chunk, index);
  }
  return true;
}

void BlockChunks::flush() {
  size_t joined = 0;
  for (PhysicsObject* chunk : dirty_) {
    chunk->dirty = false;
    if (!dropVacated(*chunk)) {
      discard(*chunk);
      continue;
    }
    auto& compound = static_cast<btCompoundShape&>(*chunk->shape);
    compound.recalculateLocalAabb();
    // Trees grown one block at a time in scan order are lopsided; rebuild after a large batch.
    if (chunk->partsSinceBalance >= rebalanceAfter) {
      compound.getDynamicAabbTree()->optimizeTopDown(bottomUpBelow);
      chunk->partsSinceBalance = 0;
    }
    if (!chunk->inWorld) {
      enterBroadphase(*chunk);
      ++joined;
    } else {
      world_.updateSingleAabb(chunk->object.get());
    }
  }
  dirty_.clear();
  // The same holds for the broadphase tree when many chunks arrive at once (a scene loads).
  joinedSinceBalance_ += joined;
  if (joined > 0 && joinedSinceBalance_ >= std::max<size_t>(rebalanceAfter, chunks_.size() / 8)) {
    if (auto* tree = dynamic_cast<btDbvtBroadphase*>(world_.getBroadphase()))
      for (btDbvt& set : tree->m_sets) set.optimizeTopDown(bottomUpBelow);
    joinedSinceBalance_ = 0;
  }
}

void BlockChunks::discard(PhysicsObject& chunk) {
  if (chunk.inWorld) leaveBroadphase(chunk);
  chunks_.erase(chunk.key);
}

}  // namespace engine::detail
